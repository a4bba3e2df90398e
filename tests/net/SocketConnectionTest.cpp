/*
 * Drives a SocketConnection over a fake transport and checks what it raises, writes, queues and
 * logs. Fixture hands the transport to the connection but keeps a plain pointer, so a test can
 * play the far end: accept, fail, close or deliver bytes. The events and messages it records are
 * then compared with the expected order. The fake's outcomes act at once, inside the call;
 * spinUntil and spinFor are needed where a timer runs, for reconnect pauses and connect timeouts.
 */
#include "events/SocketConnectionEvent.h"
#include "events/SocketDataEvent.h"
#include "net/SocketConnection.h"
#include "support/EventLoopWait.h"
#include "support/FakeSocketTransport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {
const QChar D(1);

// A connection on a fake transport, with every state event and message it raises recorded.
struct Fixture
{
    // Declared before socket because members are initialised in order and the next line passes
    // this pointer on. The connection owns the transport from then on; this pointer just observes
    // and must not be deleted.
    FakeSocketTransport* fake = new FakeSocketTransport;
    SocketConnection socket{"127.0.0.1", 9087, std::unique_ptr<SocketTransport>(fake)};
    QStringList events;   // type, with the attempt counter at "autoReconnect"
    QStringList messages; // texts of the data events

    Fixture()
    {
        for (const QString& type : {SocketConnectionEvent::CONNECTING, SocketConnectionEvent::CONNECTED,
                                    SocketConnectionEvent::DISCONNECTED, SocketConnectionEvent::AUTO_RECONNECT}) {
            // The counter is read while the event is being dispatched, so "autoReconnect1" shows
            // that it was already raised from 0 to 1 before the listeners ran.
            socket.addEventListener(type, [this](Event& e) {
                events << (e.type() == SocketConnectionEvent::AUTO_RECONNECT
                               ? e.type() + QString::number(socket.autoReconnectAttempts())
                               : e.type());
            });
        }
        socket.on<SocketDataEvent>(SocketDataEvent::DATA, [this](SocketDataEvent& e) { messages << e.data; });
    }
    // Empties the record, so each expectation covers just the events since the previous call.
    QStringList takeEvents()
    {
        QStringList out = events;
        events.clear();
        return out;
    }
};
} // namespace

TEST(SocketConnection, SendDependsOnTheState)
{
    LogCapture log;
    Fixture f;
    f.socket.send("early");
    EXPECT_FALSE(f.socket.commandsQueue().has_value());
    EXPECT_TRUE(log.contains("SocketConnection > send > The socket is not connected! Data will not be sent!"));

    f.socket.connect("127.0.0.1", 9087);
    EXPECT_EQ(f.takeEvents(), QStringList{"connecting"});
    EXPECT_EQ(f.socket.connectionStatus(), SocketConnectionStatus::CONNECTING);
    f.socket.send("q1");
    f.socket.send("q2");
    EXPECT_EQ(*f.socket.commandsQueue(), (QStringList{"q1", "q2"}));

    // "connected" listeners run first; what they send goes out before the queued packets.
    QList<int> counts; // the attempt counter as the "connected" listeners see it
    // This send happens inside the event, when the connection already writes directly, so "login"
    // bypasses the queue that still holds q1 and q2.
    f.socket.addEventListener(SocketConnectionEvent::CONNECTED, [&](Event&) {
        counts << f.socket.autoReconnectAttempts();
        f.socket.send("login");
    });
    f.fake->acceptConnection();
    EXPECT_EQ(f.fake->writtenMessages(), (QStringList{"login", "q1", "q2"}));
    EXPECT_FALSE(f.socket.commandsQueue().has_value());
    EXPECT_TRUE(f.socket.connected());
    f.socket.send("now");
    EXPECT_EQ(f.fake->writtenMessages().last(), "now");
    // A packet ends in one zero byte on the wire: three letters plus the end make 4. The length is
    // passed because the array would otherwise stop at the zero.
    EXPECT_EQ(f.fake->writes.last(), QByteArray("now\0", 4));

    EXPECT_TRUE(log.contains("SocketConnection > onSockConnect > commandsQueue.length : 2"));
    EXPECT_TRUE(log.contains("SocketConnection > onSockConnect > end stored data : q1"));
    EXPECT_TRUE(log.contains("SocketConnection > send > The socket is trying to connect. Data will be stored in the "
                             "queue and send after connection is established"));
    EXPECT_TRUE(log.contains("SocketConnection > send > data:now"));
    EXPECT_TRUE(log.contains("SocketConnection > send > Data sent, data: now"));

    // A later connection writes none of them again.
    f.fake->closeByPeer();
    f.fake->acceptConnection();
    EXPECT_EQ(f.fake->writtenMessages(), (QStringList{"login", "q1", "q2", "now", "login"}));
    // The first opening sees 0. The peer's close raised the counter to 1, and it is reset after
    // the listeners, so the second opening sees 1.
    EXPECT_EQ(counts, (QList<int>{0, 1}));
}

TEST(SocketConnection, LogLinesWordForWord)
{
    LogCapture log;
    // Set before the fixture is built, because the constructor already logs a line.
    log.now = 7;
    Fixture f;
    f.socket.connect("10.0.0.1", 1234);
    f.socket.connect("10.0.0.2", 1235);
    f.fake->acceptConnection();
    f.socket.connect("10.0.0.3", 1236);
    // This text containing Ping gets no "send > data:" line, just the "Data sent" one. The
    // received message containing Pong is not logged at all but still reaches the listeners.
    f.socket.send("xPingx");
    f.fake->deliver(QByteArray("hello\0a Pong b\0", 15));
    f.socket.close();
    const QStringList expected{
        "SocketConnection > [constructor] > ip: 127.0.0.1 , port: 9087",
        "SocketConnection > connect > ip: 10.0.0.1 , port: 1234",
        "SocketConnection > connect > ip: 10.0.0.2 , port: 1235",
        "SocketConnection > connect > The socket is alredy trying to connect",
        "SocketConnection > onSockConnect > event: [Event type=\"connect\"]",
        "SocketConnection > onSockConnect > commandsQueue.length : 0",
        "SocketConnection > connect > ip: 10.0.0.3 , port: 1236",
        "SocketConnection > connect > The socket is alredy connected",
        "SocketConnection > send > Data sent, data: xPingx",
        "SocketConnection > onSocketData > event: [SocketDataEvent type=\"socketData\" length=5] , data:hello",
        "SocketConnection > close",
        "SocketConnection > onSockClose",
        "SocketConnection > connect > ip: 10.0.0.3 , port: 1236",
    };
    EXPECT_EQ(log.messages(), expected);
    EXPECT_TRUE(log.lines.first().startsWith("[_______7] : "));
    // The address of the ignored connect calls serves the automatic attempt.
    EXPECT_EQ(f.fake->attempts.last().first, "10.0.0.3");
    EXPECT_EQ(f.messages, (QStringList{"hello", "a Pong b"}));
}

TEST(SocketConnection, SecretsAreMaskedInTheSendLines)
{
    LogCapture log;
    Fixture f;
    const QString login = QStringList{"1.0", "1.0", "0", "0", "5", "1", "LoginUserPass", "ann", "pa55word", ""}.join(D);
    f.socket.connect("h", 1);
    // The first send waits in the queue and the second goes out directly, so both logging paths
    // must mask the password: four masks in all, and the text itself nowhere.
    f.socket.send(login);
    f.fake->acceptConnection();
    f.socket.send(login);
    EXPECT_EQ(f.fake->writtenMessages(), (QStringList{login, login})); // the packet goes out whole
    EXPECT_EQ(log.count("******"), 4);
    EXPECT_FALSE(log.contains("pa55word"));
}

TEST(SocketConnection, LossReconnectsAndKeepsTheQueue)
{
    Fixture f;
    f.socket.connect("h", 1);
    f.socket.send("waiting");
    f.takeEvents();
    // The attempt fails while still connecting. The new one starts within the same call, hence
    // three events and two recorded attempts, and the queue is carried over.
    f.fake->failIO();
    EXPECT_EQ(f.takeEvents(), (QStringList{"disconnected", "autoReconnect1", "connecting"}));
    EXPECT_EQ(*f.socket.commandsQueue(), QStringList{"waiting"});
    EXPECT_EQ(f.fake->attempts.size(), 2);

    // A second report right after the first runs the whole sequence again.
    f.fake->failSecurity();
    f.fake->failIO();
    EXPECT_EQ(f.takeEvents(),
              (QStringList{"disconnected", "autoReconnect2", "connecting", "disconnected", "autoReconnect3", "connecting"}));
    f.fake->acceptConnection();
    EXPECT_EQ(f.fake->writtenMessages(), QStringList{"waiting"});
    EXPECT_EQ(f.socket.autoReconnectAttempts(), 0);

    // close() on an open connection: the three events at once.
    f.takeEvents();
    // close() drops the link but does not keep it down: an attempt follows at once, so the link is
    // connecting, not connected, afterwards.
    f.socket.close();
    EXPECT_EQ(f.takeEvents(), (QStringList{"disconnected", "autoReconnect1", "connecting"}));
    EXPECT_FALSE(f.socket.connected());
}

TEST(SocketConnection, FirstFiveAttemptsAtOnceThenBackOff)
{
    Fixture f;
    // Pairs of attempt number and delay. Attempts 1 to 5 do not wait; 6 waits 250 and the delay
    // doubles to 500, 1000 and 2000, where it stays. Attempt 500 checks that the bound still holds
    // after very many doublings.
    const QList<QPair<int, int>> defaults{{1, 0}, {5, 0}, {6, 250}, {7, 500}, {8, 1000}, {9, 2000}, {10, 2000}, {500, 2000}};
    for (const auto& [attempt, delay] : defaults)
        EXPECT_EQ(f.socket.reconnectDelay(attempt), delay) << attempt;

    f.socket.setReconnectBackoff(5, 20);
    f.socket.connect("h", 1);
    for (int i = 0; i < 5; ++i)
        f.fake->failIO();
    EXPECT_EQ(f.fake->attempts.size(), 6);
    EXPECT_TRUE(f.events.contains("autoReconnect5"));
    EXPECT_FALSE(f.socket.reconnectPending());

    // From the sixth on, each attempt waits: the pause doubles up to its bound.
    QList<int> pauses;
    for (int attempt = 6; attempt <= 9; ++attempt) {
        f.takeEvents();
        f.fake->failIO();
        EXPECT_EQ(f.takeEvents(), (QStringList{"disconnected", "autoReconnect" + QString::number(attempt)}));
        EXPECT_TRUE(f.socket.reconnectPending());
        EXPECT_EQ(f.socket.connectionStatus(), SocketConnectionStatus::DISCONNECTED);
        pauses << f.socket.pendingReconnectDelay();
        // The list also holds the explicit connect, so attempt 6 is its seventh entry. Waiting for
        // the count proves that the timer, not the failure, started it.
        ASSERT_TRUE(spinUntil([&] { return f.fake->attempts.size() == attempt + 1; }));
        EXPECT_EQ(f.takeEvents(), QStringList{"connecting"});
    }
    // The first pause and the bound set above are 5 and 20. Attempt 8 reaches the bound, and
    // attempt 9 would wait 40 without it.
    EXPECT_EQ(pauses, (QList<int>{5, 10, 20, 20}));

    // The counter is back at 0 once a connection opens, after the "connected" listeners ran.
    int seen = -1;
    f.socket.addEventListener(SocketConnectionEvent::CONNECTED, [&](Event&) { seen = f.socket.autoReconnectAttempts(); });
    f.fake->acceptConnection();
    EXPECT_EQ(seen, 9);
    EXPECT_EQ(f.socket.autoReconnectAttempts(), 0);
    // With the counter back at 0 this loss counts as attempt 1 and retries without a pause.
    f.fake->closeByPeer();
    EXPECT_EQ(f.socket.autoReconnectAttempts(), 1);
    EXPECT_FALSE(f.socket.reconnectPending());
}

// A connection lost after it was open, then failed attempts until the link waits out a pause.
void loseUntilThePause(Fixture& f)
{
    // The peer's close starts attempt 1, so as many failures as there are immediate attempts push
    // the counter one past them, and that attempt must wait. The assertions below end this helper,
    // not the calling test.
    f.socket.connect("h", 1);
    f.fake->acceptConnection();
    f.fake->closeByPeer();
    for (int i = 0; i < SocketConnection::IMMEDIATE_RECONNECT_ATTEMPTS; ++i)
        f.fake->failIO();
    ASSERT_TRUE(f.socket.reconnectPending());
    ASSERT_EQ(f.socket.connectionStatus(), SocketConnectionStatus::DISCONNECTED);
}

TEST(SocketConnection, SendsDuringAReconnectPauseWaitForTheConnection)
{
    LogCapture log;
    Fixture f;
    f.socket.setReconnectBackoff(10, 10);
    loseUntilThePause(f);
    // The status is DISCONNECTED here, as before a first connect, but the pending reconnect makes
    // send() queue the packet instead of dropping it.
    f.socket.send("chat");
    f.socket.send("move");
    EXPECT_EQ(*f.socket.commandsQueue(), (QStringList{"chat", "move"}));
    EXPECT_FALSE(log.contains("The socket is not connected!"));

    // Another failed attempt after the pause keeps them; the next connection writes them after
    // what its "connected" listeners send.
    ASSERT_TRUE(spinUntil([&] { return f.socket.connectionStatus() == SocketConnectionStatus::CONNECTING; }));
    // This failure starts a second pause, so "later" joins the two packets already waiting.
    f.fake->failIO();
    f.socket.send("later");
    ASSERT_TRUE(spinUntil([&] { return f.socket.connectionStatus() == SocketConnectionStatus::CONNECTING; }));
    f.socket.addEventListener(SocketConnectionEvent::CONNECTED, [&](Event&) { f.socket.send("login"); });
    f.fake->acceptConnection();
    EXPECT_EQ(f.fake->writtenMessages(), (QStringList{"login", "chat", "move", "later"}));
    EXPECT_FALSE(f.socket.commandsQueue().has_value());
}

TEST(SocketConnection, QueueHoldsAtMostItsBoundAndRefusesLoudly)
{
    const qsizetype bound = SocketConnection::MAX_QUEUED_PACKETS;
    // While connecting, and while a reconnect waits out its pause.
    for (const bool inPause : {false, true}) {
        LogCapture log;
        Fixture f;
        if (inPause)
            loseUntilThePause(f);
        else
            f.socket.connect("h", 1);
        // Two more than fit: the newest are refused and the oldest kept, so p0 stays first and the
        // last is the one numbered bound - 1.
        for (qsizetype i = 0; i < bound + 2; ++i)
            f.socket.send("p" + QString::number(i));
        ASSERT_EQ(f.socket.commandsQueue()->size(), bound) << inPause;
        EXPECT_EQ(f.socket.commandsQueue()->last(), "p" + QString::number(bound - 1));
        EXPECT_EQ(log.count(QString::number(bound) + " packets wait for the connection already; this one is refused: p"), 2)
            << inPause;
        f.socket.connect("h", 1); // ends the pause, if any
        f.fake->acceptConnection();
        const QStringList written = f.fake->writtenMessages();
        // Nothing was written before this opening, even in the pause round, so the list is exactly
        // the flushed queue.
        ASSERT_EQ(written.size(), bound);
        EXPECT_EQ(written.first(), "p0");
        EXPECT_EQ(written.last(), "p" + QString::number(bound - 1));
        // Room again once the queue went out.
        f.fake->closeByPeer();
        f.socket.send("next");
        EXPECT_EQ(*f.socket.commandsQueue(), QStringList{"next"});
    }
}

TEST(SocketConnection, AttemptTimesOut)
{
    LogCapture log;
    Fixture f;
    f.socket.setConnectTimeout(20);
    f.socket.connect("h", 1);
    ASSERT_TRUE(spinUntil([&] { return f.fake->attempts.size() >= 2; }));
    // Just the first four events are compared, as a slow run may see further timeouts before the
    // wait returns.
    EXPECT_EQ(f.takeEvents().mid(0, 4), (QStringList{"connecting", "disconnected", "autoReconnect1", "connecting"}));
    EXPECT_TRUE(
        log.contains("SocketConnection > onIOError > event: [IOErrorEvent text=\"Connection timed out after 20 ms\"]"));
    // An attempt that opens in time is not cut.
    f.fake->acceptConnection();
    // Three times the timeout, so a timer left running from the attempt would have fired.
    spinFor(60);
    EXPECT_TRUE(f.socket.connected());
}

TEST(SocketConnection, SplitsMessagesAtZeroBytes)
{
    const QByteArray e = QString("\u00e9").toUtf8(); // two bytes
    struct Row
    {
        const char* what;
        QByteArrayList chunks;
        QStringList messages;
    };
    // Byte arrays with a zero inside carry their length, or they would end at it. The split
    // character shows that bytes must be joined before decoding: each half alone is invalid UTF-8.
    const Row rows[] = {
        {"one per chunk", {QByteArray("a\0", 2), QByteArray("b\0", 2)}, {"a", "b"}},
        {"several in one", {QByteArray("a\0b\0c\0", 6)}, {"a", "b", "c"}},
        {"split", {"he", "ll", QByteArray("o\0", 2)}, {"hello"}},
        {"utf-8 split inside a character", {"x" + e.left(1), e.mid(1) + QByteArray("y\0", 2)}, {"x\u00e9y"}},
        {"empty message", {QByteArray("\0\0", 2)}, {"", ""}},
        {"no end yet", {"abc"}, {}},
        {"invalid utf-8 is replaced", {QByteArray("\xff\0", 2)}, {QString(QChar::ReplacementCharacter)}},
    };
    for (const Row& r : rows) {
        // A fresh connection for each row, so bytes left without an end do not run into the next.
        Fixture f;
        f.socket.connect("h", 1);
        f.fake->acceptConnection();
        for (const QByteArray& c : r.chunks)
            f.fake->deliver(c);
        EXPECT_EQ(f.messages, r.messages) << r.what;
    }
}

TEST(SocketConnection, OverlongMessageIsDropped)
{
    LogCapture log;
    Fixture f;
    f.socket.connect("h", 1);
    f.fake->acceptConnection();
    const QByteArray block(64 * 1024, 'x');
    // The <= sends one block more than the quotient, which is past the limit whatever the
    // remainder.
    for (int i = 0; i <= SocketConnection::MAX_MESSAGE_BYTES / block.size(); ++i)
        f.fake->deliver(block);
    // The bytes up to the zero still belong to the dropped message, so "tail" is lost with it and
    // reading resumes at "next".
    f.fake->deliver(QByteArray("tail\0next\0", 10));
    EXPECT_EQ(f.messages, QStringList{"next"});
    EXPECT_TRUE(log.contains("without its end; it is dropped"));
    // One chunk holding a whole over-long message is dropped as well.
    f.fake->deliver(QByteArray(SocketConnection::MAX_MESSAGE_BYTES + 1, 'y') + QByteArray("\0ok\0", 4));
    EXPECT_EQ(f.messages, (QStringList{"next", "ok"}));
}

TEST(SocketConnection, ListenerThatClosesStopsTheRestOfTheChunk)
{
    Fixture f;
    f.socket.connect("h", 1);
    f.fake->acceptConnection();
    // Runs after the fixture's own listener, so "close" is recorded before the link goes down.
    // "late" came in the same chunk but is discarded with the old connection.
    f.socket.on<SocketDataEvent>(SocketDataEvent::DATA, [&](SocketDataEvent& e) {
        if (e.data == "close")
            f.socket.close();
    });
    f.fake->deliver(QByteArray("a\0close\0late\0", 13));
    EXPECT_EQ(f.messages, (QStringList{"a", "close"}));
    // A listener that throws is logged; the next message still arrives.
    LogCapture log;
    f.fake->acceptConnection();
    f.socket.on<SocketDataEvent>(SocketDataEvent::DATA, [](SocketDataEvent& e) {
        if (e.data == "boom")
            throw std::runtime_error("listener failed");
    });
    f.fake->deliver(QByteArray("boom\0after\0", 11));
    EXPECT_EQ(f.messages.mid(2), (QStringList{"boom", "after"}));
    EXPECT_TRUE(log.contains("listener failed"));
}
