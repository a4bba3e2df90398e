/*
 * Adds the user to a game event and shares ownership of it as with the game.
 */
#pragma once

#include "data/UserPtr.h"
#include "events/GameEvent.h"

// A user took or gave up a seat of a game.
class GameUserEvent : public GameEvent
{
public:
    static inline const QString USER_JOINED = QStringLiteral("userJoined");
    static inline const QString USER_LEFT = QStringLiteral("userLeft");

    GameUserEvent(QString type, GamePtr game, UserPtr user)
        : GameEvent(std::move(type), std::move(game)), _user(std::move(user))
    {
    }

    const UserPtr& user() const { return _user; }

    std::unique_ptr<Event> clone() const override { return std::make_unique<GameUserEvent>(*this); }
    QString toString() const override { return formatToString(QStringLiteral("GameUserEvent"), fields()); }

protected:
    // Hides the base method rather than overriding it, as fields is not virtual, so each toString
    // uses the list visible in its own class. Here that gives game=[object Game] user=[object
    // User].
    QList<QPair<QString, QString>> fields() const
    {
        auto f = GameEvent::fields();
        f.append({QStringLiteral("user"), objectText(_user.get(), "User")});
        return f;
    }

private:
    UserPtr _user;
};
