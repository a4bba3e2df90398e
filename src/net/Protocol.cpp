#include "net/Protocol.h"

#include "net/SocketData.h"
#include "net/commands/CommandFactory.h"
#include "utils/log/Log.h"

#include <openssl/evp.h>

#include <memory>

namespace {
constexpr std::uint32_t PROTOCOL_LOG = LogCategory::INFO | LogCategory::NETWORK | LogCategory::DATA;
constexpr std::uint32_t PROTOCOL_WARNING = PROTOCOL_LOG | LogCategory::WARNING;

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Triple-DES with three keys, ECB, PKCS#5 padding. Empty optional on any failure.
std::optional<QByteArray> des3Ecb(const QByteArray& input, const QByteArray& key, bool encrypt)
{
    if (key.size() != Protocol::KEY_LENGTH)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    QByteArray out(input.size() + 16, Qt::Uninitialized);
    int written = 0;
    int finalLength = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size()))
        != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &finalLength) != 1)
        return std::nullopt;
    out.resize(written + finalLength);
    return out;
}
} // namespace

Protocol::Protocol(const QString& defaultKeyString)
{
    if (!defaultKeyString.isEmpty())
        setDefaultKeyString(defaultKeyString);
    reset();
}

Protocol::~Protocol() = default;

void Protocol::setDefaultKeyString(const QString& keyText)
{
    bool ascii = true;
    for (QChar c : keyText)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (keyText.size() != KEY_LENGTH || !ascii) {
        if (!keyText.isEmpty())
            Log::log(QStringLiteral("Protocol > setDefaultKeyString > The key must be 24 ASCII characters; no key is set"),
                     PROTOCOL_WARNING);
        _defaultKeyString.set(std::nullopt);
    } else {
        _defaultKeyString.set(keyText);
    }
    installKey();
}

void Protocol::installKey()
{
    _key = _defaultKeyString.value().value_or(QString()).toUtf8();
}

void Protocol::reset()
{
    _partReceive = 1;
    _partSend = 0;
    _partsArray.clear();
    _partsOverflow = false;
    installKey();
}

bool Protocol::takePartsOverflow()
{
    const bool was = _partsOverflow;
    _partsOverflow = false;
    return was;
}

QString Protocol::wrap(const Command& command)
{
    QString payload = SocketData::parseCommandToString(command);
    if (command.encypted) {
        std::optional<QString> cipher = encrypt(payload);
        if (!cipher) {
            Log::log(QStringLiteral("Protocol > wrap > The command cannot be enciphered (no valid key), not sent: ")
                         + command.name,
                     PROTOCOL_WARNING);
            return QString();
        }
        payload = *cipher;
    }
    QString part = QStringLiteral("0");
    if (command.sequent)
        part = QString::number(++_partSend);

    QString packet;
    packet.reserve(payload.size() + 32);
    for (const QString& field : {PROTOCOL_VERSION, _apiVersion, QStringLiteral("0"),
                                 command.encypted ? QStringLiteral("1") : QStringLiteral("0"),
                                 QString::number(Log::elapsed()), part, payload}) {
        packet += field;
        packet += _delimiter;
    }
    return packet;
}

QList<CommandPtr> Protocol::unwrap(const QString& data)
{
    QList<CommandPtr> result;
    const QStringList packets = data.split(QChar(0x0000));
    for (const QString& packet : packets) {
        if (packet.isEmpty())
            continue;
        const QStringList fields = packet.split(_delimiter);
        if (fields.size() < MIN_FIELD_COUNT)
            continue; // not a packet at all
        const qint64 part = fields.size() > PART_FIELD ? readPart(fields.at(PART_FIELD)) : 0;
        if (fields.size() < FIELD_COUNT) {
            Log::log(QStringLiteral("Protocol > unwrap > Packet skipped: ") + QString::number(fields.size())
                         + QStringLiteral(" fields, 7 needed")
                         + (part != 0 ? QStringLiteral("; part ") + QString::number(part)
                                            + QStringLiteral(" counts as delivered")
                                      : QString()),
                     PROTOCOL_WARNING);
            // Its number is used up all the same, or every later numbered packet would wait for it.
            if (part != 0) {
                result.append(partManupulator(nullptr, part));
                if (_partsOverflow)
                    break;
            }
            continue;
        }
        const bool numbered = part != 0;
        const bool encrypted = fields.at(3) != QLatin1String("0");

        CommandPtr command = buildCommand(fields, numbered, encrypted, part);
        if (!numbered) {
            if (command)
                result.append(command);
            continue;
        }
        result.append(partManupulator(command, part));
        if (_partsOverflow)
            break; // the connection starts afresh; nothing more of it is read
    }
    return result;
}

QList<CommandPtr> Protocol::skipDropped(const QString& start)
{
    // The six header fields, each with its delimiter, must lie in the start.
    const QStringList fields = start.split(_delimiter);
    if (fields.size() < FIELD_COUNT)
        return {};
    const qint64 part = readPart(fields.at(PART_FIELD));
    if (part == 0)
        return {};
    Log::log(QStringLiteral("Protocol > skipDropped > Part ") + QString::number(part)
                 + QStringLiteral(" was dropped by the link; it counts as delivered"),
             PROTOCOL_WARNING);
    return partManupulator(nullptr, part);
}

qint64 Protocol::readPart(const QString& field)
{
    bool ok = false;
    const qint64 part = field.trimmed().toLongLong(&ok);
    return ok ? part : 0;
}

CommandPtr Protocol::buildCommand(const QStringList& fields, bool numbered, bool encrypted, qint64 part)
{
    QString name;
    QVariantList params;
    if (!encrypted) {
        name = fields.at(6);
        params.reserve(fields.size() - FIELD_COUNT);
        for (qsizetype i = FIELD_COUNT; i < fields.size(); ++i)
            params.append(fields.at(i));
    } else {
        std::optional<QString> plain = decrypt(fields.at(6));
        if (!plain) {
            Log::log(QStringLiteral("Protocol > unwrap > Enciphered payload dropped (")
                         + (hasKey() ? QStringLiteral("it does not decipher") : QStringLiteral("no key is set"))
                         + QStringLiteral("), part ") + QString::number(part),
                     PROTOCOL_WARNING);
            return nullptr;
        }
        const QStringList pieces = plain->split(_delimiter);
        name = pieces.first();
        params.reserve(pieces.size() - 1);
        for (qsizetype i = 1; i < pieces.size(); ++i)
            params.append(pieces.at(i));
    }
    try {
        return CommandFactory::getCommand(name, std::move(params), numbered, encrypted);
    } catch (const std::exception& e) {
        Log::log(QStringLiteral("Protocol > unwrap > Command ") + name + QStringLiteral(" could not be built, part ")
                     + QString::number(part) + QStringLiteral(": ") + QString::fromUtf8(e.what()),
                 PROTOCOL_WARNING);
    } catch (...) {
        Log::log(QStringLiteral("Protocol > unwrap > Command ") + name + QStringLiteral(" could not be built, part ")
                     + QString::number(part),
                 PROTOCOL_WARNING);
    }
    return nullptr;
}

QList<CommandPtr> Protocol::partManupulator(CommandPtr command, qint64 partN)
{
    QList<CommandPtr> result;
    if (partN == _partReceive) {
        if (command)
            result.append(std::move(command));
        ++_partReceive;
        for (auto it = _partsArray.find(_partReceive); it != _partsArray.end() && it.key() == _partReceive;
             it = _partsArray.find(_partReceive)) {
            if (it.value())
                result.append(it.value());
            _partsArray.erase(it);
            ++_partReceive;
        }
    } else if (partN > _partReceive) {
        if (!_partsArray.contains(partN) && _partsArray.size() >= MAX_STORED_PARTS) {
            Log::log(QStringLiteral("Protocol > partManupulator > More than ") + QString::number(MAX_STORED_PARTS)
                         + QStringLiteral(" commands wait for part ") + QString::number(_partReceive)
                         + QStringLiteral("; they are dropped and the connection starts afresh"),
                     PROTOCOL_WARNING);
            _partsArray.clear();
            _partsOverflow = true;
            return result;
        }
        _partsArray.insert(partN, std::move(command));
    } else {
        Log::log(QStringLiteral("Protocol > partManupulator > Part ") + QString::number(partN)
                     + QStringLiteral(" was delivered already; dropped"),
                 PROTOCOL_WARNING);
    }
    return result;
}

std::optional<QString> Protocol::encrypt(const QString& text) const
{
    std::optional<QByteArray> cipher = des3Ecb(text.toUtf8(), _key, true);
    if (!cipher)
        return std::nullopt;
    return QString::fromLatin1(cipher->toBase64());
}

std::optional<QString> Protocol::decrypt(const QString& base64) const
{
    if (!hasKey())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> plain = des3Ecb(decoded.decoded, _key, false);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}
