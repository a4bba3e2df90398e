/*
 * Answers HTTP requests on a free loopback port from a table of paths filled in by the test. Each
 * socket gathers bytes until the blank line that ends the headers; the path is then counted,
 * looked up, and either answered or left waiting. Everything runs on socket signals, so the Qt
 * event loop must turn before a request is seen.
 */
#include "support/LoopbackHttpServer.h"

LoopbackHttpServer::LoopbackHttpServer(QObject* parent) : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Sockets of hung routes may still be open here. Entries are weak pointers that turn null once
    // a closed socket has been deleted, hence the check.
    for (const auto& socket : _held)
        if (socket)
            socket->abort();
    _server.close();
}

bool LoopbackHttpServer::start()
{
    return _server.listen(QHostAddress::LocalHost, 0);
}

QString LoopbackHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LoopbackHttpServer::serve(const QString& path, const QByteArray& body, Options options)
{
    _routes.insert(path, Route{body, options, false});
}

void LoopbackHttpServer::hang(const QString& path)
{
    Route route;
    route.hang = true;
    _routes.insert(path, route);
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        socket->setParent(this);
        _held << socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            _pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::onReadable(QTcpSocket* socket)
{
    // A request may arrive in several reads, so the bytes are kept per socket until the headers
    // are complete.
    QByteArray& request = _pending[socket];
    request += socket->readAll();
    const int headerEnd = request.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    // "GET /a.png HTTP/1.1" splits into three pieces, and piece 1, "/a.png", is the key for routes
    // and counts, query string included.
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = line.size() >= 2 ? QString::fromLatin1(line.at(1)) : QString();
    _pending.remove(socket);
    // Counted before the lookup, so hung and unknown paths show up in requestCount() too.
    _counts[path] += 1;
    const auto it = _routes.constFind(path);
    if (it != _routes.constEnd() && it->hang)
        return;
    QByteArray response;
    if (it == _routes.constEnd()) {
        response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    } else {
        response = "HTTP/1.1 " + QByteArray::number(it->options.status) + " X\r\nContent-Type: " + it->options.contentType
                   + "\r\nConnection: close\r\n";
        if (it->options.announceLength)
            response += "Content-Length: " + QByteArray::number(it->body.size()) + "\r\n";
        response += "\r\n" + it->body;
    }
    socket->write(response);
    // Qt sends the bytes still waiting to be written before it closes. Without an announced
    // length, this close is what marks the end of the body.
    socket->disconnectFromHost();
}
