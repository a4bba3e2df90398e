#pragma once

#include "net/commands/Command.h"
#include "net/commands/data/GameCommandData.h"

#include <memory>

// "QuickPlayStarted": the quick play game starts. Positions: game id, the White, Black and
// Green user ids, the duration (integer, milliseconds) and whether it counts per move (boolean).
// gameData carries those six; type, name, ratings, password and creator stay unset.
class QuickPlayStartedCommand : public Command
{
public:
    static inline const QString QUICK_PLAY_STARTED = QStringLiteral("QuickPlayStarted");

    void setParams(Params params) override;

    QString gameId() const;
    QString whitePlayerId() const;
    QString blackPlayerId() const;
    QString greenPlayerId() const;
    int duration() const { return _duration; }
    bool isDurationPerMove() const { return _isDurationPerMove; }

    const std::shared_ptr<GameCommandData>& gameData() const { return _gameData; }

private:
    int _duration = 0;
    bool _isDurationPerMove = false;
    std::shared_ptr<GameCommandData> _gameData;
};

// "AnonymousPlayStarted": the anonymous game starts; read exactly as "QuickPlayStarted".
class AnonymousPlayStartedCommand : public QuickPlayStartedCommand
{
public:
    static inline const QString ANONYMOUS_PLAY_STARTED = QStringLiteral("AnonymousPlayStarted");
};
