/*
 * Models a connection with two flags: connecting sets active, accepting also sets open, and
 * closing, failing or aborting clears both. Bytes pass either way only while open. The flags
 * change before a signal goes out, so a slot that reconnects at once keeps its new state.
 */
#include "support/FakeSocketTransport.h"

#include <QStringList>

void FakeSocketTransport::connectToHost(const QString& host, quint16 port)
{
    attempts.append({host, port});
    _active = true;
    _open = false;
}

void FakeSocketTransport::write(const QByteArray& bytes)
{
    if (_open)
        writes.append(bytes);
}

void FakeSocketTransport::abort()
{
    // Counted even with no attempt running; no signal is emitted.
    ++aborts;
    _active = false;
    _open = false;
}

void FakeSocketTransport::acceptConnection()
{
    if (!_active)
        return;
    _open = true;
    Q_EMIT opened(QStringLiteral("[Event type=\"connect\"]"));
}

void FakeSocketTransport::deliver(const QByteArray& bytes)
{
    if (_open)
        Q_EMIT bytesReceived(bytes);
}

void FakeSocketTransport::closeByPeer()
{
    if (!_active)
        return;
    _active = _open = false;
    Q_EMIT closed(QStringLiteral("[Event type=\"close\"]"));
}

void FakeSocketTransport::failIO(const QString& text)
{
    // Unlike closeByPeer(), this reports even when no attempt is active.
    _active = _open = false;
    Q_EMIT ioError(QStringLiteral("[IOErrorEvent text=\"") + text + QStringLiteral("\"]"));
}

void FakeSocketTransport::failSecurity(const QString& text)
{
    _active = _open = false;
    Q_EMIT securityError(QStringLiteral("[SecurityErrorEvent text=\"") + text + QStringLiteral("\"]"));
}

QStringList FakeSocketTransport::writtenMessages() const
{
    QStringList out;
    // Joined first because a message may span writes: "ab" then "c\0d" gives "abc", and the
    // unterminated "d" is left out.
    QByteArray all = writes.join();
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i) == '\0') {
            out << QString::fromUtf8(all.mid(start, i - start));
            start = i + 1;
        }
    }
    return out;
}
