#pragma once

#include "events/Event.h"

#include <QString>

// The server's answer to a registration or a profile change, raised by the users controller.
// errorId "0" means success; any other id is a failure whose description the dialog shows.
// Neither bubbles nor can be cancelled.
class ErrorResponseEvent : public Event
{
public:
    static inline const QString ERROR_RESPONSE = QStringLiteral("errorResponse");

    ErrorResponseEvent(QString type, QString errorId_ = QString(), QString errorDescription_ = QString())
        : Event(std::move(type)), errorId(std::move(errorId_)), errorDescription(std::move(errorDescription_))
    {
    }

    std::unique_ptr<Event> clone() const override { return std::make_unique<ErrorResponseEvent>(*this); }

    QString toString() const override
    {
        return formatToString(
            QStringLiteral("ErrorResponseEvent"),
            {{QStringLiteral("errorId"), errorId}, {QStringLiteral("errorDescription"), errorDescription}});
    }

    QString errorId;
    QString errorDescription;
};
