#pragma once

#include "events/EventDispatcher.h"
#include "net/SocketConnectionStatus.h"
#include "net/SocketTransport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

// The client's one link to the game server. Texts go out as UTF-8 followed by one zero byte;
// incoming bytes are split at zero bytes and each message is raised, decoded as UTF-8, as a
// SocketDataEvent. Raises SocketConnectionEvent "connecting", "connected", "disconnected" and
// "autoReconnect".
//
// Packets sent while connecting, or while a reconnect waits out its pause, wait in a queue (at
// most MAX_QUEUED_PACKETS; a send past that is refused with a log line) and go out, oldest
// first, right after the "connected" listeners have run. A lost or failed connection is retried
// by itself: the first IMMEDIATE_RECONNECT_ATTEMPTS attempts follow at once, later ones after a
// pause that starts at 250 ms and doubles up to 2 s, so the client is back within about two
// seconds of the server. The attempt counter returns to 0 when a connection opens.
class SocketConnection : public EventDispatcher
{
public:
    static inline const QString DEFAULT_IP = QStringLiteral("localhost");
    static constexpr int DEFAULT_PORT = 9087;
    static constexpr int CONNECT_TIMEOUT = 2000;
    static constexpr int IMMEDIATE_RECONNECT_ATTEMPTS = 5;
    static constexpr int RECONNECT_BACKOFF_FIRST = 250;
    static constexpr int RECONNECT_BACKOFF_MAX = 2000;
    // Packets that may wait for a connection; the next send is refused.
    static constexpr qsizetype MAX_QUEUED_PACKETS = 1000;
    // A message that reaches this size without its zero byte is dropped up to that zero byte.
    static constexpr qsizetype MAX_MESSAGE_BYTES = 1024 * 1024;
    // How much of a dropped message is still handed on (as DATA_DROPPED), so that the packet
    // layer can read its header.
    static constexpr qsizetype DROPPED_START_BYTES = 1024;

    // transport: null builds the real TCP one.
    explicit SocketConnection(const QString& ip = DEFAULT_IP, int port = DEFAULT_PORT,
                              std::unique_ptr<SocketTransport> transport = nullptr);
    ~SocketConnection() override;

    void connect(const QString& ip, int port);
    void send(const QString& data);
    void close();

    bool connected() const;
    int connectionStatus() const { return _connectionStatus; }
    const std::optional<QStringList>& commandsQueue() const { return _commandsQueue; }
    int autoReconnectAttempts() const { return _autoReconnectAttempts; }
    bool autoReconnect() const { return _autoReconnect; }
    const QString& ip() const { return _IP; }
    int port() const { return _port; }

    // For tests: shorter connect time-out and reconnect pauses.
    void setConnectTimeout(int ms) { _connectTimer.setInterval(ms); }
    int connectTimeout() const { return _connectTimer.interval(); }
    void setReconnectBackoff(int firstMs, int maxMs);
    // The pause before automatic attempt number `attempt` (0 for the first five).
    int reconnectDelay(int attempt) const;
    bool reconnectPending() const { return _reconnectTimer.isActive(); }
    // The pause of the pending reconnect, in ms (0 when none is pending).
    int pendingReconnectDelay() const { return reconnectPending() ? _reconnectTimer.interval() : 0; }

    SocketTransport& transport() { return *_transport; }

private:
    void onSockConnect(const QString& description);
    void onSocketBytes(const QByteArray& bytes);
    void onSockClose(const QString& description);
    void onIOError(const QString& description);
    void onSecurityError(const QString& description);
    void onConnectTimeout();
    void handleLoss();
    void emitMessage(const QByteArray& bytes);
    void emitDropped(const QByteArray& start);
    // Ends the incoming byte stream of the current attempt: bytes still buffered are dropped and
    // a message loop running for it stops.
    void forgetStream();
    void write(const QString& data);
    void enqueue(const QString& data);
    static QString loggable(const QString& packet);

    QString _IP;
    int _port;
    int _connectionStatus = SocketConnectionStatus::DISCONNECTED;
    std::optional<QStringList> _commandsQueue;
    bool _autoReconnect = true;
    int _autoReconnectAttempts = 0;
    int _backoffFirst = RECONNECT_BACKOFF_FIRST;
    int _backoffMax = RECONNECT_BACKOFF_MAX;

    std::unique_ptr<SocketTransport> _transport;
    QObject _context; // owner of the Qt connections and timers' callbacks
    QTimer _connectTimer;
    QTimer _reconnectTimer;
    QByteArray _buffer;
    bool _discarding = false; // skipping the rest of an over-long message
    quint64 _generation = 0;  // counts attempts; bytes of an old one are not delivered
};
