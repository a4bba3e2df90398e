/*
 * Keeps one socket and one flag, which together decide whether an end still counts: it must come
 * from the current socket and be its first.
 */
#pragma once

#include "net/SocketTransport.h"

#include <QPointer>
#include <QTcpSocket>

// SocketTransport on QTcpSocket: a fresh socket per attempt.
class TcpSocketTransport : public SocketTransport
{
    Q_OBJECT
public:
    explicit TcpSocketTransport(QObject* parent = nullptr);
    ~TcpSocketTransport() override;

    void connectToHost(const QString& host, quint16 port) override;
    void write(const QByteArray& bytes) override;
    void abort() override;
    bool isOpen() const override;

private:
    void discardSocket();
    void reportEnd(QTcpSocket* socket, int kind, const QString& description);

    QPointer<QTcpSocket> _socket;
    // Set by the first end report, cleared by connectToHost().
    bool _reported = false;
};
