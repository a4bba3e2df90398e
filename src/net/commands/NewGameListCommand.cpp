#include "net/commands/NewGameListCommand.h"

#include "net/commands/CommandConversion.h"

void NewGameListCommand::setParams(Params params)
{
    Command::setParams(std::move(params));
    parseUsersData();
}

void NewGameListCommand::parseUsersData()
{
    const QDomDocument document = CommandConversion::parseXML(CommandConversion::text(this->params(), 0),
                                                              QStringLiteral("NewGameListCommand > parseUsersData"));
    QList<std::shared_ptr<GameCommandData>> list;
    for (const QDomElement& element : CommandConversion::childElements(document.documentElement(), QStringLiteral("game"))) {
        auto record = std::make_shared<GameCommandData>();
        record->parseXML(element);
        list.append(std::move(record));
    }
    _gamesData = std::move(list);
}
