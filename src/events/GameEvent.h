/*
 * Carries a game under one of the string types below, on which listeners register. The event
 * shares ownership, so the game lives at least as long as the event or a clone of it. toString
 * joins the type with the pairs from fields, which subclasses extend.
 */
#pragma once

#include "events/Event.h"

#include <memory>

class Game;
using GamePtr = std::shared_ptr<Game>;

// Something that happened to a game.
class GameEvent : public Event
{
public:
    static inline const QString GAME_STARTED = QStringLiteral("gameStarted");
    static inline const QString GAME_ENDED = QStringLiteral("gameEnded");
    // Declared for completeness; nothing raises it.
    static inline const QString GAME_PAUSED = QStringLiteral("gamePaused");
    static inline const QString GAME_IN_CREATION = QStringLiteral("gameInCreation");
    static inline const QString GAME_CREATED = QStringLiteral("gameCreated");
    static inline const QString GAME_DESTROYED = QStringLiteral("gameDestroyed");
    static inline const QString GAME_DRAW_PROPOSED = QStringLiteral("gameDrawProposed");
    static inline const QString GAME_DRAW_ACCEPTED = QStringLiteral("gameDrawAccepted");
    static inline const QString GAME_DRAW_REJECTED = QStringLiteral("gameDrawRejected");

    GameEvent(QString type, GamePtr game) : Event(std::move(type)), _game(std::move(game)) {}

    const GamePtr& game() const { return _game; }

    // A subclass must override this with its own class; otherwise its clone would be a plain
    // GameEvent without the added members.
    std::unique_ptr<Event> clone() const override { return std::make_unique<GameEvent>(*this); }
    QString toString() const override { return formatToString(QStringLiteral("GameEvent"), fields()); }

protected:
    // Tests the pointer only for null, so a forward-declared class is enough: a present game gives
    // "[object Game]".
    static QString objectText(const void* p, const char* className)
    {
        return p ? QStringLiteral("[object %1]").arg(QLatin1String(className)) : QStringLiteral("null");
    }
    QList<QPair<QString, QString>> fields() const { return {{QStringLiteral("game"), objectText(_game.get(), "Game")}}; }

private:
    GamePtr _game;
};
