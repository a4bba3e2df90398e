/*
 * Tests how the users controller picks and repeats its login, keeps the user list in step with
 * server commands, and reports to the view. UsersLoopback runs over real sockets against a
 * scripted server, so its tests wait for packets and spin the event loop until a reply has been
 * handled. UsersFake feeds commands through FakeLink, so its checks follow each call directly. In
 * both, the local player has to be set before the connection opens, because connecting is what
 * sends the login. The recorded view calls and stage events come from ModelFixture, and the last
 * test runs without a fixture to cover a missing player and view.
 */
#include "controllers/UsersController.h"

#include "controllers/ControllerFixtures.h"
#include "data/AIUser.h"
#include "data/UserLogInType.h"
#include "events/ErrorResponseEvent.h"
#include "events/SocketConnectionEvent.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace controller_test;

namespace {

// A users controller over the loopback interface, as the application builds it: the local
// player from start-up values, then the connection.
struct UsersLoopback : ModelFixture
{
    ScriptedGameServer server;
    std::shared_ptr<CommandProxy> proxy = std::make_shared<CommandProxy>();
    std::shared_ptr<UsersController> users;

    // Opens no connection and sets no local player, so a test can still stop the server or choose
    // the start-up login first. If the server can't start, the ASSERT fails the set-up and the
    // test body doesn't run.
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(server.start());
        users = CommandsHandler::create<UsersController>(proxy, model);
    }
    // Sets the player before connecting, since the login sent on connect is built from it. It
    // returns once the server has a client, which doesn't yet mean that the login packet has
    // arrived, so tests wait for that separately. A failed ASSERT in here leaves only this helper,
    // not the calling test.
    void connect(bool isAuthenticated = false, int loginType = UserLogInType::ANONYMOUS,
                 std::optional<QString> key = std::nullopt)
    {
        users->setInitialCurrentUser(isAuthenticated, loginType, std::move(key));
        proxy->connect(server.host(), server.port());
        ASSERT_TRUE(server.waitForClient());
    }
    // Waits until the handlers of everything the server sent so far have run.
    void settle(const std::function<bool()>& condition) { ASSERT_TRUE(spinUntil(condition)); }
};

// The same over the fake transport, for the model's details.
struct UsersFake : ModelFixture
{
    FakeLink link;
    std::shared_ptr<UsersController> users;

    // Opening the link already sends the guest login, so every test on this fixture starts with
    // one LoginAnonymous in the sent list. Tests that look at later commands skip it or count from
    // it.
    void SetUp() override
    {
        ModelFixture::SetUp();
        users = CommandsHandler::create<UsersController>(link.proxy, model);
        users->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
        link.open();
    }
    const CurrentUserPtr& me() const { return users->currentUser(); }
};

} // namespace

// --- logins over the loopback interface -----------------------------------------------------

TEST_F(UsersLoopback, FreshClientLogsInAnonymouslyKeepsTheIdAndTheNextStartSendsIt)
{
    connect();
    const auto first = server.waitForPacket("LoginAnonymous");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->params.value(0), "");
    EXPECT_EQ(first->part, 1); // the login goes out first on the fresh connection

    server.sendNumbered("LoggedIn", {userRecord("g-17", "Guest 17")});
    // Sending only puts the reply on the socket. The event loop has to run before the controller
    // sees it, so the new id serves as the sign that the record has been applied.
    settle([&] { return users->currentUser()->id() == "g-17"; });
    const CurrentUserPtr& me = users->currentUser();
    EXPECT_EQ(me->nickname(), "Guest 17");
    EXPECT_FALSE(me->isLogged());
    // The controller, the model's current user and the first entry of the user list must be one
    // shared object, so that a change through one shows in the others.
    EXPECT_EQ(model->users().curretnUser(), me);
    EXPECT_EQ(model->users().allUsers().at(0), std::static_pointer_cast<User>(me));
    EXPECT_EQ(view.calls(), QStringList{"hideAllLoginScreens()"});
    EXPECT_EQ(view.stageEvents(), QStringList{"userLoggedIn"});
    EXPECT_EQ(UsersController::readAnonymousUserId(), "g-17");

    // A second client on the same store sends the kept id.
    auto secondModel = std::make_shared<DataModel>();
    // The second client gets its own proxy and model, so the id can reach it only through the
    // anonymous store.
    auto secondProxy = std::make_shared<CommandProxy>();
    auto second = CommandsHandler::create<UsersController>(secondProxy, secondModel);
    second->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
    secondProxy->connect(server.host(), server.port());
    // The 2 asks for the second LoginAnonymous received over all connections. It isn't a
    // connection number, which is why the connection is checked on its own below.
    const auto again = server.waitForPacket("LoginAnonymous", 5000, 2);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->connection, 2);
    EXPECT_EQ(again->params, QStringList{"g-17"});
}

TEST_F(UsersLoopback, KeptNameAndPasswordGoOutOnEveryReconnect)
{
    connect();
    // Waiting for the guest login first means that the typed login goes out on a connection that
    // is already up, as its second login.
    ASSERT_TRUE(server.waitForPacket("LoginAnonymous"));
    users->logInUserPass("ann", "s3cret");
    const auto typed = server.waitForPacket("LoginUserPass");
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->params, (QStringList{"ann", "s3cret"}));
    server.sendNumbered("LoggedIn", {userRecord("u-5", "Ann", UserLogInType::REGISTERED)});
    settle([&] { return users->currentUser()->isLogged(); });
    EXPECT_EQ(UsersController::readAnonymousUserId(), ""); // only guests are kept
    view.clear();

    // The typed login was the first LoginUserPass, on connection 1, and each drop adds one more,
    // so the nth LoginUserPass belongs to connection n. After the first drop, for example, the
    // second one is expected on connection 2 as part 1, ahead of any other packet there.
    for (int connection = 2; connection <= 3; ++connection) {
        server.dropClient();
        const auto relogin = server.waitForPacket("LoginUserPass", 5000, connection);
        ASSERT_TRUE(relogin.has_value()) << connection;
        EXPECT_EQ(relogin->connection, connection);
        EXPECT_EQ(relogin->part, 1);
        EXPECT_EQ(relogin->params, (QStringList{"ann", "s3cret"}));
    }
    // The single guest login is the one from the first connect. A reconnect that fell back to the
    // guest login would raise the count.
    EXPECT_EQ(server.packetsNamed("LoginAnonymous").size(), 1);
    EXPECT_TRUE(view.calls().isEmpty()); // no dialog on the way
}

TEST_F(UsersLoopback, ConflictShowsTheDialogAndKickResolvesAndLogsInAgain)
{
    connect();
    ASSERT_TRUE(server.waitForPacket("LoginAnonymous"));
    users->logInUserPass("ann", "pw");
    ASSERT_TRUE(server.waitForPacket("LoginUserPass"));
    server.sendNumbered("LoggedInConflict", {"c-9"});
    settle([&] { return !view.stageEvents().isEmpty(); });
    EXPECT_EQ(view.calls(), QStringList{"showLoginConflictScreen()"});
    EXPECT_EQ(view.stageEvents(), QStringList{"userLoggedInConflict"});

    // Kicking answers the conflict with the id from LoggedInConflict and "true", then repeats the
    // typed login at once on the same connection. That makes it LoginUserPass number 2, with a
    // part number one above the answer's.
    users->kickConflictedUser();
    const auto resolve = server.waitForPacket("LoginResolveConflict");
    ASSERT_TRUE(resolve.has_value());
    EXPECT_EQ(resolve->params, (QStringList{"c-9", "true"}));
    const auto relogin = server.waitForPacket("LoginUserPass", 5000, 2);
    ASSERT_TRUE(relogin.has_value());
    EXPECT_EQ(relogin->params, (QStringList{"ann", "pw"}));
    EXPECT_EQ(relogin->part, resolve->part + 1);

    // No new conflict arrives in between, so this also shows that the first answer doesn't clear
    // the kept id: c-9 goes out again, now with "false", followed by LoginUserPass number 3.
    users->leaveConflictedUser();
    const auto leave = server.waitForPacket("LoginResolveConflict", 5000, 2);
    ASSERT_TRUE(leave.has_value());
    EXPECT_EQ(leave->params, (QStringList{"c-9", "false"}));
    EXPECT_TRUE(server.waitForPacket("LoginUserPass", 5000, 3));
}

TEST_F(UsersLoopback, LoggedOutReasonsShowTheKickedDialogsAndGoOnAsGuest)
{
    struct Case
    {
        QString reason;
        QStringList calls;
    };
    // Reason 1 and reason 2 each have a dialog, and the spaces around the 2 must not matter. 0 and
    // the unknown 7 show nothing, yet they lead back to a guest login just the same.
    const QList<Case> cases{
        {"1", {"showYouWereKickedScreen()"}},
        {" 2 ", {"showYouKickedYourselfScreen()"}},
        {"0", {}},
        {"7", {}},
    };
    connect();
    ASSERT_TRUE(server.waitForPacket("LoginAnonymous"));
    // Starts at 1 for the login made by connect(). Each log-out adds one, so the first case waits
    // for the second LoginAnonymous and the fourth case for the fifth.
    int guestLogins = 1;
    for (const Case& c : cases) {
        users->logInUserPass("ann", "pw");
        server.sendNumbered("LoggedIn", {userRecord("u-5", "Ann", UserLogInType::REGISTERED)});
        settle([&] { return users->currentUser()->isLogged(); });
        // Drops the calls made by the login, such as the hiding of the login screens, so that only
        // the log-out's dialogs are compared.
        view.clear();

        server.sendNumbered("LoggedOut", {c.reason});
        ++guestLogins;
        ASSERT_TRUE(server.waitForPacket("LoginAnonymous", 5000, guestLogins)) << c.reason.toStdString();
        const CurrentUserPtr& me = users->currentUser();
        EXPECT_FALSE(me->isLogged());
        EXPECT_EQ(me->loginType(), UserLogInType::ANONYMOUS);
        EXPECT_FALSE(me->pass().has_value()); // the kept credentials are gone
        EXPECT_FALSE(me->username().has_value());
        EXPECT_EQ(view.calls(), c.calls) << c.reason.toStdString();
    }
}

TEST_F(UsersLoopback, RegistrationAndProfileRepliesRaiseErrorResponse)
{
    connect();
    ASSERT_TRUE(server.waitForPacket("LoginAnonymous"));
    QStringList responses;
    users->on<ErrorResponseEvent>(ErrorResponseEvent::ERROR_RESPONSE,
                                  [&](ErrorResponseEvent& e) { responses << e.errorId + "|" + e.errorDescription; });
    users->registerUser("a@b.c", "pw1", "Ann Lee", "ann");
    // A profile edit travels under the same command name as a registration and differs by its five
    // parameters, with the new password before the old one. That is why the test waits for the
    // second UserRegister below.
    users->editProfile("a@b.c", "new", "old", "Ann Lee", "ann");
    const auto registration = server.waitForPacket("UserRegister");
    const auto profile = server.waitForPacket("UserRegister", 5000, 2);
    ASSERT_TRUE(registration && profile);
    EXPECT_EQ(registration->params, (QStringList{"a@b.c", "pw1", "Ann Lee", "ann"}));
    EXPECT_EQ(profile->params, (QStringList{"a@b.c", "new", "old", "Ann Lee", "ann"}));

    // Both reply commands raise the same event. The three replies cover an empty description, a
    // surplus third parameter that is ignored, and a missing description that becomes empty. The
    // id stays text, so "00" isn't turned into "0".
    server.sendNumbered("UserRegistered", {"0", ""});
    server.sendNumbered("UserProfileEdited", {"12", "Name taken", "extra"});
    server.sendNumbered("UserRegistered", {"00"});
    settle([&] { return responses.size() == 3; });
    EXPECT_EQ(responses, (QStringList{"0|", "12|Name taken", "00|"}));

    // A copy keeps the class and the fields.
    const std::unique_ptr<Event> copy = ErrorResponseEvent(ErrorResponseEvent::ERROR_RESPONSE, "12", "Name taken").clone();
    // The cast succeeds only if clone() made a full ErrorResponseEvent and not a bare Event.
    const auto* typed = dynamic_cast<ErrorResponseEvent*>(copy.get());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->errorDescription, "Name taken");
    EXPECT_EQ(copy->toString(), "[ErrorResponseEvent type=\"errorResponse\" errorId=12 errorDescription=Name taken]");
}

TEST_F(UsersLoopback, FifthRefusedConnectionInARowRaisesGoOfflineOnce)
{
    // The port is read while the server is up, because the client must dial it during the outage
    // and the server must come back on it. connect() can't be used here, as it waits for a client
    // that is never accepted.
    const quint16 port = server.port();
    server.stop();
    users->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
    // Short pauses let the attempts add up quickly.
    proxy->socketConnection().setReconnectBackoff(10, 20);
    proxy->connect(server.host(), port);
    // Waiting for the seventh attempt goes past the fifth on purpose: an event raised on each
    // attempt from the fifth on would already show up more than once.
    settle([&] { return proxy->socketConnection().autoReconnectAttempts() >= 7; });
    EXPECT_EQ(view.stageEvents(), QStringList{"goOffline"});

    // Back online, the count starts again: a new outage raises it again at its fifth attempt.
    ASSERT_TRUE(server.start(port));
    // The login proves that the client is connected again, so the next stop begins a new outage
    // and the attempts counted afterwards belong to it.
    ASSERT_TRUE(server.waitForPacket("LoginAnonymous"));
    server.stop();
    settle([&] { return proxy->socketConnection().autoReconnectAttempts() >= 6; });
    EXPECT_EQ(view.stageEvents(), (QStringList{"goOffline", "goOffline"}));
}

// --- details through the fake transport -------------------------------------------------------

TEST_F(UsersFake, StartUpLoginTypeAndKeyChooseTheAutomaticLogin)
{
    struct Case
    {
        int loginType;
        std::optional<QString> key;
        QString expected;
    };
    // The last case passes a key with the anonymous type, and the key must not be used. The middle
    // one has a token login without a key, which still goes out, with null in its place.
    const QList<Case> cases{
        {UserLogInType::FACEBOOK, QString("key-1"), "LoginToken(2,key-1)"},
        {UserLogInType::REGISTERED, std::nullopt, "LoginToken(1,null)"},
        {UserLogInType::ANONYMOUS, QString("key-1"), "LoginAnonymous()"},
    };
    for (const Case& c : cases) {
        FakeLink other;
        auto controller = CommandsHandler::create<UsersController>(other.proxy, std::make_shared<DataModel>());
        controller->setInitialCurrentUser(c.loginType != UserLogInType::ANONYMOUS, c.loginType, c.key);
        other.open();
        // Opening and then reconnecting gives two logins, and both must be the same: the start-up
        // choice is not used up by the first connect.
        other.reconnect();
        EXPECT_EQ(other.sent(), (QStringList{c.expected, c.expected})) << c.expected.toStdString();
    }
}

TEST_F(UsersFake, OneLoginPerConnectAndTheSwitchRemovesIt)
{
    EXPECT_TRUE(users->automaticReLogin());
    EXPECT_EQ(link.sent(), QStringList{"LoginAnonymous()"});

    users->setAutomaticReLogin(true); // no change: still one handler
    link.reconnect();
    EXPECT_EQ(link.sentNamed("LoginAnonymous").size(), 2);

    // Switching off takes the handler away, so this reconnect leaves the count at 2. Switching on
    // again adds one handler and the next reconnect makes it 3.
    users->setAutomaticReLogin(false);
    link.reconnect();
    EXPECT_EQ(link.sentNamed("LoginAnonymous").size(), 2);

    users->setAutomaticReLogin(true);
    link.reconnect();
    EXPECT_EQ(link.sentNamed("LoginAnonymous").size(), 3);
}

TEST_F(UsersFake, LoggedInCopiesTheRecordFieldByField)
{
    // Two parts of this input must have no effect: the online value "false" and the second user
    // element.
    link.receive("LoggedIn", {usersXml({userXml({{"id", "u-1"},
                                                 {"nickname", "Ann"},
                                                 {"loggedType", "1"},
                                                 {"avatarurl", "pic-7"},
                                                 {"rating", "1450"},
                                                 {"gender", "female"},
                                                 {"fullname", "Ann Lee"},
                                                 {"email", "ann@example.org"},
                                                 {"userType", "3"},
                                                 {"online", "false"}}),
                                        userXml({{"id", "u-2"}})})});
    const CurrentUserPtr& me = this->me();
    EXPECT_EQ(me->id(), "u-1");
    EXPECT_EQ(me->nickname(), "Ann");
    EXPECT_EQ(me->loginType(), UserLogInType::REGISTERED);
    EXPECT_EQ(me->rating(), 1450);
    EXPECT_EQ(me->gender(), "female");
    EXPECT_EQ(me->fullName(), "Ann Lee");
    EXPECT_EQ(me->email(), "ann@example.org");
    EXPECT_EQ(me->userType(), "3");
    EXPECT_TRUE(me->online()); // the record never sets the flag
    EXPECT_TRUE(me->isLogged());
    EXPECT_EQ(model->users().allUsers().size(), 1); // the second element is ignored
}

TEST_F(UsersFake, OnlineAndOfflineListsKeepTheFlagsInStep)
{
    link.receive("LoggedIn", {userRecord("me", "Me")});
    const UserPtr ai = users->getAIPlayer(1);

    // A list without the local player: everyone not named goes offline, the local player too.
    link.receive("UserListOnline", {usersXml({userXml({{"id", "a"}, {"nickname", "A"}}),
                                              userXml({{"id", "b"}, {"nickname", "B"}}), "<game id=\"x\"/>"})});
    const UserPtr a = users->hasUser("a");
    const UserPtr b = users->hasUser("b");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->online() && b->online());
    EXPECT_FALSE(me()->online());
    EXPECT_FALSE(ai->online());
    // The four are the local player, the computer player, a and b. The game element in the list
    // made no user.
    EXPECT_EQ(model->users().allUsers().size(), 4);

    // A shorter list: b ends offline; the local player is listed but its fields stay.
    link.receive("UserListOnline",
                 {usersXml({userXml({{"id", "me"}, {"nickname", "Renamed"}}), userXml({{"id", "a"}, {"nickname", "A2"}})})});
    EXPECT_TRUE(a->online());
    EXPECT_EQ(a->nickname(), "A2");
    EXPECT_FALSE(b->online());
    EXPECT_TRUE(me()->online());
    EXPECT_EQ(me()->nickname(), "Me");

    // The offline list copies onto every user it names but the local player, whose record
    // belongs to its own login.
    link.receive("UserListOffline", {usersXml({userXml({{"id", "me"}, {"nickname", "Me2"}, {"loggedType", "0"}}),
                                               userXml({{"id", "a"}, {"nickname", "A3"}})})});
    EXPECT_TRUE(me()->online());
    EXPECT_EQ(me()->nickname(), "Me");
    EXPECT_FALSE(a->online());
    EXPECT_EQ(a->nickname(), "A3");
    link.receive("UserListOnline", {usersXml({userXml({{"id", "me"}}), userXml({{"id", "a"}, {"nickname", "A2"}})})});
    EXPECT_TRUE(a->online());

    // Single logins and log-outs; an id never seen makes an offline user.
    link.receive("UserLoggedIn", {userRecord("b", "B2")});
    // b has been offline since the shorter list left it out, so only this single login can have
    // set the flag.
    EXPECT_TRUE(b->online());
    EXPECT_EQ(b->nickname(), "B2");
    link.receive("UserLoggedOut", {"new-1"});
    const UserPtr stranger = users->hasUser("new-1");
    ASSERT_TRUE(stranger);
    EXPECT_FALSE(stranger->online());
    // One more than before, for new-1. The repeated lists and logins updated the existing users
    // and added no duplicates.
    EXPECT_EQ(model->users().allUsers().size(), 5);
}

TEST_F(UsersFake, GetUserNeverFailsAndComputerPlayersAreReset)
{
    // hasUser only looks, while getUser creates a missing user, so this check has to come before
    // the first getUser.
    EXPECT_EQ(users->hasUser("x"), nullptr);
    const UserPtr x = users->getUser("x");
    ASSERT_TRUE(x);
    EXPECT_EQ(users->getUser("x"), x);
    EXPECT_EQ(users->hasUser("x"), x);
    EXPECT_EQ(x->nickname(), "");
    EXPECT_EQ(x->rating(), 1000);

    const UserPtr ai = users->getAIPlayer(1);
    EXPECT_EQ(ai->id(), "AI_1");
    EXPECT_TRUE(std::dynamic_pointer_cast<AIUser>(ai));
    ai->setNickname("Bot");
    ai->setRating(1700);
    // Asking again returns the same object but resets it, so the pointer already held sees "Bot"
    // go back to "AI" and 1700 back to 0.
    EXPECT_EQ(users->getAIPlayer(1), ai);
    EXPECT_EQ(ai->nickname(), "AI");
    EXPECT_EQ(ai->rating(), 0);
    EXPECT_NE(users->getAIPlayer(2), ai);
    EXPECT_EQ(model->users().allUsers().size(), 4); // the local player, x, AI_1, AI_2
}

TEST_F(UsersFake, RefusedLoginShowsTheDialogAndTheReconnectRepeatsIt)
{
    // The typed credentials are kept before the server has answered, and a refusal doesn't clear
    // them, so the reconnect below sends them again.
    users->logInUserPass("ann", "wrong");
    link.receive("LoggedInFailed", {"3"});
    EXPECT_EQ(view.calls(), QStringList{"showIncorrectLoginScreen()"});
    link.reconnect();
    EXPECT_EQ(link.sent().last(), "LoginUserPass(ann,wrong)");
}

TEST_F(UsersFake, ResolvingBeforeAnyConflictSendsNull)
{
    users->leaveConflictedUser();
    // mid(1) skips the guest login from the set-up. Without a conflict there is no id to send, so
    // null goes out, and the login that follows is the guest one because nothing else was typed.
    EXPECT_EQ(link.sent().mid(1), (QStringList{"LoginResolveConflict(null,false)", "LoginAnonymous()"}));
}

TEST_F(UsersFake, LogOutForgetsTheKeptCredentials)
{
    users->logInUserPass("ann", "pw");
    link.receive("LoggedIn", {userRecord("u-5", "Ann", UserLogInType::REGISTERED)});
    users->logOut();
    EXPECT_EQ(link.sent().last(), "Logout()");
    // No LoggedOut has come from the server here: logOut() resets the local player by itself,
    // right after sending its command.
    EXPECT_FALSE(me()->isLogged());
    EXPECT_FALSE(me()->pass().has_value());
    EXPECT_FALSE(me()->username().has_value());
}

TEST_F(UsersFake, NoPasswordOrKeyInAnyLogLine)
{
    // The capture has to exist before the first credential is used, or earlier lines would escape
    // the check.
    LogCapture log;
    users->logInUserPass("ann", "pw-XYZ-123");
    link.receive("LoggedIn", {userRecord("u-5", "Ann", UserLogInType::REGISTERED)});
    link.reconnect();
    users->editProfile("a@b.c", "new-PW-456", "pw-XYZ-123", "Ann", "ann");
    users->registerUser("a@b.c", "reg-PW-789", "Ann", "ann");
    users->logInKey(UserLogInType::FACEBOOK, QString("key-TOK-000"));
    // These two checks show that the credentials really went over the link, the second time
    // through the reconnect. Together with the log not being empty, they keep the loop below from
    // passing just because nothing happened.
    EXPECT_EQ(link.sentNamed("LoginUserPass").size(), 2);
    EXPECT_EQ(link.sent().last(), "LoginToken(2,key-TOK-000)");
    EXPECT_FALSE(log.lines.isEmpty());
    for (const QString& line : log.lines)
        for (const char* secret : {"pw-XYZ-123", "new-PW-456", "reg-PW-789", "key-TOK-000"})
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

TEST(UsersControllerAlone, CommandsBeforeTheLocalPlayerOrWithoutAViewAreLoggedNotFatal)
{
    // There is no fixture to reset the store, so the test clears it before and after, and no kept
    // guest id passes from one test to another.
    clearAnonymousStore();
    auto model = std::make_shared<DataModel>();
    FakeLink link;
    auto users = CommandsHandler::create<UsersController>(link.proxy, model);
    LogCapture log;
    link.open(); // no local player yet: nothing to log in with
    EXPECT_TRUE(link.sent().isEmpty());
    link.receive("LoggedIn", {userRecord("u", "U")});
    link.receive("LoggedInConflict", {"c"});
    EXPECT_TRUE(log.contains("UserCommandsHandler > onLogged > event: "));
    EXPECT_TRUE(log.contains("no local player"));
    EXPECT_TRUE(log.contains("no main view"));
    // A LoggedIn record only fills in an existing local player; it doesn't create one.
    EXPECT_EQ(users->currentUser(), nullptr);
    clearAnonymousStore();
}
