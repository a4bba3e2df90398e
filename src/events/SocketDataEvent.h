#pragma once

#include "events/Event.h"

// One message received on the server connection: the text up to its zero byte, without it.
// DATA_DROPPED carries only the start of a message that was too long to keep.
class SocketDataEvent : public Event
{
public:
    static inline const QString DATA = QStringLiteral("socketData");
    static inline const QString DATA_DROPPED = QStringLiteral("socketDataDropped");

    explicit SocketDataEvent(QString data_, QString type = DATA) : Event(std::move(type)), data(std::move(data_)) {}

    QString toString() const
    {
        return QStringLiteral("[SocketDataEvent type=\"") + type() + QStringLiteral("\" length=")
               + QString::number(data.size()) + QStringLiteral("]");
    }

    QString data;
};
