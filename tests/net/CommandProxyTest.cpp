#include "events/CommandEvent.h"
#include "events/SocketConnectionEvent.h"
#include "net/CommandProxy.h"
#include "net/commands/IncomingCommand.h"
#include "support/EventLoopWait.h"
#include "support/FakeSocketTransport.h"
#include "support/LogCapture.h"
#include "support/ScriptedGameServer.h"

#include <gtest/gtest.h>

namespace {
const QChar D(1);

QByteArray serverPacket(const QString& name, const QStringList& params = {}, qint64 part = 0)
{
    return ScriptedGameServer::makePacket(name, params, part);
}

// A proxy on a fake transport, connected, with the commands written by the client parsed.
struct Fixture
{
    FakeSocketTransport* fake = new FakeSocketTransport;
    CommandProxy proxy{std::unique_ptr<SocketTransport>(fake)};

    void open()
    {
        proxy.connect("h", 1);
        fake->acceptConnection();
    }
    QStringList sentNames() const
    {
        QStringList out;
        for (const QString& m : fake->writtenMessages())
            out << ScriptedGameServer::parsePacket(m.toUtf8()).name;
        return out;
    }
    QList<ScriptedGameServer::ClientPacket> sent() const
    {
        QList<ScriptedGameServer::ClientPacket> out;
        for (const QString& m : fake->writtenMessages())
            out << ScriptedGameServer::parsePacket(m.toUtf8());
        return out;
    }
};
} // namespace

TEST(CommandProxy, RaisesEachCommandUnderItsNameOrAsBadCommand)
{
    // A command without a class of its own, so that any parameter text is built.
    Fixture f;
    f.open();
    QStringList heard;
    f.proxy.on<CommandEvent>("QuickPlayQueueJoined",
                             [&](CommandEvent& e) { heard << e.type() + ":" + e.command->paramText(0); });
    f.proxy.on<CommandEvent>(CommandEvent::BAD_COMMAND, [&](CommandEvent& e) { heard << e.type() + ":" + e.command->name; });
    f.fake->deliver(serverPacket("InfoGameStarted", {"9"}));
    f.fake->deliver(serverPacket("QuickPlayQueueJoined", {"x"}, 1));
    EXPECT_EQ(heard, (QStringList{"badCommand:InfoGameStarted", "QuickPlayQueueJoined:x"}));

    // Commands completing a gap come out one event each, in part order.
    heard.clear();
    f.fake->deliver(serverPacket("QuickPlayQueueJoined", {"c"}, 4));
    f.fake->deliver(serverPacket("QuickPlayQueueJoined", {"b"}, 3));
    EXPECT_TRUE(heard.isEmpty());
    f.fake->deliver(serverPacket("QuickPlayQueueJoined", {"a"}, 2));
    EXPECT_EQ(heard, (QStringList{"QuickPlayQueueJoined:a", "QuickPlayQueueJoined:b", "QuickPlayQueueJoined:c"}));
}

TEST(CommandProxy, AListenerThatThrowsIsLoggedAndTheNextCommandStillArrives)
{
    LogCapture log;
    Fixture f;
    f.open();
    QStringList heard;
    f.proxy.on<CommandEvent>("A", [&](CommandEvent&) { throw std::runtime_error("handler broke"); });
    f.proxy.on<CommandEvent>("B", [&](CommandEvent& e) { heard << e.command->name; });
    f.proxy.processData(QString::fromUtf8(serverPacket("A", {}, 1) + serverPacket("B", {}, 2)));
    EXPECT_EQ(heard, QStringList{"B"});
    EXPECT_TRUE(log.contains("CommandProxy > processData > A listener of A failed: handler broke"));
}

TEST(CommandProxy, AnswersPingWithPongAndPingsAfterSilence)
{
    Fixture f;
    f.proxy.setPingInterval(40);
    f.open();
    EXPECT_TRUE(f.proxy.pingTimerActive());
    f.fake->deliver(serverPacket("Ping"));
    ASSERT_EQ(f.sentNames(), QStringList{"Pong"});
    EXPECT_EQ(f.sent()[0].part, 0);
    EXPECT_EQ(f.sent()[0].fields.value(5), "0");

    ASSERT_TRUE(spinUntil([&] { return f.sentNames().count("Ping") >= 2; }));
    for (const auto& p : f.sent())
        EXPECT_EQ(p.part, 0);
    // Every received message, even an empty one, pushes the next ping a whole interval away; a
    // loss stops it.
    f.proxy.setPingInterval(4000);
    f.fake->deliver(serverPacket("Info"));
    // The timer may be coarse (up to 5 % late), so wait well past that slack.
    spinFor(1000);
    ASSERT_LE(f.proxy.pingTimeLeft(), 3300);
    f.fake->deliver(QByteArray(1, '\0'));
    EXPECT_TRUE(f.proxy.pingTimerActive());
    EXPECT_GE(f.proxy.pingTimeLeft(), 3600);
    f.fake->closeByPeer();
    EXPECT_FALSE(f.proxy.pingTimerActive());
}

TEST(CommandProxy, PingBeforeConnectIsDroppedBySocket)
{
    LogCapture log;
    Fixture f;
    f.proxy.setPingInterval(10); // the timer runs from construction
    ASSERT_TRUE(spinUntil([&] { return log.contains("The socket is not connected! Data will not be sent!"); }));
    EXPECT_TRUE(f.fake->writes.isEmpty());
    EXPECT_FALSE(f.proxy.socketConnection().commandsQueue().has_value());
    EXPECT_FALSE(log.contains("send > data:")); // a "Ping" packet gets no "data:" line
}

TEST(CommandProxy, CachedDataKeepsEveryMessage)
{
    Fixture f;
    f.open();
    const QByteArray a = serverPacket("A", {"1"});
    const QByteArray b = serverPacket("NewGameCreated", {"1", "2", "3", "4", "5", "6", "gamepw"});
    f.fake->deliver(a + QByteArray(1, '\0') + b);
    const QString text = f.proxy.cachedData();
    const QStringList pieces = text.split(QChar(0));
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0], QString::fromUtf8(a.chopped(1)));
    EXPECT_EQ(pieces[1], QString::fromUtf8(b.chopped(1)));
    EXPECT_EQ(pieces[2], "");
    // The export masks the game password; the empty message left no trace.
    EXPECT_TRUE(text.contains("gamepw"));
    EXPECT_FALSE(f.proxy.debugExportText().contains("gamepw"));
    EXPECT_EQ(f.proxy.debugExportText().split(QChar(0)).size(), 3);

    // Bounded: the oldest whole messages go first.
    f.proxy.setMaxCachedData(a.size() * 2);
    f.fake->deliver(serverPacket("B", {"2"}));
    f.fake->deliver(serverPacket("C", {"3"}));
    const QStringList kept = f.proxy.cachedData().split(QChar(0));
    ASSERT_GE(kept.size(), 2);
    EXPECT_TRUE(kept[kept.size() - 2].contains("C"));
    EXPECT_FALSE(f.proxy.cachedData().contains("NewGameCreated"));
}

TEST(CommandProxy, CachedDataIsNotCutOnEveryMessageOnceFull)
{
    // Cutting the stream moves all of it: once full, it is cut well below the bound, so the
    // messages that follow are appended without moving it again each time.
    Fixture f;
    f.open();
    f.fake->deliver(serverPacket("M", {"0"}));
    const qsizetype one = f.proxy.cachedData().size();
    f.proxy.setMaxCachedData(one * 8);
    for (int i = 1; i <= 8; ++i)
        f.fake->deliver(serverPacket("M", {QString::number(i)}));
    ASSERT_EQ(f.proxy.cachedData().size() % one, 0); // whole messages only
    EXPECT_LE(f.proxy.cachedData().size(), one * 8);
    const QString oldest = f.proxy.cachedData().split(QChar(0)).first();
    f.fake->deliver(serverPacket("M", {"9"}));
    const QStringList kept = f.proxy.cachedData().split(QChar(0));
    EXPECT_EQ(kept.first(), oldest);
    EXPECT_TRUE(kept[kept.size() - 2].endsWith(QString("M") + D + "9" + D));
}

TEST(CommandProxy, NumberingRestartsOnlyWithAnEmptyQueue)
{
    Fixture f;
    f.open();
    f.proxy.send(Command("A"));
    f.proxy.send(Command("B"));
    f.fake->deliver(serverPacket("X", {}, 1));
    EXPECT_EQ(f.proxy.protocol().partSend(), 2);

    // Lost while open: the queue is empty at "connecting", so both directions restart.
    f.fake->closeByPeer();
    EXPECT_EQ(f.proxy.protocol().partSend(), 0);
    EXPECT_EQ(f.proxy.protocol().partReceive(), 1);

    // Packets queued in a failed attempt keep their numbers; the next one goes on after them.
    f.proxy.send(Command("Q"));
    f.fake->failIO();
    f.proxy.send(Command("R"));
    f.fake->acceptConnection();
    QList<qint64> parts;
    for (const auto& p : f.sent())
        if (p.name == "Q" || p.name == "R")
            parts << p.part;
    EXPECT_EQ(parts, (QList<qint64>{1, 2}));
}

TEST(CommandProxy, TooManyEarlyPartsStartAFreshConnection)
{
    LogCapture log;
    Fixture f;
    f.open();
    QByteArray burst;
    for (int n = 2; n <= Protocol::MAX_STORED_PARTS + 2; ++n)
        burst += serverPacket("Early", {}, n);
    f.fake->deliver(burst);
    EXPECT_EQ(f.fake->attempts.size(), 2);
    EXPECT_EQ(f.proxy.socketConnection().connectionStatus(), SocketConnectionStatus::CONNECTING);
    EXPECT_EQ(f.proxy.protocol().storedParts(), 0);
    EXPECT_EQ(f.proxy.protocol().partReceive(), 1);
    EXPECT_TRUE(log.contains("the connection starts afresh"));
}

TEST(CommandProxy, AnOverlongNumberedPacketDroppedByTheLinkHoldsNothingBack)
{
    LogCapture log;
    Fixture f;
    f.open();
    QStringList heard;
    f.proxy.on<CommandEvent>("QuickPlayQueueJoined", [&](CommandEvent& e) { heard << e.command->paramText(0); });
    const QString huge(SocketConnection::MAX_MESSAGE_BYTES, QChar('z'));
    struct Row
    {
        const char* what;
        QByteArray dropped;
    };
    const Row rows[] = {
        // Whole in one chunk, with its zero byte.
        {"complete", serverPacket("QuickPlayQueueJoined", {huge}, 1)},
        // Never ended: the link gives up past the limit and skips to the next zero byte.
        {"endless", serverPacket("QuickPlayQueueJoined", {huge}, 3).chopped(1) + QByteArray(64, 'z')},
    };
    qint64 next = 2; // the part after each dropped one
    for (const Row& r : rows) {
        f.fake->deliver(r.dropped);
        if (QByteArray(r.what) == "endless")
            f.fake->deliver(QByteArray("\0", 1));
        f.fake->deliver(serverPacket("QuickPlayQueueJoined", {QString::number(next)}, next));
        EXPECT_EQ(heard.value(heard.size() - 1), QString::number(next)) << r.what;
        next += 2;
    }
    EXPECT_EQ(heard, (QStringList{"2", "4"}));
    EXPECT_EQ(f.proxy.protocol().storedParts(), 0);
    EXPECT_TRUE(log.contains("was dropped by the link; it counts as delivered"));
}

TEST(CommandProxy, AnEntityBombInServerXmlIsRefusedAndTheLinkGoesOn)
{
    // About 300 KB on the wire; expanded, the nickname would be 400 million characters.
    const QString entity(4000, QChar('x'));
    const QString bomb = "<!DOCTYPE users [<!ENTITY e \"" + entity + "\">]><users><user id=\"9\" nickname=\""
                         + QString("&e;").repeated(100000) + "\" loggedType=\"0\"/></users>";
    LogCapture log;
    Fixture f;
    f.open();
    QStringList heard;
    f.proxy.on<CommandEvent>("UserListOnline", [&](CommandEvent& e) { heard << e.command->paramText(0); });
    const QString good = "<users><user id=\"8\" nickname=\"ann\" loggedType=\"0\"/></users>";
    f.fake->deliver(serverPacket("UserListOnline", {bomb}, 1) + serverPacket("UserListOnline", {good}, 2));
    EXPECT_EQ(heard, QStringList{good});
    EXPECT_EQ(f.proxy.protocol().partReceive(), 3);
    EXPECT_TRUE(log.contains("Protocol > unwrap > Command UserListOnline could not be built, part 1: "
                             "UserListOnlineCommand > parseUsersData > XML is not well-formed (a document type "
                             "declaration is not accepted)"));
    EXPECT_TRUE(f.proxy.socketConnection().connected());
}
