#include "net/commands/UserListOnlineCommand.h"

#include "net/commands/CommandConversion.h"

void UserListOnlineCommand::setParams(Params params)
{
    Command::setParams(std::move(params));
    parseUsersData();
}

void UserListOnlineCommand::parseUsersData()
{
    const QDomDocument document = CommandConversion::parseXML(CommandConversion::text(this->params(), 0),
                                                              QStringLiteral("UserListOnlineCommand > parseUsersData"));
    QList<std::shared_ptr<UserCommandData>> list;
    for (const QDomElement& element : CommandConversion::childElements(document.documentElement(), QStringLiteral("user"))) {
        auto record = std::make_shared<UserCommandData>();
        record->parseXML(element);
        list.append(std::move(record));
    }
    _usersData = std::move(list);
}
