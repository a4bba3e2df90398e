/*
 * Builds the list of open games from the XML parameter in two steps: store the parameters, then
 * parse them.
 */
#include "net/commands/NewGameListCommand.h"

#include "net/commands/CommandConversion.h"

void NewGameListCommand::setParams(Params params)
{
    Command::setParams(std::move(params));
    parseUsersData();
}

// Reads games, whatever its name says. The document is local, so only the records outlive the
// call, and each call replaces the previous list.
void NewGameListCommand::parseUsersData()
{
    const XmlDocument document = CommandConversion::parseXML(CommandConversion::text(this->params(), 0),
                                                             QStringLiteral("NewGameListCommand > parseUsersData"));
    _gamesData = CommandConversion::records<GameCommandData>(document.documentElement(), QStringLiteral("game"));
}
