#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The openssl command line as an independent Triple-DES (EDE3, ECB, PKCS#5) + Base64 reference.
// Empty optional when the command fails.
std::optional<QString> opensslDes3Encrypt(const QByteArray& plain, const QString& key);
std::optional<QByteArray> opensslDes3Decrypt(const QString& base64, const QString& key);
