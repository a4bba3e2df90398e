/*
 * Converts the king's owner and the castling side when parameters are set, and reads both ids as
 * text on demand.
 */
#include "net/commands/GameKingCastledCommand.h"

#include "net/commands/CommandConversion.h"

void GameKingCastledCommand::setParams(Params params)
{
    // Stored first, because the conversions read from params().
    Command::setParams(std::move(params));
    _kingOwner = CommandConversion::integer(this->params(), 2);
    _rightSide = CommandConversion::boolean(this->params(), 3);
}

QString GameKingCastledCommand::gameId() const
{
    return CommandConversion::text(params(), 0);
}

QString GameKingCastledCommand::moveID() const
{
    return CommandConversion::text(params(), 1);
}
