// The server link end to end over TCP on the loopback interface, against the scripted server.
#include "events/CommandEvent.h"
#include "events/SocketConnectionEvent.h"
#include "net/CommandProxy.h"
#include "net/commands/OutgoingCommand.h"
#include "support/Bytes.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "support/OpensslCli.h"
#include "support/ScriptedGameServer.h"

#include <gtest/gtest.h>

namespace {
// SetUp gives this key to both ends. It is 24 characters long, all ASCII, because Protocol takes
// no other kind of key.
const QString KEY = QStringLiteral("Loopback-Key-24-chars-ok");
// U+0001 ends every field on the wire.
const QChar D(1);

// The wire bytes of a client packet with its send time replaced by "T".
QByteArray withoutTime(const ScriptedGameServer::ClientPacket& p)
{
    // A packet that ends in a delimiter splits into one more, empty, piece, and join puts that
    // last delimiter back. The result therefore differs from the input in field 4 alone.
    QStringList f = p.text.split(D);
    // A packet with fewer than five fields comes back unchanged, so the comparison in the test
    // fails with its text instead of indexing past the end.
    if (f.size() > 4)
        f[4] = "T";
    return f.join(D).toUtf8();
}

// Each test starts with an open connection and fresh numbering in both directions. Members are
// destroyed in reverse order, so the proxy goes before the server it is connected to.
struct Loopback : ::testing::Test
{
    ScriptedGameServer server;
    CommandProxy proxy;
    QStringList heard; // "name(params)" of every command raised, in order

    void SetUp() override
    {
        // A failed ASSERT here also keeps the test body from running. The server must be started
        // before its port is read, and both ends get the key before any packet can travel.
        ASSERT_TRUE(server.start());
        server.setKey(KEY);
        proxy.setProtocolKey(KEY);
        proxy.connect(server.host(), server.port());
        // The server accepting the connection and the client noticing that it is open are separate
        // moments. Tests send in both directions straight away, so both are waited for.
        ASSERT_TRUE(server.waitForClient());
        ASSERT_TRUE(spinUntil([&] { return proxy.socketConnection().connected(); }));
    }
    // Commands raised before this call are not recorded, so a test calls it before the server
    // sends the packets it wants to see.
    void hear(const QString& name)
    {
        proxy.on<CommandEvent>(name, [this](CommandEvent& e) {
            QStringList params;
            for (qsizetype i = 0; i < e.command->paramCount(); ++i)
                params << e.command->paramText(i);
            // A trailing delimiter on a server packet shows up here as an empty last parameter:
            // "Move" with "a" is recorded as "Move(a,)".
            heard << e.command->name + "(" + params.join(",") + ")";
        });
    }
};
} // namespace

TEST_F(Loopback, ClientBytesOfTheTwoExamplePackets)
{
    // These use up part numbers 1 to 7, which is why the draw response below carries 8.
    for (int i = 0; i < 7; ++i)
        proxy.send(Command(OutgoingCommand::GAME_LEAVE, QVariantList{"1"}));
    proxy.send(Command(OutgoingCommand::GAME_DRAW_RESPONSE, QVariantList{17, true}));
    proxy.setPingInterval(30);
    // The ping goes out last but is awaited first. The draw response is in by then, so the second
    // wait relies on waitForPacket also finding packets that arrived earlier.
    const auto ping = server.waitForPacket("Ping");
    ASSERT_TRUE(ping.has_value());
    const auto draw = server.waitForPacket("GameDrawResponse");
    ASSERT_TRUE(draw.has_value());
    // The literals are broken after each \x01 because a hex escape swallows every hex digit that
    // follows: "\x018" would be read as one escape, not as the delimiter and an 8.
    EXPECT_EQ(withoutTime(*draw), QByteArray("1.0\x01"
                                             "1.0\x01"
                                             "0\x01"
                                             "0\x01"
                                             "T\x01"
                                             "8\x01"
                                             "GameDrawResponse\x01"
                                             "17\x01"
                                             "true\x01"));
    // A ping carries part 0, as it takes no number. It has no parameters, so its name is followed
    // by two delimiters.
    EXPECT_EQ(withoutTime(*ping), QByteArray("1.0\x01"
                                             "1.0\x01"
                                             "0\x01"
                                             "0\x01"
                                             "T\x01"
                                             "0\x01"
                                             "Ping\x01\x01"));
    bool ok = false;
    // toLongLong gives 0 for text that is not a number, which would pass this check; the flag
    // tested next rules that out.
    EXPECT_GE(draw->fields.value(4).toLongLong(&ok), 0);
    EXPECT_TRUE(ok);
    // Each packet is followed by exactly one zero byte on the wire.
    EXPECT_TRUE(server.receivedBytes().contains(draw->bytes + QByteArray(1, '\0')));
}

TEST_F(Loopback, NumberedPartsComeOutInOrderWhateverTheWrites)
{
    hear("Move");
    // Parts 2 and 3 arrive while part 1 is still expected, so they have to wait in the store.
    server.send("Move", {"b"}, 2);
    server.send("Move", {"c"}, 3);
    // Without time for the packets to arrive, the empty list would prove nothing.
    spinFor(30);
    EXPECT_TRUE(heard.isEmpty());
    server.send("Move", {"a"}, 1);
    ASSERT_TRUE(spinUntil([&] { return heard.size() == 3; }));
    // Part 1 releases all three at once, sorted by number and not by arrival.
    EXPECT_EQ(heard, (QStringList{"Move(a,)", "Move(b,)", "Move(c,)"}));

    // One packet split across writes (inside a multi-byte character), and three in one write.
    heard.clear();
    const QByteArray split = ScriptedGameServer::makePacket("Move", {"\u00e9t\u00e9"}, 4);
    // The character takes two bytes in UTF-8, C3 A9. One past the start of the match lies between
    // them, so decoding each read on its own would spoil the text.
    const int inside = split.indexOf("\xc3\xa9") + 1;
    // Three cuts give four writes: after five bytes, inside the character, and before the last
    // byte.
    server.sendSplit(split, {5, inside, int(split.size()) - 1});
    server.sendConcatenated({ScriptedGameServer::makePacket("Move", {"e"}, 5),
                             ScriptedGameServer::makePacket("Move", {"f"}, 6),
                             ScriptedGameServer::makePacket("Move", {"g"}, 7)});
    // The list was cleared but the numbering was not, so these are parts 4 to 7 of the same
    // connection.
    ASSERT_TRUE(spinUntil([&] { return heard.size() == 4; }));
    EXPECT_EQ(heard, (QStringList{"Move(\u00e9t\u00e9,)", "Move(e,)", "Move(f,)", "Move(g,)"}));
}

TEST_F(Loopback, EncipheredPacketFromTheOpensslCommandLine)
{
    hear("Error");
    // The cipher text is made outside the client's own code, so an error shared by its encrypt and
    // decrypt cannot hide here.
    const std::optional<QString> cipher = opensslDes3Encrypt(QString("Error\x01"
                                                                     "7\x01"
                                                                     "2\x01"
                                                                     "Out of order")
                                                                 .toUtf8(),
                                                             KEY);
    ASSERT_TRUE(cipher.has_value());
    // The fourth field, "1", marks the payload as enciphered and the sixth is the part number. The
    // closing zero is appended as a char, since a zero inside the literal would end the text
    // there.
    const QByteArray bytes = QString("1.0\x01"
                                     "1.0\x01"
                                     "1\x01"
                                     "1\x01"
                                     "99\x01"
                                     "1\x01"
                                     + *cipher + "\x01")
                                 .toUtf8()
                             + '\0';
    server.sendRaw(bytes);
    server.sendEnciphered("Error", {"8", "3", "second"}, 2);
    ASSERT_TRUE(spinUntil([&] { return heard.size() == 2; }));
    // There is no empty last parameter here: the parameters come from the deciphered text, and the
    // delimiter after the cipher text adds nothing to them.
    EXPECT_EQ(heard, (QStringList{"Error(7,2,Out of order)", "Error(8,3,second)"}));
}

TEST_F(Loopback, PingAfterSilenceAndPongAtOnce)
{
    // The interval is set before the server's ping, so one connection shows both the answer to a
    // ping and the client's own ping after silence.
    proxy.setPingInterval(40);
    server.send("Ping");
    const auto pong = server.waitForPacket("Pong");
    ASSERT_TRUE(pong.has_value());
    // Both the parsed number and the raw field are checked, so the client must have written a
    // literal "0".
    EXPECT_EQ(pong->part, 0);
    EXPECT_EQ(pong->field(5), "0");
    const auto ping = server.waitForPacket("Ping");
    ASSERT_TRUE(ping.has_value());
    EXPECT_EQ(ping->field(5), "0");
    EXPECT_TRUE(ping->wellFormed);
}

TEST_F(Loopback, ReconnectAfterTheServerDropsNumbersFromOne)
{
    QList<int> attemptsSeen;
    proxy.socketConnection().addEventListener(SocketConnectionEvent::AUTO_RECONNECT, [&](Event&) {
        attemptsSeen << proxy.socketConnection().autoReconnectAttempts();
    });
    // The first connection is open already, so this runs for the reconnect only. Sending from
    // inside the listener makes the login the first packet of the new connection.
    proxy.socketConnection().addEventListener(SocketConnectionEvent::CONNECTED,
                                              [&](Event&) { proxy.send(Command(OutgoingCommand::LOGIN_ANONYMOUS)); });
    // These take outgoing numbers 1 and 2. If the count went on after the drop, the login would
    // carry 3 instead of 1.
    proxy.send(Command(OutgoingCommand::GAME_LEAVE, QVariantList{"1"}));
    proxy.send(Command(OutgoingCommand::GAME_LEAVE, QVariantList{"2"}));
    hear("Move");
    // This moves the expected incoming part to 2. Without a restart, the second part 1 further
    // down would be discarded as already delivered.
    server.send("Move", {"x"}, 1);
    ASSERT_TRUE(server.waitForPackets(2));
    ASSERT_TRUE(spinUntil([&] { return heard.size() == 1; }));

    server.dropClient();
    ASSERT_TRUE(server.waitForConnections(2));
    const auto login = server.waitForPacket("LoginAnonymous");
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->connection, 2);
    EXPECT_EQ(login->part, 1);
    // The server is still listening, so the first attempt succeeds and a single count is seen.
    EXPECT_EQ(attemptsSeen, QList<int>{1});
    ASSERT_TRUE(spinUntil([&] { return proxy.socketConnection().connected(); }));
    EXPECT_EQ(proxy.socketConnection().autoReconnectAttempts(), 0);
    // The incoming numbering restarted too.
    server.send("Move", {"y"}, 1);
    ASSERT_TRUE(spinUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard.last(), "Move(y,)");
}

TEST(LoopbackReconnect, UnreachableServerIsRetriedThenBackedOff)
{
    ScriptedGameServer server;
    ASSERT_TRUE(server.start());
    // Starting and stopping the server yields a port on which nothing listens any more; it is kept
    // so that the server can return to it later.
    const quint16 port = server.port();
    server.stop();

    CommandProxy proxy;
    SocketConnection& socket = proxy.socketConnection();
    socket.setReconnectBackoff(10, 20);
    QStringList events;
    // The listeners run long after this loop has ended, so they ask the event for its type; a
    // reference to the loop variable would dangle by then.
    for (const QString& type : {SocketConnectionEvent::CONNECTING, SocketConnectionEvent::CONNECTED,
                                SocketConnectionEvent::DISCONNECTED, SocketConnectionEvent::AUTO_RECONNECT})
        socket.addEventListener(type, [&](Event& e) {
            events << (e.type() == SocketConnectionEvent::AUTO_RECONNECT
                           ? "auto" + QString::number(socket.autoReconnectAttempts())
                           : e.type());
        });
    proxy.connect(server.host(), port);
    ASSERT_TRUE(spinUntil([&] { return events.contains("auto7"); }));
    // One report per failed attempt: every "disconnected" is followed by the next count.
    const QStringList expectedStart{"connecting", "disconnected", "auto1", "connecting", "disconnected", "auto2",
                                    "connecting", "disconnected", "auto3", "connecting", "disconnected", "auto4",
                                    "connecting", "disconnected", "auto5", "connecting", "disconnected", "auto6",
                                    "connecting", "disconnected", "auto7"};
    // Seven failed attempts of three events each make 21 entries. Only that many are compared, as
    // further events may already have followed.
    EXPECT_EQ(events.mid(0, expectedStart.size()), expectedStart);

    // The server comes back: the next attempt opens and the count starts again.
    ASSERT_TRUE(server.start(port));
    // The proxy keeps trying the address it was first given, so the server has to come back on the
    // same port.
    ASSERT_TRUE(spinUntil([&] { return socket.connected(); }));
    EXPECT_EQ(socket.autoReconnectAttempts(), 0);
    EXPECT_EQ(events.last(), "connected");
}

TEST_F(Loopback, MalformedPacketsDoNotHoldBackTheGoodOnes)
{
    hear("Move");
    server.sendNumbered("Move", {"1"});
    server.takePart();
    // This packet claims part 2 but its payload cannot be deciphered. The number must still count
    // as delivered, or part 3 would wait for it and the test would time out.
    server.sendRaw(bytesOf("1.0\x01"
                           "1.0\x01"
                           "1\x01"
                           "1\x01"
                           "5\x01"
                           "2\x01"
                           "%%%not-base64%%%\x01"
                           "\0"));
    // This is a single field and the next packet has four, starting with bytes that are not valid
    // UTF-8. Both are too short to hold a part number, so they leave the numbering alone.
    server.sendRaw(bytesOf("garbage\0"));
    server.sendRaw(bytesOf("\xff\xfe\x01\x01\x01\0"));
    server.send("Move", {"3"}, 3);
    ASSERT_TRUE(spinUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (QStringList{"Move(1,)", "Move(3,)"}));
    EXPECT_TRUE(proxy.socketConnection().connected());
}

TEST_F(Loopback, NoSecretInAnyLogLineDuringALogin)
{
    LogCapture log;
    const QString password = "correct-horse-battery";
    const QString loginKey = "0123456789ABCDEFloginkey";
    const QString gamePassword = "game-pass-77";
    proxy.send(Command(OutgoingCommand::LOGIN_USER_PASS, QVariantList{"ann", password}));
    proxy.send(Command(OutgoingCommand::LOGIN_TOKEN, QVariantList{1, loginKey}));
    // The old password contains the new one, so the search for the password below finds either of
    // them.
    proxy.send(Command(OutgoingCommand::USER_REGISTER, QVariantList{"a@b.c", password, password + "old", "Ann", "ann"}));
    proxy.send(Command(OutgoingCommand::NEW_GAME_JOIN, QVariantList{"5", gamePassword}));
    ASSERT_TRUE(server.waitForPackets(4));
    // The packets go out whole.
    EXPECT_EQ(server.packets()[0].params, (QStringList{"ann", password}));
    EXPECT_EQ(server.packets()[1].params, (QStringList{"1", loginKey}));

    hear("NewGameCreated");
    hear("NewGameList");
    // The game password comes in three ways: as a plain parameter, as an attribute inside XML, and
    // within an enciphered payload that is readable only after deciphering.
    server.send("NewGameCreated", {"5", "3", "g", "60000", "800", "1200", gamePassword}, 1);
    server.send("NewGameList", {"<games><game id=\"5\" password=\"" + gamePassword + "\"/></games>"}, 2);
    server.sendEnciphered("NewGameCreated", {"6", "3", "h", "60000", "800", "1200", gamePassword}, 3);
    ASSERT_TRUE(spinUntil([&] { return heard.size() == 3; }));

    // With nothing captured, the loop below would pass without checking anything.
    ASSERT_FALSE(log.lines.isEmpty());
    for (const QString& line : log.lines) {
        for (const QString& secret : {password, loginKey, gamePassword, KEY})
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
    EXPECT_FALSE(proxy.debugExportText().contains(gamePassword));
}

// Listeners of "disconnected" see the link as down, whether the server closed the connection
// or stopped altogether.
TEST_F(Loopback, ConnectedIsFalseWhileDisconnectedIsRaised)
{
    // The order matters: after a dropped client the proxy reconnects to the running server, while
    // after a stop there would be no connection left for another pass.
    for (bool stopServer : {false, true}) {
        SCOPED_TRACE(stopServer ? "server stopped" : "client dropped");
        QList<bool> seen;
        // The listener writes to seen, which lives for one pass only. Its handle is declared after
        // seen and is therefore destroyed first.
        auto listener = proxy.socketConnection().listen(SocketConnectionEvent::DISCONNECTED,
                                                        [&](Event&) { seen << proxy.socketConnection().connected(); });
        if (stopServer)
            server.stop();
        else
            server.dropClient();
        ASSERT_TRUE(spinUntil([&] { return !seen.isEmpty(); }));
        EXPECT_FALSE(seen.first());
        if (!stopServer) {
            // The second pass needs an open connection to lose.
            ASSERT_TRUE(spinUntil([&] { return proxy.socketConnection().connected(); }));
        }
    }
}
