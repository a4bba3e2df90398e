#pragma once

#include <QString>
#include <QStringList>

// The one place that takes secrets (passwords, the login key) out of text bound for the log.
// Whoever holds a secret registers its value while it holds it and unregisters it afterwards.
class LogRedaction
{
public:
    static inline const QString MASK = QStringLiteral("******");

    static void registerSecret(const QString& value);
    static void unregisterSecret(const QString& value);
    static void clear();
    static QString redact(QString text);

private:
    static QStringList& secrets();
};
