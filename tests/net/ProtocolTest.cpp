/*
 * Checks, without a socket, how commands become delimited wire texts and how server texts become
 * commands again. Going out, wrap adds a header with the send time and the next part number;
 * coming in, unwrap splits the text, deciphers it where flagged, builds the commands and releases
 * numbered ones strictly in order. A Protocol keeps its two counters, the early parts and its key
 * from call to call, so the order of calls within a test matters. Packets that are dropped yield
 * no command, which is why the log is checked as well.
 */
#include "data/StartupSettings.h"
#include "net/Protocol.h"
#include "net/SocketData.h"
#include "net/commands/CommandFactory.h"
#include "support/LogCapture.h"
#include "support/OpensslCli.h"
#include "support/ScriptedGameServer.h"

#include <gtest/gtest.h>

namespace {
// Exactly 24 ASCII characters, the one form of key that Protocol accepts.
const QString KEY = QStringLiteral("TestKey-0123456789abcdef");
const QChar D(1);

// No delimiter is added at the end. A text that ends in one is written with an empty last piece:
// {"Ping", "", ""} gives the name and two delimiters.
QString fields(const QStringList& f)
{
    return f.join(D);
}

// A server packet text (no zero byte) with the given part, flag and payload pieces.
QString packet(const QString& part, const QStringList& payload, const QString& flag = "0")
{
    // The header takes six fields, so the payload starts at index 6. One payload piece makes the
    // seven fields that unwrap needs, and an empty list makes a packet that is too short.
    return fields(QStringList{"1.0", "1.0", "1", flag, "100", part} + payload);
}

QStringList names(const QList<CommandPtr>& commands)
{
    QStringList out;
    for (const auto& c : commands)
        out << c->name;
    return out;
}

// Stands for a command whose parameters cannot be converted. The error is raised while unwrap
// builds the command, and unwrap has to turn it into a skipped packet.
class Throwing : public Command
{
public:
    void setParams(Params p) override
    {
        Command::setParams(p);
        throw CommandBuildError("cannot convert");
    }
};
} // namespace

TEST(Protocol, WrapsTheTwoExamplePackets)
{
    LogCapture log;
    // The send time is read from this clock, so field 4 has a known value.
    log.now = 52310;
    Protocol protocol;
    // Seven numbered commands come first, so the next one gets part 8.
    for (int i = 0; i < 7; ++i)
        protocol.wrap(Command("GameLeave", QVariantList{"1"}));
    const QString draw = protocol.wrap(Command("GameDrawResponse", QVariantList{17, true}));
    EXPECT_EQ(draw, fields({"1.0", "1.0", "0", "0", "52310", "8", "GameDrawResponse", "17", "true", ""}));
    // The last argument makes the command unnumbered: it carries 0 and leaves the counter alone.
    // Without parameters the payload is the name and a delimiter, and wrap adds one more after any
    // payload.
    const QString ping = protocol.wrap(Command("Ping", std::nullopt, false));
    EXPECT_EQ(ping, fields({"1.0", "1.0", "0", "0", "52310", "0", "Ping", "", ""}));
    EXPECT_EQ(protocol.partSend(), 8); // "Ping" uses no number
    EXPECT_TRUE(log.contains("SocketData > parseCommandToString > command: Command{ GameDrawResponse( 17,true ), "
                             "[sequent:true, enrcipted:false] }"));
}

TEST(Protocol, PayloadText)
{
    struct Row
    {
        Command command;
        QString payload;
    };
    // A missing parameter list and an empty one give the same text, with a delimiter after the
    // name. With parameters there is none at the end, and an invalid QVariant is written as
    // "null".
    const Row rows[] = {
        {Command("Logout"), "Logout" + QString(D)},
        {Command("Logout", QVariantList{}), "Logout" + QString(D)},
        {Command("X", QVariantList{"a", 5, false, QVariant(), -3}), fields({"X", "a", "5", "false", "null", "-3"})},
        // The wire has no escaping: the delimiters are taken out of outgoing texts.
        {Command("ChatMessage", QVariantList{"1", QString("hi") + D + "there" + QChar(0) + "!"}),
         fields({"ChatMessage", "1", "hithere!"})},
    };
    LogCapture log;
    for (const Row& r : rows)
        EXPECT_EQ(SocketData::parseCommandToString(r.command), r.payload);
    // The log counts parameters from 0, so parameter 1 is the second one, the chat text.
    EXPECT_TRUE(log.contains("Control characters U+0000/U+0001 removed from parameter 1 of ChatMessage"));
}

TEST(Protocol, NumberingRestartsWithReset)
{
    Protocol protocol;
    protocol.wrap(Command("A"));
    protocol.wrap(Command("B"));
    // The two counters read differently: partSend is the last number used and starts at 0, while
    // partReceive is the next number expected and starts at 1.
    EXPECT_EQ(protocol.partSend(), 2);
    protocol.unwrap(packet("1", {"X"}));
    EXPECT_EQ(protocol.partReceive(), 2);
    // Part 2 is expected, so part 5 is put in the store, which gives reset something to clear.
    protocol.unwrap(packet("5", {"Y"}));
    EXPECT_EQ(protocol.storedParts(), 1);
    protocol.reset();
    EXPECT_EQ(protocol.partSend(), 0);
    EXPECT_EQ(protocol.partReceive(), 1);
    EXPECT_EQ(protocol.storedParts(), 0);
    // The number is looked for together with the name behind it, because a lone "1" between
    // delimiters could be another field. Without the reset it would be 3.
    EXPECT_TRUE(protocol.wrap(Command("C")).contains(D + QString("1") + D + "C"));
}

TEST(Protocol, UnwrapsFieldsAndFlags)
{
    Protocol protocol(KEY);
    struct Row
    {
        QString text;
        QString name;
        QVariantList params;
        bool sequent;
        bool encypted;
    };
    const QString cipher = *protocol.encrypt(fields({"Error", "7", "2", "boom"}));
    // One Protocol serves all rows. This works because every row but the last is unnumbered, and
    // the last carries part 1, which a fresh Protocol expects.
    const Row rows[] = {
        // Plain; the trailing delimiter gives one more, empty, parameter.
        {packet("0", {"Pong", ""}), "Pong", {""}, false, false},
        {packet("0", {"Info", "a", "b"}), "Info", {"a", "b"}, false, false},
        // A part field made of letters or blank reads as unnumbered.
        {packet("abc", {"Info"}), "Info", {}, false, false},
        {packet("", {"Info"}), "Info", {}, false, false},
        // Only "0" marks a plain payload.
        {packet("0", {cipher, ""}, "1"), "Error", {"7", "2", "boom"}, false, true},
        {packet("0", {cipher, "ignored"}, ""), "Error", {"7", "2", "boom"}, false, true},
        {packet("0", {cipher}, "00"), "Error", {"7", "2", "boom"}, false, true},
        {packet("0", {cipher}, "false"), "Error", {"7", "2", "boom"}, false, true},
        {packet("1", {"First"}), "First", {}, true, false},
    };
    for (const Row& r : rows) {
        const auto out = protocol.unwrap(r.text);
        ASSERT_EQ(out.size(), 1) << r.text.toStdString();
        EXPECT_EQ(out[0]->name, r.name);
        // An incoming command has a parameter list even when the packet holds none, so it can be
        // dereferenced for "Info" without parameters too.
        EXPECT_EQ(*out[0]->params(), r.params) << r.name.toStdString();
        EXPECT_EQ(out[0]->sequent, r.sequent) << r.name.toStdString();
        EXPECT_EQ(out[0]->encypted, r.encypted) << r.name.toStdString();
    }
}

TEST(Protocol, SkipsShortAndEmptyPackets)
{
    struct Row
    {
        const char* what;
        QString text;
        int logLines;
        qint64 partReceiveAfter;
    };
    // Up to three fields are dropped silently, and four to six are logged. With six the part
    // number is readable: part 1 is the expected one and moves the counter to 2, while part 2 is
    // early and leaves it at 1.
    const Row rows[] = {
        {"empty", "", 0, 1},
        {"two fields", fields({"1.0", "1.0"}), 0, 1},
        {"three fields", fields({"1.0", "1.0", "1"}), 0, 1},
        {"four fields", fields({"1.0", "1.0", "1", "0"}), 1, 1},
        {"five fields", fields({"1.0", "1.0", "1", "0", "5"}), 1, 1},
        {"six fields, unnumbered", fields({"1.0", "1.0", "1", "0", "5", "0"}), 1, 1},
        {"six fields, part 1", fields({"1.0", "1.0", "1", "0", "5", "1"}), 1, 2},
        {"six fields, part 2", fields({"1.0", "1.0", "1", "0", "5", "2"}), 1, 1},
    };
    for (const Row& r : rows) {
        LogCapture log;
        // A new Protocol for each row keeps the counter of one row out of the next.
        Protocol protocol;
        EXPECT_TRUE(protocol.unwrap(r.text).isEmpty()) << r.what;
        EXPECT_EQ(log.count("Protocol > unwrap > Packet skipped"), r.logLines) << r.what;
        EXPECT_EQ(protocol.partReceive(), r.partReceiveAfter) << r.what;
    }
    // Two packets in one text (the debug replay), empty pieces between them ignored.
    Protocol protocol;
    const auto out = protocol.unwrap(packet("0", {"A"}) + QChar(0) + QChar(0) + packet("0", {"B"}) + QChar(0));
    EXPECT_EQ(names(out), (QStringList{"A", "B"}));
}

TEST(Protocol, AShortNumberedPacketDoesNotStallTheOnesBehindIt)
{
    LogCapture log;
    Protocol protocol;
    EXPECT_TRUE(protocol.unwrap(packet("3", {"Three"})).isEmpty());
    // Only part 1 comes out, since part 2 is still missing and part 3 has to go on waiting behind
    // it.
    EXPECT_TRUE(protocol.unwrap(packet("1", {"One"})).size() == 1);
    // Part 2 arrives without its payload field: the waiting part 3 comes out with it.
    EXPECT_EQ(names(protocol.unwrap(fields({"1.0", "1.0", "1", "0", "5", "2"}))), QStringList{"Three"});
    EXPECT_TRUE(log.contains("Protocol > unwrap > Packet skipped: 6 fields, 7 needed; part 2 counts as delivered"));
    // Parts 2 and 3 are both settled by now, so part 4 is the expected one and passes straight
    // through.
    EXPECT_EQ(names(protocol.unwrap(packet("4", {"Four"}))), QStringList{"Four"});
    // Its number comes again whole later: delivered already, not delivered twice.
    EXPECT_TRUE(protocol.unwrap(packet("2", {"Two"})).isEmpty());
}

TEST(Protocol, DeliversNumberedPartsInOrder)
{
    Protocol protocol;
    // Part 1 is expected first, so this and the next packet are stored and yield nothing yet.
    EXPECT_TRUE(protocol.unwrap(packet("2", {"Two"})).isEmpty());
    EXPECT_TRUE(protocol.unwrap(packet("3", {"Three"})).isEmpty());
    // Unnumbered commands pass while numbered ones wait.
    EXPECT_EQ(names(protocol.unwrap(packet("0", {"Ping"}))), QStringList{"Ping"});
    // A later copy of a waiting part replaces it.
    EXPECT_TRUE(protocol.unwrap(packet("3", {"Three2"})).isEmpty());
    // Part 1 releases the whole unbroken run behind it, and part 3 appears in its later version.
    EXPECT_EQ(names(protocol.unwrap(packet("1", {"One"}))), (QStringList{"One", "Two", "Three2"}));
    EXPECT_EQ(protocol.partReceive(), 4);
    EXPECT_EQ(protocol.storedParts(), 0);
    // A number already delivered is not delivered again.
    LogCapture log;
    EXPECT_TRUE(protocol.unwrap(packet("2", {"Again"})).isEmpty());
    EXPECT_TRUE(log.contains("Part 2 was delivered already"));
    // The repeated part 2 has not moved the counter, so part 4 is still the next one.
    EXPECT_EQ(names(protocol.unwrap(packet("4", {"Four"}))), QStringList{"Four"});
}

TEST(Protocol, APacketThatCannotBeBuiltCountsAsDelivered)
{
    // The registration is shared by the whole process. The previous builder is kept so that the
    // last line can put it back for the tests that follow.
    const CommandFactory::Builder previous = CommandFactory::registerClass<Throwing>("Broken");
    LogCapture log;
    Protocol protocol(KEY);
    // Parts 2 to 4 are held back until part 1 has been dealt with, so both kinds of failure fall
    // into a single release.
    EXPECT_TRUE(protocol.unwrap(packet("2", {"Two"})).isEmpty());
    EXPECT_TRUE(protocol.unwrap(packet("3", {"Broken", "x"})).isEmpty());
    EXPECT_TRUE(protocol.unwrap(packet("4", {"Four"})).isEmpty());
    // Part 1 does not decipher: the commands behind it still come out, the broken 3 is skipped.
    EXPECT_EQ(names(protocol.unwrap(packet("1", {"bm90IGEgY2lwaGVy"}, "1"))), (QStringList{"Two", "Four"}));
    // The undeciphered part 1 and the broken part 3 count like the two delivered ones, so after
    // four parts 5 is expected.
    EXPECT_EQ(protocol.partReceive(), 5);
    EXPECT_TRUE(log.contains("Protocol > unwrap > Command Broken could not be built, part 3: cannot convert"));
    EXPECT_TRUE(log.contains("Protocol > unwrap > Enciphered payload dropped (it does not decipher), part 1"));
    // Unnumbered failures simply yield nothing.
    EXPECT_TRUE(protocol.unwrap(packet("0", {"Broken"})).isEmpty());
    EXPECT_EQ(names(protocol.unwrap(packet("5", {"Five"}))), QStringList{"Five"});
    // A failed EXPECT does not leave the test, so this line is reached even when a check above has
    // failed.
    CommandFactory::registerClass("Broken", previous);
}

TEST(Protocol, StoreOfEarlyPartsIsBounded)
{
    LogCapture log;
    Protocol protocol;
    // Numbers from 2 upwards fill the store exactly to its limit. Part 1 never comes, so none of
    // them can leave it.
    for (int n = 2; n < 2 + Protocol::MAX_STORED_PARTS; ++n)
        protocol.unwrap(packet(QString::number(n), {"Early"}));
    EXPECT_EQ(protocol.storedParts(), Protocol::MAX_STORED_PARTS);
    EXPECT_FALSE(protocol.takePartsOverflow());
    // Replacing a waiting part is fine; one more part is not.
    protocol.unwrap(packet("2", {"Again"}));
    EXPECT_FALSE(protocol.takePartsOverflow());
    // The second packet is unnumbered and would normally come out at once. That it does not shows
    // that an overflow also ends the reading of the rest of the text.
    const QString more = packet("100000", {"More"}) + QChar(0) + packet("0", {"NotRead"});
    EXPECT_TRUE(protocol.unwrap(more).isEmpty());
    // Asking clears the flag, so one overflow is reported once and the second call gives false.
    EXPECT_TRUE(protocol.takePartsOverflow());
    EXPECT_FALSE(protocol.takePartsOverflow());
    EXPECT_EQ(protocol.storedParts(), 0);
    EXPECT_TRUE(log.contains("the connection starts afresh"));
}

TEST(Protocol, CipherRoundTripAndWrongInput)
{
    Protocol protocol(KEY);
    // The samples cover an empty text, one with a delimiter and one with characters of two and
    // three bytes in UTF-8.
    for (const QString& text : {QString(),
                                QStringLiteral("Error\x01"
                                               "7"),
                                QStringLiteral("\u00e9\u4e2d ascii 12345678")}) {
        const auto cipher = protocol.encrypt(text);
        ASSERT_TRUE(cipher.has_value());
        // Base64 text comes in groups of four. Even the empty text has a cipher text: one padding
        // block of 8 bytes, which makes 12 characters.
        EXPECT_EQ(cipher->size() % 4, 0);
        EXPECT_EQ(protocol.decrypt(*cipher), text);
    }
    // Known answer: the eight bytes "ABCDEFGH" plus one block of padding.
    EXPECT_EQ(protocol.encrypt("ABCDEFGH")->size(), 24);
    // "QUJD" is proper base64, but its four characters hold only three bytes, which is not a whole
    // cipher block of eight.
    for (const QString& bad : {QStringLiteral("not base64 !"), QStringLiteral("QUJD"), QString(), QStringLiteral("\u00e9")})
        EXPECT_FALSE(protocol.decrypt(bad).has_value()) << bad.toStdString();
}

TEST(Protocol, ACipherContextServesPacketAfterPacketAndFollowsTheKey)
{
    const QString otherKey = QStringLiteral("Other-Key-0123456789abcd");
    Protocol protocol(KEY);
    const QString text = QStringLiteral("GamePieceMoved\x01"
                                        "17\x01"
                                        "0\x01"
                                        "1");
    const QString cipher = *protocol.encrypt(text);
    const QString foreign = *Protocol(otherKey).encrypt(text);
    // Failures of every kind in between leave the next run untouched.
    const QString failures[] = {foreign, cipher.left(cipher.size() - 4) + "AAA=", QStringLiteral("QUJD"), QString()};
    // The 21 bytes of text are padded to 24, which is 32 base64 characters. Replacing the last
    // four with "AAA=" leaves 23 bytes, so the last block is incomplete.
    for (const QString& bad : failures) {
        const auto out = protocol.decrypt(bad);
        // Deciphering with the wrong key can by chance end in valid padding. Either no result or a
        // different text is therefore accepted.
        EXPECT_TRUE(!out || *out != text) << bad.toStdString();
        EXPECT_EQ(protocol.decrypt(cipher), text) << bad.toStdString();
        // The same text and key give the same cipher text each time, so any state left over from
        // the failed run would show here.
        EXPECT_EQ(protocol.encrypt(text), cipher) << bad.toStdString();
    }
    // A new key takes effect at once, in both directions; reset keeps it.
    protocol.setDefaultKeyString(otherKey);
    EXPECT_EQ(protocol.encrypt(text), foreign);
    EXPECT_EQ(protocol.decrypt(foreign), text);
    // An empty optional and a wrong text both differ from the expected value, so either outcome
    // passes.
    EXPECT_NE(protocol.decrypt(cipher), std::optional<QString>(text));
    protocol.reset();
    EXPECT_EQ(protocol.decrypt(foreign), text);
}

TEST(Protocol, WithoutAKeyEncipheredPacketsAreDropped)
{
    Protocol keyed(KEY);
    // The cipher text is valid for a real key, so it is the missing key and not a bad payload that
    // gets the packets dropped.
    const QString cipher = *keyed.encrypt("Info");
    LogCapture log;
    // The last key has 24 characters, but one of them is not ASCII, so the right length alone is
    // not enough.
    for (const QString& key : {QString(), QStringLiteral("short"), QStringLiteral("TestKey-0123456789abcdeé")}) {
        Protocol protocol(key);
        EXPECT_FALSE(protocol.hasKey());
        EXPECT_TRUE(protocol.unwrap(packet("0", {cipher}, "1")).isEmpty());
        // Enciphering is refused too, and uses up no part number.
        EXPECT_TRUE(protocol.wrap(Command("Secret", QVariantList{"x"}, true, true)).isEmpty());
        // A number used up by a refused command would leave a gap in the numbering.
        EXPECT_EQ(protocol.partSend(), 0);
    }
    EXPECT_TRUE(log.contains("Enciphered payload dropped (no key is set)"));
    EXPECT_TRUE(log.contains("The key must be 24 ASCII characters"));
    EXPECT_FALSE(log.contains(KEY));
}

TEST(Protocol, KeyNeverReachesTheLog)
{
    LogCapture log;
    Protocol protocol(KEY);
    {
        Protocol another(KEY); // a second holder of the same key going away changes nothing
    }
    // The key is logged on purpose. It must stay masked as long as one Protocol holding it is
    // alive, even though another holder has just gone.
    Log::log("key is " + KEY, LogCategory::INFO);
    EXPECT_FALSE(log.contains(KEY));
}

TEST(Protocol, KeyStaysMaskedWhenTheSettingsLetGoOfIt)
{
    // The settings record and the protocol hold the same key text; the settings going away
    // must not lift the mask while the protocol still holds the key.
    LogCapture log;
    Protocol protocol(KEY);
    {
        // The record lives only to the end of this block, so the line logged afterwards depends on
        // the Protocol alone to keep the mask.
        auto settings = StartupSettings::create();
        settings->setProtocolKey(KEY);
    }
    Log::log("key is " + KEY, LogCategory::INFO);
    EXPECT_FALSE(log.contains(KEY));
}

TEST(Protocol, InteroperatesWithTheOpensslCommandLine)
{
    const QString plain = fields({"Error", "7", "2", "Server \u00e9rror"});
    const std::optional<QString> fromCli = opensslDes3Encrypt(plain.toUtf8(), KEY);
    ASSERT_TRUE(fromCli.has_value()) << "openssl enc failed";
    Protocol protocol(KEY);
    // The texts can be compared directly because enciphering has no random part. This also fixes
    // the base64 form, which has no line breaks.
    EXPECT_EQ(protocol.encrypt(plain), *fromCli);

    // A server packet made with the command line decodes into its command.
    const auto out = protocol.unwrap(packet("0", {*fromCli, ""}, "1"));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0]->name, "Error");
    // The accented letter comes back whole only if the deciphered bytes are read as UTF-8.
    EXPECT_EQ(*out[0]->params(), (QVariantList{"7", "2", QString("Server \u00e9rror")}));

    // And the command line reads what the client enciphers.
    const std::optional<QByteArray> back = opensslDes3Decrypt(*protocol.encrypt(plain), KEY);
    ASSERT_TRUE(back.has_value()) << "openssl enc -d failed";
    EXPECT_EQ(QString::fromUtf8(*back), plain);
}
