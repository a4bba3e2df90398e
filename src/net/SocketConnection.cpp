/*
 * Keeps one connection to a host over a SocketTransport and turns its byte stream into messages
 * that end in a zero byte. Transport signals and timers lead to the handlers here, which change
 * _connectionStatus and raise events. Closing, errors and time-outs all end in handleLoss(), which
 * also plans the next attempt. Listeners run in the middle of these steps and may call connect()
 * or close(); each such call that resets the stream raises _generation, and code that goes on
 * after an event compares it to see whether its connection is still the current one. Packets sent
 * while a connection is being made wait in _commandsQueue.
 */
#include "net/SocketConnection.h"

#include "events/SocketConnectionEvent.h"
#include "events/SocketDataEvent.h"
#include "net/TcpSocketTransport.h"
#include "net/commands/CommandRedaction.h"
#include "utils/log/Log.h"

namespace {
using namespace LogCategory;

// Listeners run inside Qt's event delivery: nothing they throw may leave it.
void raise(const EventDispatcher& target, Event& event, const QString& where)
{
    // A failing listener is logged and the caller goes on as if the event had been handled, so
    // status changes and reconnects don't depend on listeners.
    try {
        target.dispatchEvent(event);
    } catch (const std::exception& e) {
        Log::log(QStringLiteral("SocketConnection > ") + where + QStringLiteral(" > A listener of \"") + event.type()
                     + QStringLiteral("\" failed: ") + QString::fromUtf8(e.what()),
                 INFO | ERROR | NETWORK);
    } catch (...) {
        Log::log(QStringLiteral("SocketConnection > ") + where + QStringLiteral(" > A listener of \"") + event.type()
                     + QStringLiteral("\" failed"),
                 INFO | ERROR | NETWORK);
    }
}
} // namespace

SocketConnection::SocketConnection(const QString& ip, int port, std::unique_ptr<SocketTransport> transport)
    : _IP(ip), _port(port), _transport(transport ? std::move(transport) : std::make_unique<TcpSocketTransport>())
{
    Log::log(QStringLiteral("SocketConnection > [constructor] > ip: ") + ip + QStringLiteral(" , port: ")
                 + QString::number(port),
             INFO | NETWORK | CONSTRUCTOR);
    _connectTimer.setSingleShot(true);
    _connectTimer.setInterval(CONNECT_TIMEOUT);
    _reconnectTimer.setSingleShot(true);

    // The handlers are tied to _context, so the links end with it, and the destructor can cut them
    // all through it. Nothing is opened here; that takes a call of connect().
    SocketTransport* t = _transport.get();
    QObject::connect(t, &SocketTransport::opened, &_context, [this](const QString& d) { onSockConnect(d); });
    QObject::connect(t, &SocketTransport::bytesReceived, &_context, [this](const QByteArray& b) { onSocketBytes(b); });
    QObject::connect(t, &SocketTransport::closed, &_context, [this](const QString& d) { onSockClose(d); });
    QObject::connect(t, &SocketTransport::securityError, &_context, [this](const QString& d) { onSecurityError(d); });
    QObject::connect(t, &SocketTransport::ioError, &_context, [this](const QString& d) { onIOError(d); });
    QObject::connect(&_connectTimer, &QTimer::timeout, &_context, [this] { onConnectTimeout(); });
    // The address is read when the timer fires, so an address given in the meantime is used.
    QObject::connect(&_reconnectTimer, &QTimer::timeout, &_context, [this] { connect(_IP, _port); });
}

SocketConnection::~SocketConnection()
{
    // The links are cut before the abort. Otherwise a signal sent by the abort could reach
    // handleLoss(), raise events and start a new attempt while this object is being destroyed.
    QObject::disconnect(_transport.get(), nullptr, &_context, nullptr);
    _transport->abort();
}

bool SocketConnection::connected() const
{
    return _transport->isOpen();
}

void SocketConnection::setReconnectBackoff(int firstMs, int maxMs)
{
    // A negative pause becomes 0, and a maximum below the first pause is raised to it. A first
    // pause of 0 makes every retry immediate.
    _backoffFirst = std::max(0, firstMs);
    _backoffMax = std::max(_backoffFirst, maxMs);
}

int SocketConnection::reconnectDelay(int attempt) const
{
    if (attempt <= IMMEDIATE_RECONNECT_ATTEMPTS)
        return 0;
    // The first delayed attempt waits _backoffFirst and each further one twice as long, up to the
    // maximum. With 1000 and 30000 the pauses are 1000, 2000, 4000, 8000, 16000 and then 30000.
    // The loop stops at the maximum, so a high attempt count can't overflow the value.
    qint64 delay = _backoffFirst;
    for (int i = IMMEDIATE_RECONNECT_ATTEMPTS + 1; i < attempt && delay < _backoffMax; ++i)
        delay *= 2;
    return int(std::min<qint64>(delay, _backoffMax));
}

void SocketConnection::connect(const QString& ip, int port)
{
    Log::log(QStringLiteral("SocketConnection > connect > ip: ") + ip + QStringLiteral(" , port: ") + QString::number(port),
             INFO | NETWORK);
    // Stored before the status checks: a call that is turned down below still sets the address for
    // the next reconnect.
    _IP = ip;
    _port = port;
    if (_connectionStatus == SocketConnectionStatus::CONNECTING) {
        Log::log(QStringLiteral("SocketConnection > connect > The socket is alredy trying to connect"),
                 INFO | WARNING | NETWORK);
        return;
    }
    if (_connectionStatus == SocketConnectionStatus::CONNECTED) {
        Log::log(QStringLiteral("SocketConnection > connect > The socket is alredy connected"), INFO | WARNING | NETWORK);
        return;
    }
    // A call during a reconnect pause replaces the planned attempt; left running, the timer would
    // call connect() once more.
    _reconnectTimer.stop();
    forgetStream();
    // An existing queue is kept, so packets stored during an outage survive failed attempts.
    if (!_commandsQueue)
        _commandsQueue = QStringList();
    _connectionStatus = SocketConnectionStatus::CONNECTING;
    // Taken after forgetStream() has raised the number, so it stands for this very attempt.
    const quint64 attempt = _generation;
    SocketConnectionEvent e(SocketConnectionEvent::CONNECTING);
    raise(*this, e, QStringLiteral("connect"));
    // A "connecting" listener may have ended or restarted the attempt already.
    if (attempt != _generation || _connectionStatus != SocketConnectionStatus::CONNECTING)
        return;
    // Checked before the cast to quint16, which would turn 65537 into port 1.
    const bool validPort = port > 0 && port <= 65535;
    // Started before the transport is called, so that a failure reported from within that call can
    // stop it through handleLoss().
    _connectTimer.start();
    if (validPort)
        _transport->connectToHost(ip, quint16(port));
    else
        _transport->abort(); // nothing to reach: the time-out reports the failure
}

void SocketConnection::send(const QString& data)
{
    if (!data.contains(QLatin1String("Ping")))
        Log::log(QStringLiteral("SocketConnection > send > data:") + loggable(data), INFO | NETWORK | DATA);
    // A packet is written, queued or dropped according to the status; the dropped case leaves only
    // a log line.
    if (_connectionStatus == SocketConnectionStatus::CONNECTED) {
        write(data);
        Log::log(QStringLiteral("SocketConnection > send > Data sent, data: ") + loggable(data), INFO | NETWORK | DATA);
    } else if (_connectionStatus == SocketConnectionStatus::CONNECTING || reconnectPending()) {
        // Waiting out a reconnect pause counts as connecting: nothing sent during an outage is lost.
        enqueue(data);
    } else {
        Log::log(QStringLiteral("SocketConnection > send > The socket is not connected! Data will not be sent!"),
                 INFO | WARNING | NETWORK);
    }
}

void SocketConnection::enqueue(const QString& data)
{
    // onSockConnect() removes the queue once it is sent, so a later outage may find none.
    if (!_commandsQueue)
        _commandsQueue = QStringList();
    // When the queue is full the new packet is refused, not the oldest one, so the stored packets
    // stay a run without gaps.
    if (_commandsQueue->size() >= MAX_QUEUED_PACKETS) {
        Log::log(QStringLiteral("SocketConnection > send > ") + QString::number(_commandsQueue->size())
                     + QStringLiteral(" packets wait for the connection already; this one is refused: ") + loggable(data),
                 INFO | WARNING | NETWORK);
        return;
    }
    Log::log(QStringLiteral("SocketConnection > send > The socket is trying to connect. Data will be stored in the "
                            "queue and send after connection is established"),
             INFO | NETWORK);
    _commandsQueue->append(data);
}

void SocketConnection::close()
{
    Log::log(QStringLiteral("SocketConnection > close"), INFO | NETWORK);
    _connectTimer.stop();
    _reconnectTimer.stop();
    forgetStream();
    _transport->abort();
    // Closing takes the same path as a lost connection: listeners get DISCONNECTED and, with
    // automatic reconnect on, a new attempt follows. Queued packets are kept.
    onSockClose(QStringLiteral("[Event type=\"close\"]"));
}

void SocketConnection::forgetStream()
{
    // The new number tells a running onSocketBytes() or connect() that its stream has ended. Half
    // a message and the discarding state must go too, or they would spoil the first message of the
    // next connection.
    ++_generation;
    _buffer = QByteArray();
    _discarding = false;
}

void SocketConnection::write(const QString& data)
{
    QByteArray bytes = data.toUtf8();
    // The zero byte marks the end of a packet, as it does for received messages.
    bytes.append('\0');
    _transport->write(bytes);
}

QString SocketConnection::loggable(const QString& packet)
{
    return CommandRedaction::redactPackets(packet);
}

void SocketConnection::onSockConnect(const QString& description)
{
    Log::log(QStringLiteral("SocketConnection > onSockConnect > event: ") + description, INFO | NETWORK | EVENT_HANDLER);
    _connectTimer.stop();
    // Set before the event, so what a listener sends from it is written at once, ahead of the
    // queued packets.
    _connectionStatus = SocketConnectionStatus::CONNECTED;
    const quint64 attempt = _generation;
    SocketConnectionEvent e(SocketConnectionEvent::CONNECTED);
    raise(*this, e, QStringLiteral("onSockConnect"));
    // A connection that was made starts the backoff over: the next loss is again followed by
    // immediate attempts.
    _autoReconnectAttempts = 0;
    if (attempt != _generation || _connectionStatus != SocketConnectionStatus::CONNECTED)
        return; // a "connected" listener closed the connection; the queue waits for the next one
    if (_commandsQueue) {
        // The queue is taken out before the writing starts, so a packet queued by a loss during
        // the loop goes to a new list and not to the one being read.
        const QStringList queued = *_commandsQueue;
        _commandsQueue.reset();
        Log::log(QStringLiteral("SocketConnection > onSockConnect > commandsQueue.length : ")
                     + QString::number(queued.size()),
                 INFO | NETWORK);
        for (const QString& text : queued) {
            Log::log(QStringLiteral("SocketConnection > onSockConnect > end stored data : ") + loggable(text),
                     INFO | NETWORK);
            write(text);
        }
    }
}

void SocketConnection::onSocketBytes(const QByteArray& bytes)
{
    const quint64 attempt = _generation;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype zero = bytes.indexOf('\0', pos);
        // The rest of a dropped message is skipped up to its zero byte; normal reading goes on
        // right after it. A block without a zero byte belongs to it entirely.
        if (_discarding) {
            if (zero < 0)
                return;
            _discarding = false;
            pos = zero + 1;
            continue;
        }
        if (zero < 0) {
            // An unfinished message waits here for the next block. "ab" and then "c", zero, "de",
            // zero, "f" give the messages "abc" and "de", with "f" left in the buffer.
            _buffer.append(bytes.constData() + pos, bytes.size() - pos);
            if (_buffer.size() > MAX_MESSAGE_BYTES) {
                Log::log(QStringLiteral("SocketConnection > onSocketData > A message passed ")
                             + QString::number(MAX_MESSAGE_BYTES) + QStringLiteral(" bytes without its end; it is dropped"),
                         INFO | WARNING | NETWORK);
                const QByteArray start = _buffer.left(DROPPED_START_BYTES);
                _buffer = QByteArray();
                // Set before the event: a listener that closes the connection clears it through
                // forgetStream(). Set afterwards, it would make the next connection lose its first
                // message.
                _discarding = true;
                emitDropped(start);
            }
            return;
        }
        QByteArray message;
        if (_buffer.isEmpty()) {
            message = bytes.mid(pos, zero - pos);
        } else {
            _buffer.append(bytes.constData() + pos, zero - pos);
            // The buffer is emptied before listeners run, so the message can't be joined to the
            // next one. Two zero bytes in a row give an empty message, which is raised as well.
            message = std::move(_buffer);
            _buffer = QByteArray();
        }
        pos = zero + 1;
        // The end of this message has been read already, so dropping it needs no discarding state.
        if (message.size() > MAX_MESSAGE_BYTES) {
            Log::log(QStringLiteral("SocketConnection > onSocketData > A message of ") + QString::number(message.size())
                         + QStringLiteral(" bytes is too long; it is dropped"),
                     INFO | WARNING | NETWORK);
            emitDropped(message.left(DROPPED_START_BYTES));
            if (attempt != _generation)
                return;
            continue;
        }
        emitMessage(message);
        // The remaining bytes came from the old connection and must not be raised as messages of
        // the new one.
        if (attempt != _generation)
            return; // the connection was closed or restarted by a listener
    }
}

void SocketConnection::emitDropped(const QByteArray& start)
{
    // The cut is made by bytes and may split a UTF-8 character; it then decodes to a replacement
    // character at the end of the text.
    SocketDataEvent e(QString::fromUtf8(start), SocketDataEvent::DATA_DROPPED);
    raise(*this, e, QStringLiteral("onSocketData"));
}

void SocketConnection::emitMessage(const QByteArray& bytes)
{
    SocketDataEvent e(QString::fromUtf8(bytes));
    constexpr std::uint32_t mask = INFO | NETWORK | DATA | EVENT_HANDLER;
    // The line shows the whole message: build it only when the log takes it.
    if (Log::consoleProperties().passes(mask) && !e.data.contains(QLatin1String("Pong")))
        Log::log(QStringLiteral("SocketConnection > onSocketData > event: ") + e.toString() + QStringLiteral(" , data:")
                     + loggable(e.data),
                 mask);
    // Raised whether or not the line above was logged, so "Pong" messages reach the listeners too.
    raise(*this, e, QStringLiteral("onSocketData"));
}

void SocketConnection::onSockClose(const QString&)
{
    Log::log(QStringLiteral("SocketConnection > onSockClose"), INFO | NETWORK | EVENT_HANDLER);
    handleLoss();
}

void SocketConnection::onIOError(const QString& description)
{
    Log::log(QStringLiteral("SocketConnection > onIOError > event: ") + description,
             INFO | NETWORK | WARNING | EVENT_HANDLER);
    handleLoss();
}

void SocketConnection::onSecurityError(const QString& description)
{
    Log::log(QStringLiteral("SocketConnection > onSecurityError > event: ") + description,
             INFO | NETWORK | WARNING | EVENT_HANDLER);
    handleLoss();
}

void SocketConnection::onConnectTimeout()
{
    // A time-out that comes when the attempt is already over must not end a connection that was
    // made.
    if (_connectionStatus != SocketConnectionStatus::CONNECTING)
        return;
    forgetStream();
    _transport->abort();
    // The time-out is passed on as an I/O error, so it gets the same events and reconnect handling
    // as a failure reported by the transport.
    onIOError(QStringLiteral("[IOErrorEvent text=\"Connection timed out after ") + QString::number(_connectTimer.interval())
              + QStringLiteral(" ms\"]"));
}

void SocketConnection::handleLoss()
{
    _connectTimer.stop();
    _reconnectTimer.stop();
    // Set before the events, because connect() turns down calls while the status is CONNECTING or
    // CONNECTED, and a listener may want to connect from here.
    _connectionStatus = SocketConnectionStatus::DISCONNECTED;
    forgetStream();
    SocketConnectionEvent disconnected(SocketConnectionEvent::DISCONNECTED);
    raise(*this, disconnected, QStringLiteral("onSockClose"));
    if (!_autoReconnect)
        return;
    // Raised once per loss, so failed attempts in a row lengthen the pause until onSockConnect()
    // sets the count back to 0.
    ++_autoReconnectAttempts;
    SocketConnectionEvent reconnect(SocketConnectionEvent::AUTO_RECONNECT);
    raise(*this, reconnect, QStringLiteral("autoReconnect"));
    // Going on would start the timer for a second attempt beside the listener's own.
    if (_connectionStatus != SocketConnectionStatus::DISCONNECTED)
        return; // a listener has started an attempt already
    const int delay = reconnectDelay(_autoReconnectAttempts);
    if (delay <= 0) {
        connect(_IP, _port);
        return;
    }
    Log::log(QStringLiteral("SocketConnection > autoReconnect > Attempt ") + QString::number(_autoReconnectAttempts)
                 + QStringLiteral(" in ") + QString::number(delay) + QStringLiteral(" ms"),
             INFO | NETWORK);
    // The status stays DISCONNECTED during the pause, so a call of connect() still gets through
    // and stops this timer.
    _reconnectTimer.start(delay);
}
