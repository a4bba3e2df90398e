#pragma once

#include "events/Event.h"

// One message received on the server connection: the text up to its zero byte, without it.
class SocketDataEvent : public Event
{
public:
    static inline const QString DATA = QStringLiteral("socketData");

    explicit SocketDataEvent(QString data_, QString type = DATA) : Event(std::move(type)), data(std::move(data_)) {}

    QString toString() const
    {
        return QStringLiteral("[SocketDataEvent type=\"") + type() + QStringLiteral("\" length=")
             + QString::number(data.size()) + QStringLiteral("]");
    }

    QString data;
};
