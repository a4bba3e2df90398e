// The application object: the start-up orders, the debug keys and the export, end to end
// against the scripted loopback server.
#include "ui/ClientHarness.h"

#include "controllers/UsersController.h"
#include "data/CurrentUser.h"
#include "data/DataModel.h"
#include "data/Globals.h"
#include "data/StartupSettings.h"
#include "data/locale/Locale.h"
#include "events/PropertyChangeEvent.h"
#include "events/SocketConnectionEvent.h"
#include "net/CommandProxy.h"
#include "preloaders/Preloader.h"
#include "skins/MainViewSkin.h"
#include "support/LogCapture.h"
#include "ui/DebugExport.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

using namespace ui_test;

namespace {
struct MobileClientTest : ClientFixture
{
    QString savedTo;
    QString suggested;
    int dialogs = 0;
    // Path is what the dialog hands back, an empty one standing for a cancel. The callback is held
    // by MobileClient but points into this fixture, so it may only be called while the current
    // test is alive.
    void answerSaveDialogWith(const QString& path)
    {
        MobileClient::setSaveFileDialog([this, path](QWidget*, const QString& name) {
            ++dialogs;
            suggested = name;
            return path;
        });
    }
    // sendEvent delivers before it returns, so logs, counters and files can be checked right after
    // the call. nativeKey goes in as the native virtual key, for keys that Qt reports without a
    // usable key code.
    void press(int key, Qt::KeyboardModifiers modifiers, quint32 nativeKey = 0)
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, 0, nativeKey, 0);
        QApplication::sendEvent(view(), &down);
    }
};
} // namespace

TEST_F(MobileClientTest, InitFillsTheRegistryInOrderBeforeTheMainViewExists)
{
    QStringList order;
    // The registry is filled inside the constructor, so the listener has to be attached before the
    // client is made. The view is recorded only once it is non-null, and its suffix appears only
    // if both controllers are registered by then.
    auto listener = Globals::notifier().listen(PropertyChangeEvent::PROPERTY_CHANGE, [&](Event& e) {
        const QString name = static_cast<PropertyChangeEvent&>(e).property();
        if (name == "view" && Globals::view())
            order << name + (Globals::usersController() && Globals::gamesController() ? "(controllers there)" : "");
        else if (name != "view")
            order << name;
    });
    // Constructs the client without startClient, so the checks below see the state that the
    // constructor alone leaves behind.
    client = std::make_unique<MobileClient>(QStringList{"trichess", "assetsFolder=" + assetsFolder});
    EXPECT_EQ(order, (QStringList{"model", "commandProxy", "usersController", "gamesController", "chatController",
                                  "view(controllers there)"}));
    EXPECT_EQ(Globals::view(), client->mainView());
    EXPECT_EQ(MainView::instance(), client->mainView());
    EXPECT_EQ(Globals::startupSettings(), nullptr); // not before the stage
    EXPECT_EQ(client->windowTitle(), "WebClient");
    EXPECT_EQ(client->size(), QSize(1280, 768));
}

TEST_F(MobileClientTest, StageStartUpRunsInOrder)
{
    extraArguments << "l=0";
    QStringList order;
    // The handlers write into order by reference while the client belongs to the fixture and
    // outlives this body. Being declared after order, the listeners are dropped before it goes.
    std::vector<ScopedListener> listeners;
    listeners.push_back(Globals::notifier().listen(PropertyChangeEvent::PROPERTY_CHANGE, [&](Event& e) {
        if (static_cast<PropertyChangeEvent&>(e).property() != "startupSettings" || !Globals::startupSettings())
            return;
        const auto s = Globals::startupSettings();
        // merged already: the file's locale fills what the parameters left empty
        order << "settings(" + s->locale().value_or("-") + "," + s->serverURL().value_or("-") + ")";
        // the key handler is already in place
        LogCapture log;
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier);
        // The event goes to the client itself and is handled within this call, so the captured log
        // already tells whether the key handler answered.
        QApplication::sendEvent(client.get(), &space);
        if (log.contains("Export debug file"))
            order << "keys";
    }));
    // Attached before the start, as fullCode changes while startClient runs.
    listeners.push_back(Locale::init()->listen(PropertyChangeEvent::PROPERTY_CHANGE, [&](Event& e) {
        if (static_cast<PropertyChangeEvent&>(e).property() == "fullCode")
            order << "locale";
    }));
    // The view exists only inside startClient: follow the model and the socket from the registry.
    auto modelListener = Globals::notifier().listen(PropertyChangeEvent::PROPERTY_CHANGE, [&](Event& e) {
        // The model is registered before the command proxy, so when this property arrives non-null
        // both objects can be listened to, and neither has started its work yet.
        if (static_cast<PropertyChangeEvent&>(e).property() != "commandProxy" || !Globals::commandProxy())
            return;
        listeners.push_back(Globals::model()->users().listen(PropertyChangeEvent::PROPERTY_CHANGE, [&](Event& ue) {
            if (static_cast<PropertyChangeEvent&>(ue).property() == "curretnUser")
                order << "currentUser";
        }));
        listeners.push_back(Globals::commandProxy()->socketConnection().listen(SocketConnectionEvent::CONNECTING,
                                                                               [&](Event&) { order << "connect"; }));
    });
    startClient();
    EXPECT_EQ(order, (QStringList{"settings(en,127.0.0.1)", "keys", "locale", "currentUser", "connect"}));
    const auto me = client->usersController()->currentUser();
    ASSERT_NE(me, nullptr);
    EXPECT_FALSE(me->isAuthenticated());
    EXPECT_EQ(me->loginType(), 0);
}

TEST_F(MobileClientTest, AnAuthenticatedStartFromTheParameters)
{
    // l carries the login type and key the identifier. With l=1 the user counts as authenticated
    // and the client logs in with LoginToken; a start without these parameters sends
    // LoginAnonymous.
    extraArguments << "l=1"
                   << "key=K-1";
    startClient();
    const auto me = client->usersController()->currentUser();
    EXPECT_TRUE(me->isAuthenticated());
    EXPECT_EQ(me->loginType(), 1);
    EXPECT_EQ(me->identifierKey(), "K-1");
    const auto login = server->waitForPacket("LoginToken");
    ASSERT_TRUE(login.has_value());
}

TEST_F(MobileClientTest, ALocaleWithoutAFileFallsBackToEnglish)
{
    // parameter locale -> fullCode of the texts, a log line about it
    const struct
    {
        const char* locale;
        bool removeEnglish;
        const char* fullCode;
        bool logged;
    } table[] = {
        {"bg", false, "bg-BG", false},
        {"xx", false, "en-US", true},
        {"xx", true, "", true},
    };
    // Each row is a full start of its own. Row one finds its file, row two has no xx file and
    // lands on English, and row three has no English entry either, so the code stays empty while
    // the log line still appears.
    for (const auto& row : table) {
        SCOPED_TRACE(row.locale);
        // The old client goes first, while the server it talked to still exists.
        client.reset();
        server = std::make_unique<ScriptedGameServer>();
        // The current locale outlives the client. Left alone, the en-US of the second row could
        // still be there in the third, where an empty code is expected.
        Locale::current()->setRawData(RawData::absent());
        Locale::current()->setFullCode(QString());
        // Copied before the edits below, so that the bg.xml and the shortened list written by this
        // row are the ones the client reads.
        copyProjectAssets(assetsFolder);
        {
            // The inner block closes the file, which flushes it to disk before the client starts.
            QFile bg(assetsFolder + "bg.xml");
            ASSERT_TRUE(bg.open(QIODevice::WriteOnly | QIODevice::Truncate));
            bg.write("<locale code=\"bg\"><fullCode>bg-BG</fullCode></locale>");
        }
        if (row.removeEnglish) {
            QFile list(assetsFolder + "assets.xml");
            ASSERT_TRUE(list.open(QIODevice::ReadOnly));
            // Only the list entry is taken out; en.xml itself stays in the folder. The text must
            // match assets.xml to the letter, or replace changes nothing and the row would still
            // find English.
            const QByteArray text = list.readAll().replace("<xml name=\"en\" url=\"en.xml\"/>", "");
            // An open QFile refuses a second open, so it is closed between reading and rewriting.
            list.close();
            ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
            list.write(text);
            list.close();
        }
        // Assigned, not appended, so no locale of an earlier row is left among the arguments.
        extraArguments = QStringList{QStringLiteral("locale=") + row.locale};
        LogCapture log;
        startClient();
        EXPECT_EQ(Locale::current()->fullCode(), row.fullCode);
        EXPECT_EQ(log.contains("no locale file for \"xx\""), row.logged);
    }
}

TEST_F(MobileClientTest, EveryDisconnectSwitchesTheAutomaticReloginOn)
{
    startClient();
    logInAsGuest();
    // Switched off by hand, so that the true awaited below can only come from the disconnect.
    client->usersController()->setAutomaticReLogin(false);
    server->dropClient();
    ASSERT_TRUE(spinUntil([&] { return client->usersController()->automaticReLogin(); }));
    // and so the next connection logs in again
    ASSERT_TRUE(server->waitForPacket("LoginAnonymous", 5000, 2).has_value());
}

TEST_F(MobileClientTest, AFailedFirstLoginEndsThePreloadingDisplay)
{
    startClient();
    // The server answers only after the login request has arrived, so the failure is a reply to
    // that first login.
    ASSERT_TRUE(server->waitForPacket("LoginAnonymous").has_value());
    server->sendNumbered("LoggedInFailed", {});
    // The refusal starts the fade and the frames ticked below carry it to its end, so both phases
    // are seen one after the other.
    ASSERT_TRUE(spinUntil([&] { return client->preloader()->phase() == Preloader::Phase::Fading; }));
    tickFrames(20);
    EXPECT_EQ(client->preloader()->phase(), Preloader::Phase::Ended);
}

TEST_F(MobileClientTest, WithNoServerTheClientGoesOfflineAndOnlyTheComputerGameIsOpen)
{
    // Has to be set before startClient for the client to find no server.
    useServer = false;
    startClient();
    // Waits for any phase other than Waiting, so it does not matter how far the display has got
    // when the loop looks. The longer limit leaves time for the connection to fail.
    ASSERT_TRUE(spinUntil([&] { return client->preloader()->phase() != Preloader::Phase::Waiting; }, 8000));
    tickFrames(20);
    EXPECT_EQ(client->preloader()->phase(), Preloader::Phase::Ended);
    EXPECT_EQ(view()->skin()->currentState(), "offline");
}

// The cache is cut at each zero character and every piece becomes one line, including what follows
// the last zero. Three terminated packets thus give four lines, the last one empty, and an
// unterminated tail gets a line of its own.
TEST(DebugExportText, LinesOfTheReceivedCache)
{
    // Added as a QChar because a zero inside a plain string literal would end the conversion to
    // QString there.
    const QChar z(u'\0');
    // cache -> export text
    const QList<QPair<QString, QString>> table = {
        {"", "Globals.debugCommandQueue.push('');"},
        {QString("a") + z + "b" + z + "c" + z, "Globals.debugCommandQueue.push('a');\nGlobals.debugCommandQueue.push('b');\n"
                                               "Globals.debugCommandQueue.push('c');\nGlobals.debugCommandQueue.push('');"},
        {QString("x") + z + "tail", "Globals.debugCommandQueue.push('x');\nGlobals.debugCommandQueue.push('tail');"},
        {QString("it's a \\ path\nnext\r") + QChar(1) + "end" + z,
         "Globals.debugCommandQueue.push('it\\'s a \\\\ path\\nnext\\r\\u0001end');\nGlobals.debugCommandQueue.push('');"},
    };
    for (const auto& [cache, text] : table)
        EXPECT_EQ(MobileClient::processCommandProxyCachedData(cache), text);
}

TEST(DebugExportText, PacketsRoundTripThroughTheStrictReader)
{
    const QChar z(u'\0');
    // Mixes what the escaping must carry unharmed: control characters, a quote, a backslash, a
    // line break, a Unicode line separator, a non-ASCII letter and an empty packet in the middle.
    const QStringList packets = {QString("1.0") + QChar(1) + "it's" + QChar(1) + "a\\b\nc", "plain", "",
                                 QString("tab\there") + QChar(0x7F) + QChar(0x2028) + "ü"};
    QString cache;
    for (const QString& p : packets)
        cache += p + z;
    const auto result = DebugExport::read(MobileClient::processCommandProxyCachedData(cache));
    EXPECT_TRUE(result.errors.isEmpty());
    // The extra empty packet is the piece after the final zero.
    EXPECT_EQ(result.packets, packets + QStringList{""});
}

TEST(DebugExportText, TheReaderTakesNothingElse)
{
    const QString text = "Globals.debugCommandQueue.push('ok');\n"
                         "Globals.debugCommandQueue.push('x'); alert(1);\n" // trailing code
                         "Globals.debugCommandQueue.push('a' + b + 'c');\n" // an unescaped quote
                         "Globals.debugCommandQueue.push('bad \\q escape');\n"
                         "Globals.debugCommandQueue.push('\\u12');\n"
                         "Globals.debugCommandQueue.push('\\u00zz');\n"
                         "Globals.debugCommandQueue.push('trailing \\');\n"
                         "\n"
                         "something else\n"
                         "Globals.debugCommandQueue.push('\\u0041\\n');\r\n";
    const auto result = DebugExport::read(text);
    EXPECT_EQ(result.packets, (QStringList{"ok", "A\n"}));
    EXPECT_EQ(result.errors.size(), 7);
}

TEST_F(MobileClientTest, CtrlSpaceExportsTheRedactedCacheToAnOwnerOnlyFile)
{
    startClient();
    logInAsGuest();
    server->sendNumbered("UserLoggedIn", {userDocument("u2", "it's \\ me")});
    // Two zeros mean two complete packets in the cache, so the export has more than one line to
    // write.
    ASSERT_TRUE(spinUntil([&] { return client->commandProxy()->cachedData().count(QChar(u'\0')) >= 2; }));
    const QString path = assetsDir.path() + "/export.txt";
    answerSaveDialogWith(path);
    LogCapture log;
    press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(log.contains("Export debug file"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(suggested, "Qv_debug_1_0_87.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The file is built from debugExportText, the redacted form, and not from the raw cache.
    EXPECT_EQ(text, MobileClient::processCommandProxyCachedData(client->commandProxy()->debugExportText()));
    // With n zeros there are n+1 lines and n line breaks between them. Equal counts show that
    // redaction neither drops nor merges packets.
    EXPECT_EQ(text.count('\n'), client->commandProxy()->cachedData().count(QChar(u'\0')));
    EXPECT_TRUE(text.contains("it\\'s \\\\ me"));
    // None of the group and other bits in the mask may be set; the owner's own bits are not looked
    // at.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(MobileClientTest, DebugKeysNeedCtrl)
{
    startClient();
    answerSaveDialogWith(QString()); // cancelled: nothing is written
    // key, modifiers, native key -> export dialogs, replay attempts
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 native;
        int exports;
        int replays;
    } table[] = {
        {Qt::Key_Space, Qt::ControlModifier, 0, 1, 0}, {Qt::Key_Space, Qt::NoModifier, 0, 0, 0},
        {Qt::Key_Less, Qt::ControlModifier, 0, 0, 1},  {Qt::Key_Greater, Qt::ControlModifier | Qt::ShiftModifier, 0, 0, 1},
        {Qt::Key_Less, Qt::NoModifier, 0, 0, 0},       {0, Qt::ControlModifier, 226, 0, 1},
        {Qt::Key_A, Qt::ControlModifier, 0, 0, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.key);
        dialogs = 0;
        LogCapture log;
        press(row.key, row.modifiers, row.native);
        EXPECT_EQ(dialogs, row.exports);
        // With nothing queued, every replay attempt logs this line once, which makes the line
        // count the number of attempts.
        EXPECT_EQ(int(log.messages().count("No more commands!")), row.replays);
    }
}

#ifdef TCC_DEBUG_TOOLS
// Each press takes one packet from the front and logs how many remain, so three packets give 2, 1,
// 0, and the fourth press finds the queue empty.
TEST_F(MobileClientTest, ReplayFeedsTheQueuedPacketsThenSaysNoMore)
{
    startClient();
    logInAsGuest();
    QStringList queue;
    for (const char* id : {"r1", "r2", "r3"}) {
        QByteArray packet = ScriptedGameServer::makePacket("UserLoggedIn", {userDocument(id, id)});
        // Queued packets have the form of the exported pieces, which are cut at the zero and no
        // longer contain it.
        packet.chop(1); // the zero byte
        queue << QString::fromUtf8(packet);
    }
    Globals::setDebugCommandQueue(queue);
    LogCapture log;
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Less, Qt::ControlModifier);
    QStringList lines;
    for (const QString& m : log.messages())
        if (m.startsWith("WebClient > onStageKeyDown") || m == "No more commands!")
            lines << m;
    EXPECT_EQ(lines, (QStringList{"WebClient > onStageKeyDown > processData > 2 > UserLoggedIn",
                                  "WebClient > onStageKeyDown > processData > 1 > UserLoggedIn",
                                  "WebClient > onStageKeyDown > processData > 0 > UserLoggedIn", "No more commands!"}));
    // Shows that the packets were really processed and not just logged: each one has added its
    // user.
    for (const char* id : {"r1", "r2", "r3"})
        EXPECT_NE(client->usersController()->hasUser(id), nullptr) << id;
}

// A line that cannot be read is reported by its number and skipped; the lines after it are still
// loaded.
TEST_F(MobileClientTest, TheDebugFileParameterFillsTheQueue)
{
    const QString path = assetsDir.path() + "/replay.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("Globals.debugCommandQueue.push('one');\nnot a line\n" + DebugExport::PREFIX + "tw\\'o" + DebugExport::SUFFIX
                + "\n")
                   .toUtf8());
    // Closed before the start so that the whole text is on disk when the client reads it.
    file.close();
    Globals::setDebugCommandQueue({});
    extraArguments << "debugFile=" + path;
    LogCapture log;
    startClient();
    EXPECT_EQ(Globals::debugCommandQueue(), (QStringList{"one", "tw'o"}));
    EXPECT_TRUE(log.contains("line 2"));
    // The queue is global. Packets left here would be replayed by a later test that expects an
    // empty one.
    Globals::setDebugCommandQueue({});
}
#endif
