/*
 * Converts the nine coordinates, then builds a move record from the first six.
 */
#include "net/commands/GameEnpassantMovedCommand.h"

#include "net/commands/CommandConversion.h"

void GameEnpassantMovedCommand::setParams(Params params)
{
    Command::setParams(std::move(params));
    // n = 0 reads position 2 and n = 8 position 10. This precedes the record, whose coordinates
    // come from _values.
    for (int n = 0; n < 9; ++n)
        _values[n] = CommandConversion::integer(this->params(), 2 + n);

    // A new record per call leaves one handed out earlier unchanged.
    auto record = std::make_shared<PieceMoveCommandData>();
    record->gameId = gameId();
    record->form = Coordinates(fromK(), fromI(), fromJ());
    record->to = Coordinates(toK(), toI(), toJ());
    _pieceMoveData = std::move(record);
}

QString GameEnpassantMovedCommand::gameId() const
{
    return CommandConversion::text(params(), 0);
}

QString GameEnpassantMovedCommand::moveID() const
{
    return CommandConversion::text(params(), 1);
}
