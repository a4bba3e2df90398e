#pragma once

#include "net/SocketTransport.h"

#include <QByteArrayList>
#include <QList>
#include <QPair>

// A transport driven by the test: it records attempts and written bytes and reports only what
// the test tells it to (synchronously, from the calling code).
class FakeSocketTransport : public SocketTransport
{
    Q_OBJECT
public:
    using SocketTransport::SocketTransport;

    void connectToHost(const QString& host, quint16 port) override;
    void write(const QByteArray& bytes) override;
    void abort() override;
    bool isOpen() const override { return _open; }

    // Driving the current attempt.
    void acceptConnection();
    void deliver(const QByteArray& bytes);
    void closeByPeer();
    void failIO(const QString& text = QStringLiteral("Connection refused"));
    void failSecurity(const QString& text = QStringLiteral("Access denied"));

    QList<QPair<QString, quint16>> attempts;
    QByteArrayList writes; // each write() call
    int aborts = 0;
    bool attemptActive() const { return _active; }
    // Everything written, split at zero bytes, as texts.
    QStringList writtenMessages() const;

private:
    bool _active = false;
    bool _open = false;
};
