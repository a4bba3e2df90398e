#pragma once

#include "net/commands/Command.h"
#include "net/commands/data/GameRestoreCommandData.h"

#include "net/commands/XmlElement.h"
#include <QList>
#include <memory>

// "GamesRestored": the games this user is playing in, one `game` child of the XML at position
// 0 each, with its `move` children in document order (empty when there is none).
class GamesRestoredCommand : public Command
{
public:
    static inline const QString GAMES_RESTORED = QStringLiteral("GamesRestored");

    void setParams(Params params) override;

    // The parsed document (without a root when the parameter held no element).
    const XmlDocument& data() const { return _data; }
    const QList<std::shared_ptr<GameRestoreCommandData>>& games() const { return _games; }

private:
    XmlDocument _data;
    QList<std::shared_ptr<GameRestoreCommandData>> _games;
};
