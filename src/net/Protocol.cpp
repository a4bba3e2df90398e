/*
 * Turns commands into packet text and received text back into commands. On the way out, wrap()
 * builds the payload, enciphers it if the command asks for that, takes the next part number and
 * joins the fields. On the way in, unwrap() cuts the text into packets, unwrapPacket() splits and
 * checks one, buildCommand() makes its command and deliverPart() puts the numbered ones in order.
 * Part numbers count per connection, so reset() has to run before a new connection is used. A
 * packet with a readable part number but no usable command still goes to deliverPart(), as null,
 * so that later parts don't wait for it.
 */
#include "net/Protocol.h"

#include "net/SocketData.h"
#include "net/commands/CommandFactory.h"
#include "utils/log/Log.h"

#include <openssl/evp.h>

#include <memory>

namespace {
constexpr std::uint32_t PROTOCOL_LOG = LogCategory::INFO | LogCategory::NETWORK | LogCategory::DATA;
constexpr std::uint32_t PROTOCOL_WARNING = PROTOCOL_LOG | LogCategory::WARNING;

// Splits text at the delimiter, as QString::split keeping empty parts, without copying.
// (Fields are a few characters long: one plain scan beats a search call per field.)
template <class Out> void splitViews(QStringView text, QChar delimiter, Out& out)
{
    const char16_t d = delimiter.unicode();
    const QChar* begin = text.data();
    const qsizetype n = text.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (begin[i].unicode() == d) {
            out.append(QStringView(begin + from, i - from));
            from = i + 1;
        }
    }
    // The rest after the last delimiter is added even when it is empty, so out gets at least one
    // field. "a", U+0001, "b", U+0001 gives "a", "b" and "". The views point into text and are
    // valid only while its characters live.
    out.append(QStringView(begin + from, n - from));
}

// The Triple-DES (three keys, ECB) cipher, fetched once.
const EVP_CIPHER* des3Ecb()
{
    // A local static is initialised once, even with several threads calling. A failed fetch leaves
    // null for the rest of the run, and makeContext() then returns no context.
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE3-ECB", nullptr);
    return cipher;
}
} // namespace

void Protocol::CipherContextDeleter::operator()(EVP_CIPHER_CTX* ctx) const
{
    EVP_CIPHER_CTX_free(ctx);
}

Protocol::CipherContext Protocol::makeContext(const QByteArray& key, bool encrypt)
{
    // The length is checked here because OpenSSL gets a bare pointer below and reads 24 bytes from
    // it whatever the array holds.
    if (key.size() != KEY_LENGTH || !des3Ecb())
        return nullptr;
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return nullptr;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    if (EVP_CipherInit_ex(ctx.get(), des3Ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        return nullptr;
    // Padding fills the last 8-byte block and is added even to a full one: 13 bytes become 16, and
    // 16 become 24.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1); // PKCS#5
    return ctx;
}

// One run of a keyed context (the key schedule is kept; only the run state starts afresh).
bool Protocol::runCipher(EVP_CIPHER_CTX* ctx, const char* input, qsizetype size, QByteArray& out)
{
    // Null cipher and key with -1 for the direction keep what makeContext() set. Without this
    // call, a run would go on from the state its predecessor left.
    if (!ctx || EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, nullptr, -1) != 1)
        return false;
    // Room for the most that can be written: padding and a held-back block add less than 16 bytes
    // to the input. The true length is set at the end.
    out.resize(size + 16);
    int written = 0;
    int finalLength = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // Update writes the whole blocks and Final the last one. Enciphering 13 bytes gives 8 from
    // each, 16 in all. When deciphering, Final also checks the padding, so damaged text or a wrong
    // key usually fails here.
    if (EVP_CipherUpdate(ctx, o, &written, reinterpret_cast<const unsigned char*>(input), int(size)) != 1
        || EVP_CipherFinal_ex(ctx, o + written, &finalLength) != 1) {
        out.clear();
        return false;
    }
    out.resize(written + finalLength);
    return true;
}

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
    // The ASCII test makes 24 characters equal 24 UTF-8 bytes, the length makeContext() needs. An
    // empty text is the silent way to clear the key; another unfit text clears it too, but with a
    // warning.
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
    const QByteArray key = _defaultKeyString.value().value_or(QString()).toUtf8();
    // An unchanged key is skipped only if its context exists or its length rules one out. A
    // 24-byte key whose context could not be made is therefore tried again at the next reset().
    if (key == _key && (_encryptContext || key.size() != KEY_LENGTH))
        return; // the same key: its contexts serve on
    _key = key;
    // Both contexts are replaced together, so the two directions can't end up with different keys.
    // An unfit key makes both null, which runCipher() reports as failure.
    _encryptContext = makeContext(_key, true);
    _decryptContext = makeContext(_key, false);
}

void Protocol::reset()
{
    // The expected number starts at 1 and the sent one at 0, because wrap() raises its counter
    // before use while deliverPart() compares first.
    _partReceive = 1;
    _partSend = 0;
    _partsArray.clear();
    _partsOverflow = false;
    installKey();
}

bool Protocol::takePartsOverflow()
{
    // Reading clears the flag. Until it is taken or reset() runs, unwrapPacket() returns false for
    // every numbered packet, and unwrap() stops there.
    const bool was = _partsOverflow;
    _partsOverflow = false;
    return was;
}

QString Protocol::wrap(const Command& command)
{
    QString payload = SocketData::parseCommandToString(command);
    if (command.encypted) {
        // Enciphering comes before the part number is taken, so a failure here leaves no gap in
        // the outgoing numbers.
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
    // Numbering starts at 1, which leaves "0" free to mark an unnumbered command; unwrapPacket()
    // reads a 0 in the same way.
    if (command.sequent)
        part = QString::number(++_partSend);

    QString packet;
    packet.reserve(payload.size() + 32);
    for (const QString& field :
         {PROTOCOL_VERSION, _apiVersion, QStringLiteral("0"), command.encypted ? QStringLiteral("1") : QStringLiteral("0"),
          QString::number(Log::elapsed()), part, payload}) {
        // The delimiter follows the payload too, so a split of this text has one more, empty,
        // field at the end.
        packet += field;
        packet += _delimiter;
    }
    return packet;
}

QList<CommandPtr> Protocol::unwrap(const QString& data)
{
    QList<CommandPtr> result;
    const QStringView all(data);
    qsizetype from = 0;
    while (from < all.size()) {
        qsizetype end = all.indexOf(QChar(0x0000), from);
        // Text after the last zero byte counts as a packet of its own; it is not kept for the next
        // call.
        if (end < 0)
            end = all.size();
        const QStringView packet = all.sliced(from, end - from);
        from = end + 1;
        if (packet.isEmpty())
            continue;
        // Commands made due before the overflow are still returned.
        if (!unwrapPacket(packet, result))
            break; // the connection starts afresh; nothing more of it is read
    }
    return result;
}

bool Protocol::unwrapPacket(QStringView packet, QList<CommandPtr>& result)
{
    Fields fields;
    splitViews(packet, _delimiter, fields);
    if (fields.size() < MIN_FIELD_COUNT)
        return true; // not a packet at all
    // The part number is read before the field count is judged, since a packet of six fields
    // already has one. With four or five fields it counts as 0 and the packet is only logged.
    const qint64 part = fields.size() > PART_FIELD ? readPart(fields[PART_FIELD]) : 0;
    if (fields.size() < FIELD_COUNT) {
        Log::log(QStringLiteral("Protocol > unwrap > Packet skipped: ") + QString::number(fields.size())
                     + QStringLiteral(" fields, 7 needed")
                     + (part != 0
                            ? QStringLiteral("; part ") + QString::number(part) + QStringLiteral(" counts as delivered")
                            : QString()),
                 PROTOCOL_WARNING);
        // Its number is used up all the same, or every later numbered packet would wait for it.
        if (part != 0)
            deliverPart(nullptr, part, result);
        return !_partsOverflow;
    }
    const bool numbered = part != 0;
    // Anything but exactly "0" counts as enciphered, an empty field included.
    const bool encrypted = fields[3] != u"0";

    CommandPtr command = buildCommand(fields, numbered, encrypted, part);
    if (!numbered) {
        if (command)
            result.append(std::move(command));
        return true;
    }
    deliverPart(std::move(command), part, result);
    // Delivering this part may have overflowed the store; false then tells unwrap() to stop.
    return !_partsOverflow;
}

QList<CommandPtr> Protocol::skipDropped(const QString& start)
{
    // The six header fields, each with its delimiter, must lie in the start.
    Fields fields;
    splitViews(start, _delimiter, fields);
    // Seven fields mean that the delimiter after the part number was received, so the number is
    // whole. Without it, a start cut off inside 1234 could read as part 12 and advance the wrong
    // number.
    if (fields.size() < FIELD_COUNT)
        return {};
    const qint64 part = readPart(fields[PART_FIELD]);
    if (part == 0)
        return {};
    Log::log(QStringLiteral("Protocol > skipDropped > Part ") + QString::number(part)
                 + QStringLiteral(" was dropped by the link; it counts as delivered"),
             PROTOCOL_WARNING);
    return partManupulator(nullptr, part);
}

qint64 Protocol::readPart(QStringView field)
{
    field = field.trimmed();
    // Plain digits, as the server writes them, without a conversion buffer.
    if (!field.isEmpty() && field.size() <= 18) {
        // Up to 18 digits can't overflow a qint64, so the loop needs no check. Longer texts, signs
        // and other characters go to toLongLong() below.
        qint64 value = 0;
        bool digits = true;
        for (QChar c : field) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                digits = false;
                break;
            }
            value = value * 10 + (u - u'0');
        }
        if (digits)
            return value;
    }
    bool ok = false;
    const qint64 part = field.toLongLong(&ok);
    // An empty, unreadable or too large number becomes 0, so its packet passes as unnumbered. A
    // negative one is kept and deliverPart() drops it, being below the expected part.
    return ok ? part : 0;
}

CommandPtr Protocol::buildCommand(const Fields& fields, bool numbered, bool encrypted, qint64 part)
{
    QString name;
    QVariantList params;
    if (!encrypted) {
        name = fields[6].toString();
        params.reserve(fields.size() - FIELD_COUNT);
        for (qsizetype i = FIELD_COUNT; i < fields.size(); ++i)
            params.append(fields[i].toString());
    } else {
        // An enciphered payload is a single field holding both name and parameters; fields after
        // it are ignored.
        std::optional<QString> plain = decrypt(fields[6]);
        if (!plain) {
            Log::log(QStringLiteral("Protocol > unwrap > Enciphered payload dropped (")
                         + (hasKey() ? QStringLiteral("it does not decipher") : QStringLiteral("no key is set"))
                         + QStringLiteral("), part ") + QString::number(part),
                     PROTOCOL_WARNING);
            return nullptr;
        }
        Fields pieces;
        splitViews(*plain, _delimiter, pieces);
        // The first piece exists even for an empty text, as splitViews() adds at least one. The
        // pieces are views into plain, so toString() has to copy them before this block ends.
        name = pieces[0].toString();
        params.reserve(pieces.size() - 1);
        for (qsizetype i = 1; i < pieces.size(); ++i)
            params.append(pieces[i].toString());
    }
    // An exception must not leave here: the caller passes on the part number only after this
    // returns, and the parts behind it would wait for good. Null lets the number count.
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
    deliverPart(std::move(command), partN, result);
    return result;
}

void Protocol::deliverPart(CommandPtr command, qint64 partN, QList<CommandPtr>& result)
{
    if (partN == _partReceive) {
        if (command)
            result.append(std::move(command));
        ++_partReceive;
        // The arrival may have closed a gap, so the waiting parts that follow without a break come
        // out too. With 3 expected and 4, 5 and 7 stored, part 3 releases 3, 4 and 5; then 6 is
        // expected and 7 stays.
        for (auto it = _partsArray.find(_partReceive); it != _partsArray.end() && it.key() == _partReceive;
             it = _partsArray.find(_partReceive)) {
            // A stored null stands for a packet without a command: it gives nothing but still
            // moves the expected number on.
            if (it.value())
                result.append(it.value());
            _partsArray.erase(it);
            ++_partReceive;
        }
    } else if (partN > _partReceive) {
        // A part that is already waiting is replaced and takes no new room, so only a new number
        // can overflow the store.
        if (!_partsArray.contains(partN) && _partsArray.size() >= MAX_STORED_PARTS) {
            Log::log(QStringLiteral("Protocol > partManupulator > More than ") + QString::number(MAX_STORED_PARTS)
                         + QStringLiteral(" commands wait for part ") + QString::number(_partReceive)
                         + QStringLiteral("; they are dropped and the connection starts afresh"),
                     PROTOCOL_WARNING);
            // The expected number stays as it was, and the dropped parts can't be recovered here.
            // Order is restored only by reset() with a new connection.
            _partsArray.clear();
            _partsOverflow = true;
            return;
        }
        _partsArray.insert(partN, std::move(command));
    } else {
        Log::log(QStringLiteral("Protocol > partManupulator > Part ") + QString::number(partN)
                     + QStringLiteral(" was delivered already; dropped"),
                 PROTOCOL_WARNING);
    }
}

std::optional<QString> Protocol::encrypt(const QString& text) const
{
    const QByteArray bytes = text.toUtf8();
    QByteArray cipher;
    // Without a key the context is null and runCipher() fails, which gives nullopt.
    if (!runCipher(_encryptContext.get(), bytes.constData(), bytes.size(), cipher))
        return std::nullopt;
    return QString::fromLatin1(cipher.toBase64());
}

std::optional<QString> Protocol::decrypt(const QString& base64) const
{
    return decrypt(QStringView(base64));
}

std::optional<QString> Protocol::decrypt(QStringView base64) const
{
    if (!hasKey())
        return std::nullopt;
    // Decoded in place: one buffer for the Base64 text and its bytes.
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // A wrong character makes the decoding fail instead of being skipped. Empty bytes are refused
    // because padded cipher text has at least one block.
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    // The buffer is shared by all calls on this object, so two threads must not decipher through
    // it at once. The returned string is a copy and stays valid.
    if (!runCipher(_decryptContext.get(), decoded.decoded.constData(), decoded.decoded.size(), _plainBuffer))
        return std::nullopt;
    return QString::fromUtf8(_plainBuffer);
}
