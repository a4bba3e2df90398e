/*
 * Reads the user record from the XML parameter, for LoggedInCommand and, by inheritance,
 * UserLoggedInCommand.
 */
#include "net/commands/LoggedInCommand.h"

#include "net/commands/CommandConversion.h"

void LoggedInCommand::setParams(Params params)
{
    // Has to come before parseUserData(), which takes its XML from the stored parameters.
    Command::setParams(std::move(params));
    parseUserData();
}

void LoggedInCommand::parseUserData()
{
    const QString where = QStringLiteral("LoggedInCommand > parseUserData");
    const XmlDocument document = CommandConversion::parseXML(CommandConversion::text(this->params(), 0), where);
    const XmlElement user = document.documentElement().firstChildElement(QStringLiteral("user"));
    // Throwing here guarantees that a command that was built has a non-null userData(). The
    // message starts with the same prefix for both login commands.
    if (user.isNull())
        throw CommandBuildError((where + QStringLiteral(" > No user element in the user data")).toStdString());
    auto record = std::make_shared<UserCommandData>();
    record->parseXML(user);
    // Assigned last, so a record that fails to parse is never published.
    _userData = std::move(record);
}
