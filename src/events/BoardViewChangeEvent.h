#pragma once

#include "events/Event.h"

#include <memory>

class Game;
class IBoardView;

// A game replaces or drops its board view. Raised on the game while the old view still exists,
// so a host can take it out of its scene and put the new one in; either may be null (no view
// before the first, none after a drop).
class BoardViewChangeEvent : public Event
{
public:
    static inline const QString BOARD_VIEW_CHANGED = QStringLiteral("boardViewChanged");

    BoardViewChangeEvent(QString type, std::shared_ptr<Game> game, IBoardView* oldView, IBoardView* newView)
        : Event(std::move(type)), _game(std::move(game)), _oldView(oldView), _newView(newView)
    {
    }

    const std::shared_ptr<Game>& game() const { return _game; }
    IBoardView* oldView() const { return _oldView; }
    IBoardView* newView() const { return _newView; }

    std::unique_ptr<Event> clone() const override { return std::make_unique<BoardViewChangeEvent>(*this); }
    QString toString() const override
    {
        auto text = [](const void* p) { return p ? QStringLiteral("[object IBoardView]") : QStringLiteral("null"); };
        return formatToString(QStringLiteral("BoardViewChangeEvent"),
                              {{QStringLiteral("oldView"), text(_oldView)}, {QStringLiteral("newView"), text(_newView)}});
    }

private:
    std::shared_ptr<Game> _game;
    IBoardView* _oldView;
    IBoardView* _newView;
};
