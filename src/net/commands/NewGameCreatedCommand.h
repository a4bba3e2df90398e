#pragma once

#include "net/commands/Command.h"
#include "net/commands/data/GameCommandData.h"

#include <memory>

// "NewGameCreated": a custom game has been created, by this user or another. gameData carries
// the eight fields; the seat ids stay unset. Position 6, the game's password, is masked in log
// lines and must never be shown.
class NewGameCreatedCommand : public Command
{
public:
    static inline const QString NEW_GAME_CREATED = QStringLiteral("NewGameCreated");

    void setParams(Params params) override;

    QString gameId() const;
    int gameType() const { return _gameType; }
    QString gameName() const;
    int duration() const { return _duration; }
    int minRating() const { return _minRating; }
    int maxRating() const { return _maxRating; }
    QString password() const;
    QString creatorId() const;

    const std::shared_ptr<GameCommandData>& gameData() const { return _gameData; }

private:
    int _gameType = 0;
    int _duration = 0;
    int _minRating = 0;
    int _maxRating = 0;
    std::shared_ptr<GameCommandData> _gameData;
};
