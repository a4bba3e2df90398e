#pragma once

#include "events/Event.h"

// A state change of the server connection; it carries nothing but its type.
class SocketConnectionEvent : public Event
{
public:
    static inline const QString CONNECTING = QStringLiteral("connecting");
    static inline const QString CONNECTED = QStringLiteral("connected");
    static inline const QString DISCONNECTED = QStringLiteral("disconnected");
    static inline const QString AUTO_RECONNECT = QStringLiteral("autoReconnect");
    // Declared for listeners; the client never raises them.
    static inline const QString REMOTE_PING_LOST = QStringLiteral("remotePingLost");
    static inline const QString REMOTE_PING_RESTORED = QStringLiteral("remotePingRestored");

    explicit SocketConnectionEvent(QString type) : Event(std::move(type)) {}

    QString toString() const { return QStringLiteral("[SocketConnectionEvent type=\"") + type() + QStringLiteral("\"]"); }
};
