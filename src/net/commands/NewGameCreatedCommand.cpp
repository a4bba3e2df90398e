/*
 * Converts the four numeric parameters, then combines them with the four text ones into a single
 * game record. The text accessors read the stored parameters at each call, while the numbers are
 * kept in fields.
 */
#include "net/commands/NewGameCreatedCommand.h"

#include "net/commands/CommandConversion.h"

void NewGameCreatedCommand::setParams(Params params)
{
    // Everything below depends on this call: integer() and the accessors gameId(), gameName(),
    // password() and creatorId() all read the stored parameters.
    Command::setParams(std::move(params));
    // Numbers sit at positions 1, 3, 4 and 5; the gaps are text, with the name at 2.
    _gameType = CommandConversion::integer(this->params(), 1);
    _duration = CommandConversion::integer(this->params(), 3);
    _minRating = CommandConversion::integer(this->params(), 4);
    _maxRating = CommandConversion::integer(this->params(), 5);

    auto record = std::make_shared<GameCommandData>();
    record->gameId = gameId();
    record->gameType = _gameType;
    record->gameName = gameName();
    record->duration = _duration;
    record->minRating = _minRating;
    record->maxRating = _maxRating;
    // The record holds the password too, so the rule against showing it applies to gameData() as
    // well.
    record->password = password();
    record->creatorId = creatorId();
    _gameData = std::move(record);
}

QString NewGameCreatedCommand::gameId() const
{
    return CommandConversion::text(params(), 0);
}

QString NewGameCreatedCommand::gameName() const
{
    return CommandConversion::text(params(), 2);
}

QString NewGameCreatedCommand::password() const
{
    return CommandConversion::text(params(), 6);
}

QString NewGameCreatedCommand::creatorId() const
{
    return CommandConversion::text(params(), 7);
}
