/*
 * Turns the start message of a quick play game into a game record with its three seats already
 * filled. Text is read from positions 0 to 3, the duration from 4 and the per-move flag from 5.
 */
#include "net/commands/QuickPlayStartedCommand.h"

#include "net/commands/CommandConversion.h"

void QuickPlayStartedCommand::setParams(Params params)
{
    // Comes first because the conversions and the four accessors used below read the stored
    // parameters.
    Command::setParams(std::move(params));
    _duration = CommandConversion::integer(this->params(), 4);
    _isDurationPerMove = CommandConversion::boolean(this->params(), 5);

    // The record is filled completely before it becomes visible through _gameData. Fields not set
    // here, such as the game name, keep their defaults.
    auto record = std::make_shared<GameCommandData>();
    record->gameId = gameId();
    record->whiteId = whitePlayerId();
    record->blackId = blackPlayerId();
    record->greenId = greenPlayerId();
    record->duration = _duration;
    record->isDurationPerMove = _isDurationPerMove;
    _gameData = std::move(record);
}

QString QuickPlayStartedCommand::gameId() const
{
    return CommandConversion::text(params(), 0);
}

QString QuickPlayStartedCommand::whitePlayerId() const
{
    return CommandConversion::text(params(), 1);
}

QString QuickPlayStartedCommand::blackPlayerId() const
{
    return CommandConversion::text(params(), 2);
}

QString QuickPlayStartedCommand::greenPlayerId() const
{
    return CommandConversion::text(params(), 3);
}
