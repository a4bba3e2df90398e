#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The byte stream under SocketConnection: one TCP connection attempt at a time. Tests put a fake
// in its place; TcpSocketTransport is the real one.
//
// Each connectToHost() starts a fresh attempt and forgets the previous one, whose late reports
// are never delivered. An attempt reports its end once: closed, ioError or securityError,
// whichever comes first; abort() ends it without any report.
class SocketTransport : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SocketTransport() override = default;

    virtual void connectToHost(const QString& host, quint16 port) = 0;
    virtual void write(const QByteArray& bytes) = 0;
    virtual void abort() = 0;
    virtual bool isOpen() const = 0;

Q_SIGNALS:
    void opened(const QString& description);
    void bytesReceived(const QByteArray& bytes);
    void closed(const QString& description);
    void ioError(const QString& description);
    void securityError(const QString& description);
};
