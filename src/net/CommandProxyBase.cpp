/*
 * Joins the socket connection to the protocol and to the listeners of commands. Outgoing commands
 * are wrapped into packets and sent; incoming data is unwrapped into commands, each dispatched as
 * an event under its name. A repeating timer sends pings and is restarted whenever data arrives,
 * so pings mark quiet stretches. Received data can also be kept, within a bound, for a debug
 * export.
 */
#include "net/CommandProxyBase.h"

#include "events/CommandEvent.h"
#include "events/SocketConnectionEvent.h"
#include "events/SocketDataEvent.h"
#include "net/commands/CommandRedaction.h"
#include "net/commands/IncomingCommand.h"
#include "net/commands/OutgoingCommand.h"
#include "utils/log/Log.h"

namespace {
using namespace LogCategory;
const QChar MESSAGE_END(0x0000);
} // namespace

CommandProxyBase::CommandProxyBase(std::unique_ptr<SocketTransport> transport)
{
    _socketConnection = std::make_unique<SocketConnection>(SocketConnection::DEFAULT_IP, SocketConnection::DEFAULT_PORT,
                                                           std::move(transport));
    _socketConnection->on<SocketDataEvent>(SocketDataEvent::DATA, [this](SocketDataEvent& e) { onSocketData(e.data); });
    // Dropped data still passes through the protocol, and whatever commands that yields are raised
    // as usual, but it touches neither the cache nor the ping timer.
    _socketConnection->on<SocketDataEvent>(SocketDataEvent::DATA_DROPPED,
                                           [this](SocketDataEvent& e) { raiseCommands(_protocol->skipDropped(e.data)); });
    _socketConnection->addEventListener(SocketConnectionEvent::CONNECTED, [this](Event&) { onSocketConnected(); });
    _socketConnection->addEventListener(SocketConnectionEvent::CONNECTING, [this](Event&) { onSocketConnecting(); });
    _socketConnection->addEventListener(SocketConnectionEvent::DISCONNECTED, [this](Event&) { onSocketDisconnected(); });

    // The listeners above use _protocol only when an event arrives, so it has to exist before the
    // connection delivers anything.
    _protocol = std::make_unique<Protocol>();

    _pingTimer.setSingleShot(false);
    _pingTimer.setInterval(_pingInterval);
    QObject::connect(&_pingTimer, &QTimer::timeout, &_context, [this] { onPingTimer(); });
    _pingTimer.start();

    // Ping and pong are built once and sent again each time.
    _pingCommand = std::make_shared<Command>(OutgoingCommand::PING, std::nullopt, false);
    _pongCommand = std::make_shared<Command>(OutgoingCommand::PONG, std::nullopt, false);

    addEventListener(IncomingCommand::PING, [this](Event&) { send(*_pongCommand); });
    // Does nothing on purpose: without a listener, raiseCommand() would report each pong as a bad
    // command.
    addEventListener(IncomingCommand::PONG, [](Event&) {});
}

CommandProxyBase::~CommandProxyBase()
{
    _pingTimer.stop();
}

void CommandProxyBase::connect(const QString& host, int port)
{
    _socketConnection->connect(host, port);
}

void CommandProxyBase::send(const Command& command)
{
    const QString packet = _protocol->wrap(command);
    // An empty packet means there is nothing to send.
    if (!packet.isEmpty())
        _socketConnection->send(packet);
}

void CommandProxyBase::processData(const QString& data)
{
    raiseCommands(_protocol->unwrap(data));
}

void CommandProxyBase::raiseCommands(const QList<CommandPtr>& commands)
{
    for (const CommandPtr& command : commands)
        raiseCommand(command);
    // Asked only after the finished commands have been delivered, so closing the connection does
    // not lose them.
    if (_protocol->takePartsOverflow())
        _socketConnection->close(); // too many parts wait for a missing one: start afresh
}

void CommandProxyBase::raiseCommand(const CommandPtr& command)
{
    // A command nobody listens for is raised as BAD_COMMAND instead, still carrying the command
    // itself.
    const QString type = hasEventListener(command->name) ? command->name : CommandEvent::BAD_COMMAND;
    CommandEvent event(type, command);
    // An exception must not leave this method, or the remaining commands of the same batch would
    // never be raised.
    try {
        dispatchEvent(event);
    } catch (const std::exception& e) {
        Log::log(QStringLiteral("CommandProxy > processData > A listener of ") + type + QStringLiteral(" failed: ")
                     + QString::fromUtf8(e.what()) + QStringLiteral(" ; command: ") + command->toString(),
                 INFO | ERROR | COMMAND);
    } catch (...) {
        Log::log(QStringLiteral("CommandProxy > processData > A listener of ") + type + QStringLiteral(" failed; command: ")
                     + command->toString(),
                 INFO | ERROR | COMMAND);
    }
}

void CommandProxyBase::onSocketData(const QString& data)
{
    // Empty data raises nothing and is not cached, yet it still restarts the ping timer below.
    if (!data.isEmpty()) {
        processData(data);
        if (cacheData)
            appendCachedData(data);
    }
    // (A listener may have closed the connection meanwhile; then the timer stays stopped.)
    if (_socketConnection->connectionStatus() == SocketConnectionStatus::CONNECTED)
        restartPingTimer();
}

void CommandProxyBase::appendCachedData(const QString& data)
{
    _cachedData += data;
    // The end mark lets the trimming below find where each message stops.
    _cachedData += MESSAGE_END;
    if (_cachedData.size() <= _maxCachedData)
        return;
    // Drop the oldest whole messages down to three quarters of the bound (the newest always
    // stays): cutting moves the whole stream, so it happens once per quarter of the bound
    // received, not on every message.
    const qsizetype target = _maxCachedData - _maxCachedData / 4;
    // With a bound of 1000 the target is 750: whole messages are skipped from the front until at
    // most 750 characters remain.
    qsizetype cut = 0;
    while (_cachedData.size() - cut > target) {
        const qsizetype end = _cachedData.indexOf(MESSAGE_END, cut);
        // Stops when the mark found is the last character, since cutting there would remove the
        // newest message as well. One message larger than the bound is therefore kept whole.
        if (end < 0 || end + 1 >= _cachedData.size())
            break;
        cut = end + 1;
    }
    _cachedData.remove(0, cut);
}

QString CommandProxyBase::debugExportText() const
{
    // The cache holds the data as received; redaction is applied only here, on the way out.
    return CommandRedaction::redactPackets(_cachedData);
}

void CommandProxyBase::restartPingTimer()
{
    // Puts the next ping a full interval away and picks up the current _pingInterval.
    _pingTimer.stop();
    _pingTimer.setInterval(_pingInterval);
    _pingTimer.start();
}

void CommandProxyBase::onSocketConnecting()
{
    // While commands still wait in the queue the protocol keeps its state through the reconnect; a
    // null queue counts as empty.
    const auto& queue = _socketConnection->commandsQueue();
    if (!queue || queue->isEmpty())
        _protocol->reset();
}

void CommandProxyBase::onSocketConnected()
{
    restartPingTimer();
}

void CommandProxyBase::onSocketDisconnected()
{
    // No pings are sent while disconnected; onSocketConnected() starts the timer again.
    _pingTimer.stop();
}

void CommandProxyBase::onPingTimer()
{
    send(*_pingCommand);
}
