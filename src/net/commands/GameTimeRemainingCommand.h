#pragma once

#include "net/commands/CommandConversion.h"

// "GameTimeRemaining": the server's value of one player's clock, in milliseconds (handed on
// as received, negative values included).
class GameTimeRemainingCommand : public Command
{
public:
    static inline const QString GAME_TIME_REMAINING = QStringLiteral("GameTimeRemaining");

    void setParams(Params params) override
    {
        Command::setParams(std::move(params));
        _playerColor = CommandConversion::integer(this->params(), 1);
        _time = CommandConversion::integer(this->params(), 2);
    }

    QString gameId() const { return CommandConversion::text(params(), 0); }
    int playerColor() const { return _playerColor; }
    int time() const { return _time; }

private:
    int _playerColor = 0;
    int _time = 0;
};
