/*
 * Drives the chat controller with server packets and checks the rooms, members and messages that
 * result in the shared data model. Most tests use the fake link, where a packet is fully handled
 * before receive() returns, so expectations can follow it directly; the last test runs over a real
 * loopback connection and has to wait for each effect. The chat controller is built on the users
 * controller and the same model, so senders and members are compared as the very objects the users
 * controller holds. Room "0" is the main room, the one room here that writes join and leave
 * notices.
 */
#include "controllers/ChatController.h"

#include "chat/MessageType.h"
#include "controllers/ControllerFixtures.h"
#include "controllers/GamesController.h"
#include "data/Game.h"
#include "data/UserLogInType.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace controller_test;

namespace {

// Keeps the room's own member order, so comparing the result checks the order as well as the
// membership.
QStringList memberIds(const ChatRoomPtr& room)
{
    QStringList ids;
    for (const UserPtr& user : room->users())
        ids << user->id();
    return ids;
}

// Join and leave notices are messages too, so in the main room they appear in this list next to
// what users wrote.
QStringList messageTexts(const ChatRoomPtr& room)
{
    QStringList texts;
    for (const MessagePtr& message : room->messages())
        texts << message->text();
    return texts;
}

// The users controller first, then the chat controller, as the application builds them; the
// local player is set before the chat controller exists only where a test says so.
struct ChatFake : ModelFixture
{
    FakeLink link;
    std::shared_ptr<UsersController> users;
    std::shared_ptr<ChatController> chat;

    // Both controllers must exist before the link opens, or the login would find no listener. The
    // local player is set after the chat controller is built, so the main room starts empty and
    // "LoggedIn" brings in "me" with one notice. Each test therefore begins with one member and
    // one message in the main room.
    void SetUp() override
    {
        ModelFixture::SetUp();
        users = CommandsHandler::create<UsersController>(link.proxy, model);
        chat = CommandsHandler::create<ChatController>(link.proxy, model, users);
        users->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
        link.open();
        link.receive("LoggedIn", {userRecord("me", "Me")});
    }
    // Asks the controller, not the store: the two can differ once the server has destroyed room
    // "0".
    ChatRoomPtr main() const { return chat->mainChatRoom(); }
};

} // namespace

TEST(ChatControllerAlone, MainRoomIsMadeAtConstructionWithTheLocalPlayerIfAny)
{
    auto model = std::make_shared<DataModel>();
    FakeLink link;
    auto users = CommandsHandler::create<UsersController>(link.proxy, model);
    auto chat = CommandsHandler::create<ChatController>(link.proxy, model, users);
    const ChatRoomPtr room = chat->mainChatRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(room, model->chat().mainChatRoom());
    EXPECT_EQ(room->id(), "0");
    EXPECT_EQ(room->name(), "Main Chat");
    EXPECT_EQ(room->settings(), ChatRoomSettings(true, true));
    EXPECT_EQ(model->chat().chatRooms().items(), std::vector<ChatRoomPtr>{room});
    EXPECT_TRUE(room->users().empty());

    users->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
    auto model2 = std::make_shared<DataModel>();
    // A second controller on a fresh model, now that the users controller has a local player.
    auto chat2 = CommandsHandler::create<ChatController>(link.proxy, model2, users);
    // One member whose id is still empty, because no login has given it one; this is not the same
    // as an empty list.
    EXPECT_EQ(memberIds(chat2->mainChatRoom()), QStringList{""});
}

TEST_F(ChatFake, LoggedInJoinsTheLocalPlayerOnceWithOneNotice)
{
    // Compares pointers, so the member has to be the current user object itself and not another
    // record with the same id.
    EXPECT_EQ(main()->users().items(), std::vector<UserPtr>{users->currentUser()});
    EXPECT_EQ(messageTexts(main()), QStringList{ChatRoom::joinNotice("Me")});

    // A reconnect, or a change from guest to account: the same object, no second notice.
    link.reconnect();
    link.receive("LoggedIn", {userRecord("me", "Me", UserLogInType::REGISTERED)});
    EXPECT_EQ(main()->users().size(), 1);
    EXPECT_EQ(main()->messages().size(), 1);
}

TEST_F(ChatFake, UserLoginsAndLogOutsMoveMainRoomMembersWithEscapedNotices)
{
    link.receive("UserLoggedIn", {userRecord("b", "<b>Bob</b> & co")});
    link.receive("UserLoggedIn", {userRecord("b", "<b>Bob</b> & co")}); // already a member
    link.receive("UserLoggedOut", {"b"});
    link.receive("UserLoggedOut", {"b"});     // no longer a member
    link.receive("UserLoggedOut", {"ghost"}); // never was
    // Skips the local player's join notice at index 0. Five packets leave two notices: the
    // repeated login, the repeated log-out and the unknown id add none.
    EXPECT_EQ(messageTexts(main()).mid(1),
              (QStringList{ChatRoom::joinNotice("<b>Bob</b> & co"), ChatRoom::leaveNotice("<b>Bob</b> & co")}));
    // The comparison above uses the same notice functions on both sides and would pass whatever
    // they return, so the escaped form is spelled out here.
    EXPECT_TRUE(messageTexts(main()).at(1).contains("&lt;b&gt;Bob&lt;/b&gt; &amp; co"));
    EXPECT_EQ(memberIds(main()), QStringList{"me"});
}

TEST_F(ChatFake, OnlineListReplacesTheMembersWithoutNotices)
{
    link.receive("UserLoggedIn", {userRecord("gone", "Gone")});
    // Counted after Gone's arrival, so it includes that join notice; the list then drops Gone
    // without adding a leave notice.
    const qsizetype notices = main()->messages().size();
    link.receive("UserListOnline", {usersXml({userXml({{"id", "a"}}), userXml({{"id", "me"}}), userXml({{"id", "b"}})})});
    // In the order of allUsers: the local player first, then a and b as they were met.
    EXPECT_EQ(memberIds(main()), (QStringList{"me", "a", "b"}));
    EXPECT_EQ(main()->messages().size(), notices);
}

TEST_F(ChatFake, MessagesArePlainTextAndFindOrMakeRoomsAndSenders)
{
    // The positions are room id, sender id, message id and text. Neither the room nor the sender
    // is known yet, so this one packet has to create both.
    link.receive("ChatMessaged", {"r-9", "stranger", "m-1", "<i>hi</i> & bye"});
    const ChatRoomPtr room = chat->getChatRoom("r-9");
    ASSERT_EQ(room->messages().size(), 1);
    const MessagePtr message = room->messages().at(0);
    EXPECT_EQ(message->text(), "<i>hi</i> & bye");
    EXPECT_FALSE(message->isTextFlow());
    EXPECT_EQ(message->messageID(), "m-1");
    EXPECT_EQ(message->type(), MessageType::RECEIVED);
    ASSERT_TRUE(message->user());
    EXPECT_EQ(message->user()->id(), "stranger");
    // The packet names the sender by id alone, so the new record has no nickname.
    EXPECT_EQ(message->user()->nickname(), "");
    EXPECT_EQ(message->user(), users->hasUser("stranger"));
    EXPECT_EQ(room->settings(), ChatRoomSettings()); // no notices outside the main room

    // Short packets read missing positions as empty texts.
    link.receive("ChatMessaged", {"r-9", "me", "m-2"});
    EXPECT_EQ(room->messages().at(1)->text(), "");
    // The sender's id decides the type: "me" is the local player, so the message counts as sent.
    EXPECT_EQ(room->messages().at(1)->type(), MessageType::SENT);
}

TEST_F(ChatFake, RoomRecordsKeepOldValuesForEmptyFields)
{
    // The positions are id, name, password, topic and members.
    link.receive("ChatCreated", {"r-1", "Lobby", "pw", "Openings", usersXml({userXml({{"id", "x"}})})});
    const ChatRoomPtr room = chat->getChatRoom("r-1");
    EXPECT_EQ(room->name(), "Lobby");
    EXPECT_EQ(room->password(), "pw");
    EXPECT_EQ(room->topic(), "Openings");
    EXPECT_TRUE(room->users().empty()); // the record's members are not applied

    // Only the topic is filled in, so it alone changes; the empty name and password leave "Lobby"
    // and "pw" standing.
    link.receive("ChatCreated", {"r-1", "", "", "Endgames", ""});
    EXPECT_EQ(room->name(), "Lobby");
    EXPECT_EQ(room->password(), "pw");
    EXPECT_EQ(room->topic(), "Endgames");

    // An invitation carries the inviter at 4 and the members at 5.
    link.receive("ChatInvited", {"r-2", "Private", "", "", "inviter", usersXml({})});
    EXPECT_EQ(chat->getChatRoom("r-2")->name(), "Private");
    // The inviter's id is not turned into a user record, unlike a message's sender.
    EXPECT_EQ(users->hasUser("inviter"), nullptr);
    // The main room, r-1 and r-2: the second record for r-1 updated the room in place.
    EXPECT_EQ(model->chat().chatRooms().size(), 3);
}

TEST_F(ChatFake, JoinLeaveAndDestroyInOtherRooms)
{
    link.receive("ChatJoined", {"r-1", "a"});
    link.receive("ChatJoined", {"r-1", "me"});
    link.receive("ChatLeft", {"r-1", "a"});
    const ChatRoomPtr room = chat->getChatRoom("r-1");
    EXPECT_EQ(memberIds(room), QStringList{"me"});
    // Two joins and a leave wrote nothing, since a room made on demand has the default settings,
    // without notices.
    EXPECT_TRUE(room->messages().empty());

    link.receive("ChatDestroyed", {"r-1", "closed"});
    EXPECT_FALSE(model->chat().chatRooms().contains(room));
    EXPECT_EQ(memberIds(room), QStringList{"me"}); // the room object itself is left alone
    link.receive("ChatDestroyed", {"never"});      // made and removed again: no trace
    EXPECT_EQ(model->chat().chatRooms().size(), 1);
}

TEST_F(ChatFake, DestroyingTheMainRoomCutsItOffFromLaterRoomCommands)
{
    const ChatRoomPtr original = main();
    link.receive("ChatDestroyed", {"0", ""});
    EXPECT_FALSE(model->chat().chatRooms().contains(original));
    // The controller keeps its own reference to the main room, so removal from the store does not
    // change what it returns.
    EXPECT_EQ(main(), original);

    link.receive("ChatMessaged", {"0", "a", "m-1", "hello"});
    // The lookup goes by the store, where the message has just made a new room "0" with default
    // settings.
    const ChatRoomPtr fresh = chat->getChatRoom("0");
    EXPECT_NE(fresh, original);
    EXPECT_EQ(fresh->settings(), ChatRoomSettings());
    EXPECT_EQ(messageTexts(fresh), QStringList{"hello"});
    EXPECT_EQ(original->messages().size(), 1); // only the local player's join notice
}

TEST_F(ChatFake, GameRoomGoesToTheGameThroughTheLink)
{
    LogCapture log;
    // The game id stands at position 5, behind the members. With no link set and no games
    // controller registered, the room is still made and the log tells why no game received it.
    link.receive("ChatGameCreated", {"g-room", "Game 5", "", "", usersXml({}), "game-5"});
    EXPECT_TRUE(log.contains("no games controller"));
    EXPECT_EQ(chat->getChatRoom("g-room")->name(), "Game 5");

    QStringList linked;
    chat->setGameChatRoomLink([&](const QString& gameId, const ChatRoomPtr& room) { linked << gameId + ":" + room->id(); });
    // The empty name keeps "Game 5", and the room is handed over although it existed before.
    link.receive("ChatGameCreated", {"g-room", "", "", "", "", "game-5"});
    EXPECT_EQ(linked, QStringList{"game-5:g-room"});
    EXPECT_EQ(chat->getChatRoom("g-room")->name(), "Game 5");
}

TEST_F(ChatFake, GameRoomGoesToTheGameOfTheRegistrysGamesController)
{
    auto games = CommandsHandler::create<GamesController>(link.proxy, model, users);
    Globals::setGamesController(games);
    // Makes the record for game-7 beforehand, so the first packet has to find it while the second
    // has to create game-8.
    const GamePtr known = games->getGame("game-7");
    link.receive("ChatGameCreated", {"r7", "Room 7", "", "", usersXml({}), "game-7"});
    link.receive("ChatGameCreated", {"r8", "Room 8", "", "", usersXml({}), "game-8"}); // a game not met yet
    EXPECT_EQ(known->chatRoom(), chat->getChatRoom("r7"));
    ASSERT_TRUE(games->getGame("game-8"));
    EXPECT_EQ(games->getGame("game-8")->chatRoom(), chat->getChatRoom("r8"));
    EXPECT_EQ(model->games().allGames().size(), 2);

    // A record without game id gives the room to no game (the quick game's id is "").
    const GamePtr quick = games->getQuickGame();
    LogCapture log;
    link.receive("ChatGameCreated", {"r9", "Room 9", "", "", usersXml({}), ""});
    EXPECT_EQ(quick->chatRoom(), nullptr);
    EXPECT_TRUE(log.contains("no game id"));
    // The fixture's TearDown resets only the model, so without this line the registry would carry
    // the controller into later tests.
    Globals::setGamesController(nullptr);
}

// A hostile server cannot grow the rooms or a room's messages without bound: rooms past the cap
// are not stored, a room keeps its newest messages, and each kind of refusal is logged once.
TEST_F(ChatFake, RoomsAndMessagesStopGrowingAtTheirCaps)
{
    LogCapture log;
    // Counting starts at the current size, 1 for the main room, so the ids run from r1 to
    // MAX_ROOMS - 1 and the store ends exactly full.
    for (int n = model->chat().chatRooms().size(); n < ChatController::MAX_ROOMS; ++n)
        chat->getChatRoom(QStringLiteral("r%1").arg(n));
    ASSERT_EQ(model->chat().chatRooms().size(), ChatController::MAX_ROOMS);
    const ChatRoomPtr extra = chat->getChatRoom("one-too-many");
    // Past the cap the caller still gets a usable room and not null; it is just missing from the
    // store.
    EXPECT_EQ(extra->id(), "one-too-many");
    link.receive("ChatMessaged", {"two-too-many", "u1", "m1", "hello"});
    EXPECT_EQ(model->chat().chatRooms().size(), ChatController::MAX_ROOMS);
    EXPECT_EQ(chat->getChatRoom("r5")->id(), "r5"); // known rooms are still found
    // Two rooms were refused, one by a direct call and one by a packet, yet one line is logged.
    EXPECT_EQ(log.messages().filter("rooms are not stored").size(), 1);

    const ChatRoomPtr room = chat->getChatRoom("r5");
    // Sends texts 0 to MAX_MESSAGES + 2, three more than fit, so 0, 1 and 2 drop out and "text 3"
    // becomes the oldest.
    for (int n = 0; n < ChatRoom::MAX_MESSAGES + 3; ++n)
        link.receive("ChatMessaged", {"r5", "u1", QString::number(n), QStringLiteral("text %1").arg(n)});
    ASSERT_EQ(room->messages().size(), ChatRoom::MAX_MESSAGES);
    EXPECT_EQ(room->messages()[0]->text(), "text 3");
    // The link back to the dropped "text 2" has to be cut as well, or the chain would still lead
    // to it.
    EXPECT_EQ(room->messages()[0]->previousMessage(), nullptr);
    EXPECT_EQ(room->messages()[ChatRoom::MAX_MESSAGES - 1]->text(),
              QStringLiteral("text %1").arg(ChatRoom::MAX_MESSAGES + 2));
    EXPECT_EQ(log.messages().filter("the oldest are dropped").size(), 1);
}

TEST_F(ChatFake, RoomPasswordsStayOutOfTheLog)
{
    LogCapture log;
    link.receive("ChatCreated", {"r-1", "Lobby", "room-PW-77", "", ""});
    link.receive("ChatInvited", {"r-2", "Lobby", "room-PW-77", "", "x", ""});
    link.receive("ChatGameCreated", {"r-3", "Lobby", "room-PW-77", "", "", "g"});
    // Shows that the password was read and stored, so its absence from the log is not due to a
    // packet that was ignored.
    EXPECT_EQ(chat->getChatRoom("r-3")->password(), "room-PW-77");
    for (const QString& line : log.lines)
        EXPECT_FALSE(line.contains("room-PW-77")) << line.toStdString();
}

// --- over the loopback interface ----------------------------------------------------------------

TEST_F(ModelFixture, ChatMessagesGoOutAndComeBackAsSentOrReceived)
{
    ScriptedGameServer server;
    ASSERT_TRUE(server.start());
    auto proxy = std::make_shared<CommandProxy>();
    auto users = CommandsHandler::create<UsersController>(proxy, model);
    auto chat = CommandsHandler::create<ChatController>(proxy, model, users);
    users->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
    proxy->connect(server.host(), server.port());
    ASSERT_TRUE(server.waitForPacket("LoginAnonymous"));
    server.sendNumbered("LoggedIn", {userRecord("me", "Me")});
    server.sendNumbered("UserLoggedIn", {userRecord("bob", "Bob")});
    const ChatRoomPtr main = chat->mainChatRoom();
    // Packets arrive asynchronously here, so the test waits until "me" and "bob" are both members
    // before counting messages; otherwise a late join notice would shift the indexes used below.
    ASSERT_TRUE(spinUntil([&] { return main->users().size() == 2; }));
    const qsizetype before = main->messages().size();

    chat->addMessage(main, "hello all");
    const auto out = server.waitForPacket("ChatMessage");
    ASSERT_TRUE(out.has_value());
    // The client sends room id and text without naming a sender; the sender and message id come
    // with the server's echo.
    EXPECT_EQ(out->params, (QStringList{"0", "hello all"}));
    EXPECT_EQ(main->messages().size(), before); // nothing until the server echoes it

    server.sendNumbered("ChatMessaged", {"0", "me", "m-1", "hello all"});
    server.sendNumbered("ChatMessaged", {"0", "bob", "m-2", "hi"});
    ASSERT_TRUE(spinUntil([&] { return main->messages().size() == before + 2; }));
    const MessagePtr mine = main->messages().at(before);
    const MessagePtr theirs = main->messages().at(before + 1);
    EXPECT_EQ(mine->type(), MessageType::SENT);
    // The cast brings the current user's pointer to the base type, so both sides compare as the
    // same kind of pointer.
    EXPECT_EQ(mine->user(), std::static_pointer_cast<User>(users->currentUser()));
    EXPECT_EQ(mine->text(), "hello all");
    EXPECT_EQ(theirs->type(), MessageType::RECEIVED);
    EXPECT_EQ(theirs->user(), users->hasUser("bob"));
    EXPECT_EQ(theirs->user()->nickname(), "Bob");
}
