#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <optional>

// A scripted game server on the loopback interface for tests of the server link and of the
// controllers built on it.
//
//     ScriptedGameServer server;
//     ASSERT_TRUE(server.start());                       // 127.0.0.1, a free port
//     proxy.connect(server.host(), server.port());
//     ASSERT_TRUE(server.waitForClient());
//     auto login = server.waitForPacket("LoginAnonymous"); // parsed client packet
//     server.send("LoggedIn", {xml}, 1);                 // plain, part 1
//     server.sendEnciphered("Error", {"7", "2", "x"}, 2); // needs setKey()
//     server.dropClient();                               // the client reconnects by itself
//     server.stop(); ... server.resume();                // an outage: same port afterwards
//
// It records every packet the client sends (parsed into fields, name and parameters) and sends
// packets plain or enciphered, numbered or not, in any order, split across several writes or
// several in one write, or as raw bytes. The helpers that wait spin the Qt event loop.
class ScriptedGameServer : public QObject
{
    Q_OBJECT
public:
    // One packet received from the client (the zero byte removed).
    struct ClientPacket
    {
        int connection = 0; // 1 for the first client connection, 2 for the next...
        QByteArray bytes;   // as on the wire, without the zero byte
        QString text;
        QStringList fields; // split at U+0001, without the empty piece after the last one
        bool encrypted = false;
        qint64 sendTime = -1;
        qint64 part = 0; // 0 for an unnumbered packet
        QString name;
        QStringList params;      // the parameters of the (deciphered) payload
        bool wellFormed = false; // seven fields and a trailing U+0001

        QString field(int index) const { return index < fields.size() ? fields.at(index) : QString(); }
    };

    explicit ScriptedGameServer(QObject* parent = nullptr);
    ~ScriptedGameServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one (port() tells which).
    bool start(quint16 port = 0);
    // Stops listening and drops every client: attempts to connect then fail.
    void stop();
    // Listens again on the port of the last start() (an outage ends).
    bool resume() { return start(_port); }
    bool isListening() const { return _server.isListening(); }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return _port; }

    // The key for enciphered packets (both directions); 24 characters.
    void setKey(const QString& key) { _key = key; }

    // Waits until the number of accepted connections reaches `count` (default: at least one).
    bool waitForClient(int timeoutMs = 5000) { return waitForConnections(1, timeoutMs); }
    bool waitForConnections(int count, int timeoutMs = 5000);
    int connectionCount() const { return _connections; }
    bool hasClient() const;

    // The recorded client packets, oldest first.
    const QList<ClientPacket>& packets() const { return _packets; }
    QList<ClientPacket> packetsNamed(const QString& name) const;
    bool waitForPackets(int count, int timeoutMs = 5000);
    // The occurrence-th recorded packet with that name, 1 for the first (waiting for it if needed).
    std::optional<ClientPacket> waitForPacket(const QString& name, int timeoutMs = 5000, int occurrence = 1);
    void clearPackets() { _packets.clear(); }
    // Every byte received from the client, all connections.
    const QByteArray& receivedBytes() const { return _received; }

    // Builds one packet as the server sends it, with its zero byte. part 0 means unnumbered.
    // Enciphered needs a 24-character key.
    static QByteArray makePacket(const QString& name, const QStringList& params, qint64 part = 0, bool enciphered = false,
                                 const QString& key = QString(), qint64 sendTime = 0);
    static ClientPacket parsePacket(const QByteArray& bytes, const QString& key = QString());

    // Sending to the current client. Every send is one write unless it says otherwise.
    void send(const QString& name, const QStringList& params = {}, qint64 part = 0);
    void sendEnciphered(const QString& name, const QStringList& params = {}, qint64 part = 0);
    // Plain, with the next part number of the current connection (1, 2, 3... from each new one).
    void sendNumbered(const QString& name, const QStringList& params = {});
    // The part number sendNumbered() gives next; takes it (for sending it yourself, out of order).
    qint64 takePart() { return ++_partSend; }
    void sendRaw(const QByteArray& bytes);
    // The bytes in pieces cut at the given offsets, each piece its own write, with a pause in
    // between so the client reads them separately.
    void sendSplit(const QByteArray& bytes, const QList<int>& cuts, int pauseMs = 30);
    // Several packets in one write.
    void sendConcatenated(const QList<QByteArray>& packets);

    // Closes the current client connection (the server keeps listening).
    void dropClient();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket, int connection);

    QTcpServer _server;
    quint16 _port = 0;
    QString _key;
    QPointer<QTcpSocket> _client;
    QList<QPointer<QTcpSocket>> _sockets;
    int _connections = 0;
    qint64 _partSend = 0;
    QList<ClientPacket> _packets;
    QByteArray _received;
    QHash<QTcpSocket*, QByteArray> _buffers;
};
