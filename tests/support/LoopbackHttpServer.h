#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A tiny HTTP/1.1 responder on 127.0.0.1 for tests that download (avatar pictures):
//
//     LoopbackHttpServer http;
//     ASSERT_TRUE(http.start());
//     http.serve("/a.png", pngBytes);                       // 200 with a Content-Length
//     http.serve("/big", bytes, {.announceLength = false}); // the length only shows as it streams
//     http.hang("/slow");                                   // reads the request, never answers
//     loader.picture(http.url("/a.png"));
//     http.requestCount("/a.png");                          // how often it was asked for
//
// Every response closes its connection. Unknown paths get 404.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        int status = 200;
        QByteArray contentType = "image/png";
        bool announceLength = true;
    };

    explicit LoopbackHttpServer(QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    bool start();
    quint16 port() const { return _server.serverPort(); }
    QString url(const QString& path) const;

    void serve(const QString& path, const QByteArray& body, Options options);
    void serve(const QString& path, const QByteArray& body) { serve(path, body, Options()); }
    void hang(const QString& path);
    int requestCount(const QString& path) const { return _counts.value(path); }

private:
    struct Route
    {
        QByteArray body;
        Options options;
        bool hang = false;
    };
    void onConnection();
    void onReadable(QTcpSocket* socket);

    QTcpServer _server;
    QHash<QString, Route> _routes;
    QHash<QString, int> _counts;
    QHash<QTcpSocket*, QByteArray> _pending;
    QList<QPointer<QTcpSocket>> _held;
};
