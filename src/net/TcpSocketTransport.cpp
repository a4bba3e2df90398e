/*
 * Runs one TCP attempt at a time and turns the socket's Qt signals into the transport's own.
 * connectToHost() drops the old socket, wires a new one and starts it. Both disconnected and
 * errorOccurred lead to reportEnd(), which lets the first end through and ignores the rest.
 * Listeners may call abort() or connectToHost() from inside a signal, so the current socket is
 * checked again after bytes are handed out.
 */
#include "net/TcpSocketTransport.h"

namespace {
enum EndKind { Closed, IoError, SecurityError };

QString describe(const char* kind, const QString& text)
{
    return QStringLiteral("[") + QLatin1String(kind) + QStringLiteral(" text=\"") + text + QStringLiteral("\"]");
}
} // namespace

TcpSocketTransport::TcpSocketTransport(QObject* parent) : SocketTransport(parent) {}

TcpSocketTransport::~TcpSocketTransport()
{
    discardSocket();
}

void TcpSocketTransport::discardSocket()
{
    if (!_socket)
        return;
    // The member is cleared and the signals are cut before abort(), which can itself emit
    // disconnected; otherwise dropping a socket would be reported as a close. Deletion is deferred
    // because this may run inside a slot called by that same socket.
    QTcpSocket* old = _socket;
    _socket.clear();
    old->disconnect(this);
    old->abort();
    old->deleteLater();
}

void TcpSocketTransport::connectToHost(const QString& host, quint16 port)
{
    discardSocket();
    auto* socket = new QTcpSocket(this);
    _socket = socket;
    // Must be reset before the socket starts, or the new attempt's end would be swallowed.
    _reported = false;
    connect(socket, &QTcpSocket::connected, this, [this] { Q_EMIT opened(QStringLiteral("[Event type=\"connect\"]")); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (socket != _socket)
            return;
        const QByteArray bytes = socket->readAll();
        if (!bytes.isEmpty())
            Q_EMIT bytesReceived(bytes);
    });
    connect(socket, &QTcpSocket::disconnected, this,
            [this, socket] { reportEnd(socket, Closed, QStringLiteral("[Event type=\"close\"]")); });
    // When the server closes, Qt emits this error and then disconnected. The first becomes closed,
    // and the second finds _reported set and is dropped.
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        switch (error) {
        case QAbstractSocket::RemoteHostClosedError:
            reportEnd(socket, Closed, QStringLiteral("[Event type=\"close\"]"));
            break;
        case QAbstractSocket::SocketAccessError:
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::ProxyAuthenticationRequiredError:
            reportEnd(socket, SecurityError, describe("SecurityErrorEvent", socket->errorString()));
            break;
        default: reportEnd(socket, IoError, describe("IOErrorEvent", socket->errorString())); break;
        }
    });
    socket->connectToHost(host, port);
}

void TcpSocketTransport::reportEnd(QTcpSocket* socket, int kind, const QString& description)
{
    if (socket != _socket || _reported)
        return;
    // Set before anything is emitted, so isOpen() is already false for the listeners called below.
    _reported = true;
    // Bytes that arrived with the close are still delivered first.
    if (socket->bytesAvailable() > 0) {
        const QByteArray bytes = socket->readAll();
        Q_EMIT bytesReceived(bytes);
        // A bytesReceived listener may have aborted or started a new attempt; the old attempt's
        // end must then stay unreported.
        if (socket != _socket)
            return;
    }
    switch (kind) {
    case Closed: Q_EMIT closed(description); break;
    case IoError: Q_EMIT ioError(description); break;
    default: Q_EMIT securityError(description); break;
    }
}

void TcpSocketTransport::write(const QByteArray& bytes)
{
    // Bytes given while no connection is open are dropped without a report; nothing is queued
    // here.
    if (_socket && _socket->state() == QAbstractSocket::ConnectedState)
        _socket->write(bytes);
}

void TcpSocketTransport::abort()
{
    discardSocket();
}

bool TcpSocketTransport::isOpen() const
{
    // Once the end is reported the socket counts as closed, even while Qt still calls it
    // connected (a remote close is reported before the socket leaves ConnectedState).
    return _socket && !_reported && _socket->state() == QAbstractSocket::ConnectedState;
}
