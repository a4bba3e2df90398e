/*
 * Adds a time value to a game user event, both for listeners and for the text form.
 */
#pragma once

#include "events/GameUserEvent.h"

#include <cstdint>

// A player's clock ran out; time is the time left in milliseconds (0).
class GameUserTimeEvent : public GameUserEvent
{
public:
    static inline const QString USER_TIME_ENDED = QStringLiteral("userTimeEnded");

    GameUserTimeEvent(QString type, GamePtr game, UserPtr user, std::int64_t time)
        : GameUserEvent(std::move(type), std::move(game), std::move(user)), _time(time)
    {
    }

    std::int64_t time() const { return _time; }

    std::unique_ptr<Event> clone() const override { return std::make_unique<GameUserTimeEvent>(*this); }
    QString toString() const override
    {
        // Takes the inherited game and user pairs and puts time last, e.g. [GameUserTimeEvent
        // type="userTimeEnded" game=[object Game] user=[object User] time=0].
        auto f = fields();
        f.append({QStringLiteral("time"), QString::number(_time)});
        return formatToString(QStringLiteral("GameUserTimeEvent"), f);
    }

private:
    std::int64_t _time;
};
