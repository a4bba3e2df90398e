/*
 * Runs the openssl program once per call, feeding the input through standard input and taking the
 * result from standard output. Both public functions share one runner and differ only in the -d
 * flag and in how they convert text.
 */
#include "support/OpensslCli.h"

#include <QProcess>
#include <QStringList>

namespace {
std::optional<QByteArray> run(const QString& key, const QStringList& extra, const QByteArray& input)
{
    QProcess p;
    // -K expects hex digits, so a 24-character key becomes 48 digits. -A keeps the Base64 on a
    // single line.
    p.start(QStringLiteral("openssl"),
            QStringList{"enc", "-des-ede3", "-K", QString::fromLatin1(key.toLatin1().toHex()), "-nosalt", "-base64", "-A"}
                + extra);
    if (!p.waitForStarted(10000))
        return std::nullopt;
    p.write(input);
    // Closing the input tells openssl that the data has ended; it would otherwise keep waiting for
    // more until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}
} // namespace

std::optional<QString> opensslDes3Encrypt(const QByteArray& plain, const QString& key)
{
    auto out = run(key, {}, plain);
    if (!out)
        return std::nullopt;
    return QString::fromLatin1(out->trimmed());
}

std::optional<QByteArray> opensslDes3Decrypt(const QString& base64, const QString& key)
{
    return run(key, {"-d"}, base64.toLatin1() + "\n");
}
