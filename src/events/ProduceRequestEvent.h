#pragma once

#include "events/Event.h"
#include "game/dataStructures/Coordinates.h"

// The local player moves a pawn onto its promotion field: the move waits for the choice of piece.
// form is the pawn's field, to the field it moves to.
class ProduceRequestEvent : public Event
{
public:
    static inline const QString PRODUCE_REQUEST = QStringLiteral("produceRequest");

    ProduceRequestEvent(QString type, Coordinates form, Coordinates to) : Event(std::move(type)), _form(form), _to(to) {}

    const Coordinates& form() const { return _form; }
    const Coordinates& to() const { return _to; }

    std::unique_ptr<Event> clone() const override { return std::make_unique<ProduceRequestEvent>(*this); }
    QString toString() const override
    {
        return formatToString(QStringLiteral("ProduceRequestEvent"),
                              {{QStringLiteral("form"), QString::fromStdString(_form.toString())},
                               {QStringLiteral("to"), QString::fromStdString(_to.toString())}});
    }

private:
    Coordinates _form;
    Coordinates _to;
};
