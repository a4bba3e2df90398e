/*
 * Hands listeners the head of an applied action chain under one of two type strings, which the
 * raiser chooses. The pointer is shared, so a clone of the event refers to the same chain and not
 * to a copy of it.
 */
#pragma once

#include "events/Event.h"
#include "game/dataStructures/PieceAction.h"

// An action chain was applied to a game's board; action is the chain's head.
class PieceActionEvent : public Event
{
public:
    static inline const QString PIECE_ACTION = QStringLiteral("pieceAction");
    static inline const QString CURRENT_USER_PIECE_ACTION = QStringLiteral("currentUsrPieceAction");

    PieceActionEvent(QString type, PieceActionPtr action) : Event(std::move(type)), _action(std::move(action)) {}

    const PieceActionPtr& action() const { return _action; }

    std::unique_ptr<Event> clone() const override { return std::make_unique<PieceActionEvent>(*this); }
    QString toString() const override
    {
        // An event without an action is printable too: it shows "null".
        return formatToString(
            QStringLiteral("PieceActionEvent"),
            {{QStringLiteral("action"), _action ? QStringLiteral("[object PieceAction]") : QStringLiteral("null")}});
    }

private:
    PieceActionPtr _action;
};
