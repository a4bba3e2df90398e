#pragma once

#include "events/EventDispatcher.h"
#include "net/Protocol.h"
#include "net/SocketConnection.h"
#include "net/commands/Command.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

// The one object through which the client talks to the game server. It owns the socket
// connection and the packet protocol, sends commands, raises every received command as a
// CommandEvent of the command's name (or "badCommand" when nothing listens to that name),
// keeps the connection alive with "Ping"/"Pong" and keeps the received stream for the debug
// export.
class CommandProxyBase : public EventDispatcher
{
public:
    static constexpr int PING_INTERVAL = 10000;
    // cachedData keeps at most about this many characters: the oldest whole messages go first,
    // down to three quarters of it.
    static constexpr qsizetype MAX_CACHED_DATA = 4 * 1024 * 1024;

    // transport: null uses the real TCP transport.
    explicit CommandProxyBase(std::unique_ptr<SocketTransport> transport = nullptr);
    ~CommandProxyBase() override;

    void connect(const QString& host, int port);
    void send(const Command& command);
    void processData(const QString& data);

    SocketConnection& socketConnection() { return *_socketConnection; }
    const SocketConnection& socketConnection() const { return *_socketConnection; }
    Protocol& protocol() { return *_protocol; }

    // The cipher key of the protocol (a setting; 24 characters, the server's key).
    void setProtocolKey(const QString& keyText) { _protocol->setDefaultKeyString(keyText); }

    // The stream received since start: every message text followed by U+0000, oldest first.
    const QString& cachedData() const { return _cachedData; }
    // The same stream for writing out: passwords and other secrets masked.
    QString debugExportText() const;
    bool cacheData = true;
    void setMaxCachedData(qsizetype chars) { _maxCachedData = chars; }

    // For tests: a shorter ping interval (a running timer takes it at once).
    void setPingInterval(int ms)
    {
        _pingInterval = ms;
        if (_pingTimer.isActive())
            _pingTimer.setInterval(ms);
    }
    int pingInterval() const { return _pingInterval; }
    bool pingTimerActive() const { return _pingTimer.isActive(); }
    // Milliseconds until the next ping (-1 when none is due).
    int pingTimeLeft() const { return _pingTimer.remainingTime(); }

private:
    void onSocketData(const QString& data);
    void raiseCommands(const QList<CommandPtr>& commands);
    void onSocketConnected();
    void onSocketConnecting();
    void onSocketDisconnected();
    void onPingTimer();
    void restartPingTimer();
    void appendCachedData(const QString& data);
    void raiseCommand(const CommandPtr& command);

    std::unique_ptr<SocketConnection> _socketConnection;
    std::unique_ptr<Protocol> _protocol;
    QObject _context;
    QTimer _pingTimer;
    int _pingInterval = PING_INTERVAL;
    std::shared_ptr<Command> _pingCommand;
    std::shared_ptr<Command> _pongCommand;
    QString _cachedData;
    qsizetype _maxCachedData = MAX_CACHED_DATA;
};
