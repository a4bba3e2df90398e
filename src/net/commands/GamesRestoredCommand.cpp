#include "net/commands/GamesRestoredCommand.h"

#include "net/commands/CommandConversion.h"

void GamesRestoredCommand::setParams(Params params)
{
    Command::setParams(std::move(params));
    _data = CommandConversion::parseXML(CommandConversion::text(this->params(), 0),
                                        QStringLiteral("GamesRestoredCommand > setParams"));
    QList<std::shared_ptr<GameRestoreCommandData>> list;
    for (const QDomElement& element : CommandConversion::childElements(_data.documentElement(), QStringLiteral("game"))) {
        auto record = std::make_shared<GameRestoreCommandData>();
        record->parseXML(element);
        list.append(std::move(record));
    }
    _games = std::move(list);
}
