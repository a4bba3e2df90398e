/*
 * Plays the game server's side of the link over a real loopback socket. Incoming bytes are
 * buffered per socket, cut at zero bytes, parsed and appended to one list that the waiting helpers
 * search; outgoing packets are built as bytes and written to the newest client. Connections and
 * packets are recorded from socket signals, so nothing arrives unless the event loop turns. Packet
 * and connection records survive stop(), which lets a test compare the time before and after an
 * outage.
 */
#include "support/ScriptedGameServer.h"

#include "net/Protocol.h"
#include "support/EventLoopWait.h"

#include <QHash>
#include <QHostAddress>

namespace {
const QChar DELIMITER(0x0001);
}

ScriptedGameServer::ScriptedGameServer(QObject* parent) : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, &ScriptedGameServer::onNewConnection);
}

ScriptedGameServer::~ScriptedGameServer()
{
    stop();
}

bool ScriptedGameServer::start(quint16 port)
{
    if (!_server.listen(QHostAddress::LocalHost, port))
        return false;
    // Remembered because the listener forgets its port on close; resume() needs the number to
    // listen on the same one again.
    _port = _server.serverPort();
    return true;
}

void ScriptedGameServer::stop()
{
    _server.close();
    for (const auto& s : _sockets) {
        if (s) {
            // Cuts the link to onReadyRead() first, so that aborting or late data cannot add
            // packets after the stop.
            s->disconnect(this);
            s->abort();
            s->deleteLater();
        }
    }
    _sockets.clear();
    _client.clear();
}

void ScriptedGameServer::onNewConnection()
{
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        const int connection = ++_connections;
        socket->setParent(this);
        // Buffers are keyed by socket address, and a new socket may get the address of a deleted
        // one. Removing the entry keeps an old unfinished packet out of the new stream.
        _buffers.remove(socket);
        _sockets.append(socket);
        _client = socket;
        // Part numbers start over with each connection, so the first sendNumbered() after a
        // reconnect carries part 1.
        _partSend = 0;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, connection] { onReadyRead(socket, connection); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Data may have come in before readyRead was connected, and no further signal would
        // announce it. With nothing to read, this call does no harm.
        onReadyRead(socket, connection);
    }
}

void ScriptedGameServer::onReadyRead(QTcpSocket* socket, int connection)
{
    const QByteArray bytes = socket->readAll();
    _received += bytes;
    QByteArray& buffer = _buffers[socket];
    buffer += bytes;
    qsizetype zero;
    // One read can hold several packets or only a piece of one. Complete packets are taken off the
    // front, and a rest without its zero byte stays for the next read.
    while ((zero = buffer.indexOf('\0')) >= 0) {
        ClientPacket packet = parsePacket(buffer.left(zero), _key);
        packet.connection = connection;
        _packets.append(packet);
        buffer.remove(0, zero + 1);
    }
}

bool ScriptedGameServer::hasClient() const
{
    return _client && _client->state() == QAbstractSocket::ConnectedState;
}

bool ScriptedGameServer::waitForConnections(int count, int timeoutMs)
{
    return spinUntil([&] { return _connections >= count; }, timeoutMs);
}

QList<ScriptedGameServer::ClientPacket> ScriptedGameServer::packetsNamed(const QString& name) const
{
    QList<ClientPacket> out;
    for (const ClientPacket& p : _packets)
        if (p.name == name)
            out << p;
    return out;
}

bool ScriptedGameServer::waitForPackets(int count, int timeoutMs)
{
    return spinUntil([&] { return _packets.size() >= count; }, timeoutMs);
}

std::optional<ScriptedGameServer::ClientPacket> ScriptedGameServer::waitForPacket(const QString& name, int timeoutMs,
                                                                                  int occurrence)
{
    std::optional<ClientPacket> found;
    spinUntil(
        [&] {
            // The count starts afresh on every check because the whole list is scanned again.
            // Packets that were already recorded before the call therefore count as well.
            int seen = 0;
            for (const ClientPacket& p : _packets) {
                if (p.name == name && ++seen == occurrence) {
                    found = p;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

QByteArray ScriptedGameServer::makePacket(const QString& name, const QStringList& params, qint64 part, bool enciphered,
                                          const QString& key, qint64 sendTime)
{
    // Name and parameters use the same delimiter as the outer fields, so in a plain packet each
    // parameter looks like one more field. Enciphering turns them into a single field.
    QString payload = (QStringList{name} + params).join(DELIMITER);
    if (enciphered) {
        Protocol cipher(key);
        payload = cipher.encrypt(payload).value_or(QString());
    }
    const QStringList fields{QStringLiteral("1.0"),
                             QStringLiteral("1.0"),
                             QStringLiteral("1"),
                             enciphered ? QStringLiteral("1") : QStringLiteral("0"),
                             QString::number(sendTime),
                             QString::number(part),
                             payload};
    // Every field ends with the delimiter, the last one too. "Ping" with part 3 and no parameters
    // gives 1.0, 1.0, 1, 0, 0, 3, Ping, each followed by U+0001, and then the zero byte.
    QByteArray bytes = (fields.join(DELIMITER) + DELIMITER).toUtf8();
    bytes.append('\0');
    return bytes;
}

ScriptedGameServer::ClientPacket ScriptedGameServer::parsePacket(const QByteArray& bytes, const QString& key)
{
    ClientPacket p;
    p.bytes = bytes;
    p.text = QString::fromUtf8(bytes);
    QStringList fields = p.text.split(DELIMITER);
    const bool trailing = fields.size() > 1 && fields.last().isEmpty();
    if (trailing)
        fields.removeLast();
    p.fields = fields;
    // With fewer than seven fields, only the bytes, text and fields are filled in; the name stays
    // empty and sendTime stays -1.
    if (fields.size() < 7)
        return p;
    p.wellFormed = trailing;
    p.encrypted = fields.at(3) != QLatin1String("0");
    p.sendTime = fields.at(4).toLongLong();
    p.part = fields.at(5).toLongLong();
    // A plain payload is everything from field 6 on, since its parameters were split along with
    // the rest. An enciphered one is field 6 alone and is split after deciphering; if that fails,
    // the name is empty.
    QStringList payload = fields.mid(6);
    if (p.encrypted) {
        Protocol cipher(key);
        payload = cipher.decrypt(fields.at(6)).value_or(QString()).split(DELIMITER);
    }
    p.name = payload.value(0);
    p.params = payload.mid(1);
    // A command without parameters is its name followed by U+0001.
    if (p.params == QStringList{QString()})
        p.params.clear();
    return p;
}

void ScriptedGameServer::send(const QString& name, const QStringList& params, qint64 part)
{
    sendRaw(makePacket(name, params, part));
}

void ScriptedGameServer::sendNumbered(const QString& name, const QStringList& params)
{
    send(name, params, takePart());
}

void ScriptedGameServer::sendEnciphered(const QString& name, const QStringList& params, qint64 part)
{
    sendRaw(makePacket(name, params, part, true, _key));
}

void ScriptedGameServer::sendRaw(const QByteArray& bytes)
{
    // Without a current client the bytes are dropped silently, so a test should wait for the
    // connection before sending.
    if (!_client)
        return;
    _client->write(bytes);
    _client->flush();
}

void ScriptedGameServer::sendSplit(const QByteArray& bytes, const QList<int>& cuts, int pauseMs)
{
    qsizetype from = 0;
    for (int cut : cuts) {
        // Skips cuts that would give an empty piece or run backwards. For 10 bytes and cuts 3, 3,
        // 12, the pieces are bytes 0 to 2 and 3 to 9.
        if (cut <= from || cut >= bytes.size())
            continue;
        sendRaw(bytes.mid(from, cut - from));
        spinFor(pauseMs);
        from = cut;
    }
    sendRaw(bytes.mid(from));
}

void ScriptedGameServer::sendConcatenated(const QList<QByteArray>& packets)
{
    QByteArray all;
    for (const QByteArray& p : packets)
        all += p;
    sendRaw(all);
}

void ScriptedGameServer::dropClient()
{
    if (_client) {
        _client->disconnectFromHost();
        // A socket with unsent data would linger in the closing state, so it is aborted. The
        // pointer is tested again because disconnecting runs signal handlers.
        if (_client && _client->state() != QAbstractSocket::UnconnectedState)
            _client->abort();
    }
}
