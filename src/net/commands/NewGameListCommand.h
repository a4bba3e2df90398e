#pragma once

#include "net/commands/Command.h"
#include "net/commands/data/GameCommandData.h"

#include <QList>
#include <memory>

// "NewGameList": the open games, one `game` child of the XML at position 0 each, in document
// order, of every type (empty when there is none).
class NewGameListCommand : public Command
{
public:
    static inline const QString NEW_GAME_LIST = QStringLiteral("NewGameList");

    void setParams(Params params) override;

    const QList<std::shared_ptr<GameCommandData>>& gamesData() const { return _gamesData; }

protected:
    void parseUsersData();

    QList<std::shared_ptr<GameCommandData>> _gamesData;
};
