#pragma once

#include "events/Event.h"
#include "game/IMoveMarker.h"

// A click on a move or take marker of a board view.
class MoveMarkerEvent : public Event
{
public:
    static inline const QString MOVE_CLICKED = QStringLiteral("moveClicked");
    static inline const QString TAKE_CLICKED = QStringLiteral("taleClicked");

    MoveMarkerEvent(QString type, IMoveMarker* moveMarker) : Event(std::move(type)), _moveMarker(moveMarker) {}

    // The clicked marker; valid while the event is being delivered.
    IMoveMarker* moveMarker() const { return _moveMarker; }

    std::unique_ptr<Event> clone() const override { return std::make_unique<MoveMarkerEvent>(*this); }
    QString toString() const override
    {
        const QString marker = _moveMarker ? _moveMarker->markerType() : QStringLiteral("null");
        return formatToString(QStringLiteral("BoardViewInteractionEvent"), {{QStringLiteral("moveMarker"), marker}});
    }

private:
    IMoveMarker* _moveMarker;
};
