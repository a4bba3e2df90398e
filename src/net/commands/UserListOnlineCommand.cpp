/*
 * Turns the XML text at position 0 into a new list of user records each time parameters are set.
 */
#include "net/commands/UserListOnlineCommand.h"

#include "net/commands/CommandConversion.h"

void UserListOnlineCommand::setParams(Params params)
{
    // Stored first, because parseUsersData reads the text back through params().
    Command::setParams(std::move(params));
    parseUsersData();
}

void UserListOnlineCommand::parseUsersData()
{
    const XmlDocument document = CommandConversion::parseXML(CommandConversion::text(this->params(), 0),
                                                             QStringLiteral("UserListOnlineCommand > parseUsersData"));
    _usersData = CommandConversion::records<UserCommandData>(document.documentElement(), QStringLiteral("user"));
}
