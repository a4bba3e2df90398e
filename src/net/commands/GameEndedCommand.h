#pragma once

#include "net/commands/CommandConversion.h"

// "GameEnded": a game has ended. Positions 0 to 6 are ids (the game, the three seats, the
// first, second and third places), 7 to 9 the rating changes of the three places (may be
// negative) and 10 a GameEndType value.
class GameEndedCommand : public Command
{
public:
    static inline const QString GAME_ENDED = QStringLiteral("GameEnded");

    void setParams(Params params) override;

    QString gameId() const { return CommandConversion::text(params(), 0); }
    QString whitePlayerId() const { return CommandConversion::text(params(), 1); }
    QString blackPlayerId() const { return CommandConversion::text(params(), 2); }
    QString greenPlayerId() const { return CommandConversion::text(params(), 3); }
    QString firstPlayerId() const { return CommandConversion::text(params(), 4); }
    QString secondPlayerId() const { return CommandConversion::text(params(), 5); }
    QString thirdPlayerId() const { return CommandConversion::text(params(), 6); }
    int firstPlayerScoreChange() const { return _firstPlayerScoreChange; }
    int secondPlayerScoreChange() const { return _secondPlayerScoreChange; }
    int thirdPlayerScoreChange() const { return _thirdPlayerScoreChange; }
    int gameEndType() const { return _gameEndType; }

private:
    int _firstPlayerScoreChange = 0;
    int _secondPlayerScoreChange = 0;
    int _thirdPlayerScoreChange = 0;
    int _gameEndType = 0;
};
