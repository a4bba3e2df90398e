/*
 * Turns the XML parameter of one command into a list of game records: the document is stored first
 * and the records are then read from its root.
 */
#include "net/commands/GamesRestoredCommand.h"

#include "net/commands/CommandConversion.h"

void GamesRestoredCommand::setParams(Params params)
{
    // The base class must store the parameters first, because this->params() below reads them
    // back. The argument is moved from here, and its name hides the params() method, hence the
    // this->.
    Command::setParams(std::move(params));
    _data = CommandConversion::parseXML(CommandConversion::text(this->params(), 0),
                                        QStringLiteral("GamesRestoredCommand > setParams"));
    _games = CommandConversion::records<GameRestoreCommandData>(_data.documentElement(), QStringLiteral("game"));
}
