#pragma once

#include "net/commands/Command.h"
#include "utils/log/HeldSecret.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <memory>
#include <openssl/types.h>
#include <optional>

// The packet layout of both directions. A packet is seven fields, each followed by U+0001:
// protocol version, API version, direction, encryption flag, send time, part number, payload
// (the command name and its parameters, or their Base64 Triple-DES cipher text).
//
// Outgoing numbered commands get part numbers 1, 2, 3... per connection; incoming numbered
// commands are delivered strictly in part order (early ones wait, duplicates replace the one
// waiting, stale ones are dropped); unnumbered ones pass at once.
//
// The cipher key is a setting (24 ASCII characters that must equal the server's); with no key
// set, enciphered packets are logged and dropped.
class Protocol
{
public:
    static inline const QString PROTOCOL_VERSION = QStringLiteral("1.0");
    static inline const QString ENCRYPTION_TYPE = QStringLiteral("des3-ecb");
    static constexpr int KEY_LENGTH = 24;
    static constexpr int FIELD_COUNT = 7;
    // A text of fewer fields is not a packet and is skipped without a word.
    static constexpr int MIN_FIELD_COUNT = 4;
    static constexpr int PART_FIELD = 5; // counted from 0
    // At most this many early commands wait for a missing part; one more and the connection has
    // to start afresh (takePartsOverflow()).
    static constexpr int MAX_STORED_PARTS = 1000;

    explicit Protocol(const QString& defaultKeyString = QString());
    ~Protocol();
    Protocol(const Protocol&) = delete;
    Protocol& operator=(const Protocol&) = delete;

    // Sets the key text that every reset() installs, and installs it now. A text that is not 24
    // ASCII characters is refused with a log line (no key then).
    void setDefaultKeyString(const QString& keyText);
    bool hasKey() const { return _key.size() == KEY_LENGTH; }

    // The packet text of a command (without the terminating zero byte, which the socket adds).
    // Raises the outgoing part number when the command is numbered. Returns an empty text, and
    // uses up no number, when an enciphered command cannot be enciphered (no key).
    QString wrap(const Command& command);

    // The commands that the received text makes due, in order of delivery (possibly none).
    QList<CommandPtr> unwrap(const QString& data);

    // The start of a packet the link dropped as too long: when it holds the header and names a
    // part number, that part counts as delivered, so the commands waiting behind it come out.
    QList<CommandPtr> skipDropped(const QString& start);

    // The in-order step for one numbered command. A null command stands for a packet that could
    // not be built: its number counts as delivered, so the commands behind it come out.
    QList<CommandPtr> partManupulator(CommandPtr command, qint64 partN);

    std::optional<QString> encrypt(const QString& text) const;
    std::optional<QString> decrypt(const QString& base64) const;
    std::optional<QString> decrypt(QStringView base64) const;

    // A fresh connection: outgoing numbering from 1, incoming expected 1, store emptied,
    // default key installed.
    void reset();

    // True once after the store of early parts overflowed (the store was emptied then); the
    // owner closes the connection so that a fresh one starts.
    bool takePartsOverflow();

    qint64 partSend() const { return _partSend; }
    qint64 partReceive() const { return _partReceive; }
    int storedParts() const { return int(_partsArray.size()); }
    const QString& encryptionType() const { return _encryptionType; }

private:
    // The fields of one packet, as views into its text.
    using Fields = QVarLengthArray<QStringView, 16>;
    struct CipherContextDeleter
    {
        void operator()(EVP_CIPHER_CTX* ctx) const;
    };
    using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

    void installKey();
    // partManupulator, appending to result.
    void deliverPart(CommandPtr command, qint64 partN, QList<CommandPtr>& result);
    // One packet of unwrap(); false once the store of early parts overflowed.
    bool unwrapPacket(QStringView packet, QList<CommandPtr>& result);
    // The part number field: 0 (unnumbered) unless it reads as an integer.
    static qint64 readPart(QStringView field);
    CommandPtr buildCommand(const Fields& fields, bool numbered, bool encrypted, qint64 part);
    // A context keyed for one direction (null without a valid key), and one run of it.
    static CipherContext makeContext(const QByteArray& key, bool encrypt);
    static bool runCipher(EVP_CIPHER_CTX* ctx, const char* input, qsizetype size, QByteArray& out);

    QChar _delimiter = QChar(0x0001);
    QString _apiVersion = QStringLiteral("1.0");
    QString _encryptionType = ENCRYPTION_TYPE;
    qint64 _partSend = 0;
    qint64 _partReceive = 1;
    QMap<qint64, CommandPtr> _partsArray;
    HeldSecret _defaultKeyString; // kept masked in the log while it is held
    QByteArray _key;
    // One keyed context per direction, made when the key is installed, not per packet.
    CipherContext _encryptContext;
    CipherContext _decryptContext;
    mutable QByteArray _plainBuffer; // deciphered bytes, reused
    bool _partsOverflow = false;
};
