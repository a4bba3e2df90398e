/*
 * Exercises ChatRoom on its own, without a client or server. Joining and leaving change the member
 * list and, if the room's settings ask for it, append a system notice to the same message list
 * that addMessage fills. The type of a message depends on its sender and on the local player found
 * through the global model, so the fixture registers a model before each test and removes it
 * afterwards. The last two tests run without that model.
 */
#include "chat/ChatRoom.h"
#include "chat/MessageType.h"
#include "data/DataModel.h"
#include "data/Globals.h"

#include <gtest/gtest.h>

namespace {
// Puts a model with a local player into the registry for one test.
struct ModelFixture : ::testing::Test
{
    std::shared_ptr<DataModel> model = std::make_shared<DataModel>();
    CurrentUserPtr me = std::make_shared<CurrentUser>("1", "Me");
    void SetUp() override
    {
        // The player is set before the model is published, so anyone who reacts to the registry
        // finds a complete model.
        model->users().setCurretnUser(me);
        Globals::setModel(model);
    }
    // The registry outlives the test, so it must not keep this model for the next one.
    void TearDown() override { Globals::setModel(nullptr); }

    // Makes a new object at each call; two users with equal ids are still different pointers.
    static UserPtr user(const QString& id, const QString& nick) { return std::make_shared<User>(id, nick); }
    // Both settings are on here, which gives join and leave notices. A room made without settings
    // has both off.
    static ChatRoom mainRoom() { return ChatRoom("0", "Main Chat", "", "", ChatRoomSettings(true, true)); }
};

using ChatRoomTest = ModelFixture;
} // namespace

TEST_F(ChatRoomTest, JoinNoticeComesBeforeTheMemberAndOnlyOnce)
{
    ChatRoom room = mainRoom();
    auto ann = user("2", "Ann");
    // Starts as true so that the test fails if the listener never runs. A second notice would fail
    // it too, since Ann is a member by then and the value would turn true again.
    bool memberWhenNoticeArrived = true;
    room.messages().addEventListener(CollectionEvent::COLLECTION_CHANGE,
                                     [&](Event&) { memberWhenNoticeArrived = room.users().contains(ann); });
    room.addUser(ann);
    room.addUser(ann);
    EXPECT_FALSE(memberWhenNoticeArrived);
    ASSERT_EQ(room.users().size(), 1);
    ASSERT_EQ(room.messages().size(), 1);
    const MessagePtr& m = room.messages()[0];
    EXPECT_EQ(m->text(), "<span color=\"#889409\" fontWeight=\"bold\" fontStyle=\"italic\">Ann</span> joined");
    EXPECT_EQ(m->type(), MessageType::SYSTEM);
    EXPECT_EQ(m->user(), nullptr);
    EXPECT_EQ(m->messageID(), "");
    EXPECT_TRUE(m->isTextFlow());
    EXPECT_TRUE(m->timestamp().isValid());
}

// A notice is written only when a member was really removed. The join notice is message 0, so the
// leave notice is message 1, and it lacks the italic style of the join.
TEST_F(ChatRoomTest, LeaveNoticeOnlyForMembers)
{
    ChatRoom room = mainRoom();
    auto ann = user("2", "Ann");
    room.removeUser(ann); // not a member: nothing
    EXPECT_TRUE(room.messages().empty());
    room.addUser(ann);
    room.removeUser(ann);
    EXPECT_TRUE(room.users().empty());
    ASSERT_EQ(room.messages().size(), 2);
    EXPECT_EQ(room.messages()[1]->text(), "<span color=\"#889409\" fontWeight=\"bold\">Ann</span> left");
}

TEST_F(ChatRoomTest, DefaultRoomAddsNoNoticesAndRefreshReplacesMembers)
{
    ChatRoom room("5", "Game room");
    EXPECT_EQ(room.settings(), ChatRoomSettings(false, false));
    std::vector<UserPtr> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(user(QString::number(i), "u" + QString::number(i)));
    for (const auto& u : five)
        room.addUser(u);
    room.removeUser(five[0]);
    EXPECT_TRUE(room.messages().empty());

    ChatRoom main = mainRoom();
    for (const auto& u : five)
        main.addUser(u);
    const auto before = main.messages().size();
    // Two known users in a changed order around a new one: the list must be replaced as given, not
    // merged with the five.
    const std::vector<UserPtr> three = {five[4], user("9", "new"), five[1]};
    main.refreshUsersList(three);
    EXPECT_EQ(main.users().items(), three);
    // Still the five join notices. A refresh is silent even in a room that announces joins and
    // leaves.
    EXPECT_EQ(main.messages().size(), before);
}

TEST_F(ChatRoomTest, NicknameMarkupShowsAsText)
{
    ChatRoom room = mainRoom();
    room.addUser(user("3", "</span><img src=x onerror=alert(1)>"));
    room.removeUser(room.users()[0]);
    const QString escaped = "&lt;/span&gt;&lt;img src=x onerror=alert(1)&gt;";
    ASSERT_EQ(room.messages().size(), 2);
    EXPECT_EQ(room.messages()[0]->text(),
              "<span color=\"#889409\" fontWeight=\"bold\" fontStyle=\"italic\">" + escaped + "</span> joined");
    EXPECT_EQ(room.messages()[1]->text(), "<span color=\"#889409\" fontWeight=\"bold\">" + escaped + "</span> left");
    // The ampersand has to be escaped before the other characters, or the & of an entity such as
    // &quot; would be escaped a second time.
    EXPECT_EQ(
        ChatRoom::joinNotice("a&b \"q\" 'x'"),
        "<span color=\"#889409\" fontWeight=\"bold\" fontStyle=\"italic\">a&amp;b &quot;q&quot; &#39;x&#39;</span> joined");
}

TEST_F(ChatRoomTest, MessageTypesAndLinks)
{
    ChatRoom room;
    auto other = user("2", "Ann");
    // Sent or received is decided by object identity, so an equal id is not enough to count as the
    // local player.
    auto twin = std::make_shared<User>("1", "Me"); // same id as the local player, another object
    const MessagePtr sent = room.addMessage("hi", me, "m1");
    const MessagePtr received = room.addMessage("hello", other, "m2");
    const MessagePtr system = room.addMessage("notice");
    const MessagePtr sameIdOtherObject = room.addMessage("x", twin);
    EXPECT_EQ(sent->type(), MessageType::SENT);
    EXPECT_EQ(received->type(), MessageType::RECEIVED);
    EXPECT_EQ(system->type(), MessageType::SYSTEM);
    EXPECT_EQ(sameIdOtherObject->type(), MessageType::RECEIVED);
    EXPECT_EQ(sent->messageID(), "m1");
    EXPECT_FALSE(sent->isTextFlow());

    // Each new message is linked to the one before it as it is added; the ends of the chain have
    // null links.
    EXPECT_EQ(sent->previousMessage(), nullptr);
    EXPECT_EQ(sent->nextMessage(), received);
    EXPECT_EQ(received->previousMessage(), sent);
    EXPECT_EQ(received->nextMessage(), system);
    EXPECT_EQ(sameIdOtherObject->nextMessage(), nullptr);
    EXPECT_EQ(room.messages().size(), 4);

    // Without a model in the registry a sender is simply someone else.
    Globals::setModel(nullptr);
    EXPECT_EQ(room.addMessage("late", me)->type(), MessageType::RECEIVED);
}

TEST(ChatRoom, ConstructorOrderAndSecretPassword)
{
    ChatRoom room("7", "Room", "pw-secret", "Topic");
    EXPECT_EQ(room.id(), "7");
    EXPECT_EQ(room.name(), "Room");
    EXPECT_EQ(room.password(), "pw-secret");
    EXPECT_EQ(room.topic(), "Topic");
    QList<PropertyChangeEvent> changes;
    room.on<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE, [&](PropertyChangeEvent& e) { changes << e; });
    room.setPassword("other-secret");
    ASSERT_EQ(changes.size(), 1);
    // The change is announced, but without the old or new value, so listeners never get to see a
    // password.
    EXPECT_FALSE(changes[0].newValue().isValid());
    EXPECT_FALSE(changes[0].oldValue().isValid());
}

// If each message released its neighbour from its own destructor, 100000 nested calls could
// exhaust the stack. The weak pointer does not keep the first message alive, so its expiry also
// shows that the links between messages form no ownership cycle.
TEST(ChatRoom, LongHistoryIsReleasedWithoutDeepRecursion)
{
    auto room = std::make_shared<ChatRoom>();
    for (int i = 0; i < 100000; ++i)
        room->addMessage("m");
    std::weak_ptr<Message> first = room->messages()[0];
    room.reset();
    EXPECT_TRUE(first.expired());
}
