/*
 * Checks the chat message cell against a real ChatRoom, and the user list cell with users wrapped
 * in a QVariant. Messages enter through addMessage(), or as notices through addUser() and
 * removeUser(), and go to the cell with setData(); header, height and text are then read back from
 * the cell. Whether a header shows depends on the message before it in the room, so the order in
 * which messages are added is part of each expected result. Bitmaps::init() runs before any cell
 * is made.
 */
#include "renderers/ChatMessageRenderer.h"

#include "chat/ChatRoom.h"
#include "chat/MessageType.h"
#include "primitives/Bitmaps.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct ChatMessageRendererTest : ::testing::Test
{
    // Runs before each test body but after the members below are built, so cells are created in
    // the test bodies and not as members.
    void SetUp() override { Bitmaps::init(); }
    ChatRoom room{QStringLiteral("9"), QStringLiteral("Room"), QString(), QString(), ChatRoomSettings(true, true)};
    UserPtr ann = std::make_shared<User>(QStringLiteral("a1"), QStringLiteral("Ann"));
    UserPtr bob = std::make_shared<User>(QStringLiteral("b1"), QStringLiteral("Bob"));
    UserPtr otherAnn = std::make_shared<User>(QStringLiteral("a2"), QStringLiteral("Ann")); // same nickname, other id
    UserPtr annAgain = std::make_shared<User>(QStringLiteral("a1"), QStringLiteral("Ann (second record)"));
};

TEST_F(ChatMessageRendererTest, HeaderAtTheFirstMessageOfEveryRunOfOneSender)
{
    struct Row
    {
        const char* name;
        std::function<MessagePtr()> add;
        bool system;
        bool header;
    };
    // The rows share one room and build on each other, so they cannot be reordered. The functions
    // delay each message until the loop reaches its row. Senders are compared by id: two records
    // with id a1 continue one run, while two users called Ann do not. A system message has no
    // header and also breaks the run.
    const std::vector<Row> rows = {
        {"first message of the room", [&] { return room.addMessage(QStringLiteral("hi"), ann); }, false, true},
        {"second by the same user", [&] { return room.addMessage(QStringLiteral("again"), ann); }, false, false},
        {"another user", [&] { return room.addMessage(QStringLiteral("hello"), bob); }, false, true},
        {"same nickname, other id", [&] { return room.addMessage(QStringLiteral("me too"), otherAnn); }, false, true},
        {"join notice",
         [&] {
             // The notice is fetched as the room's last message, because the test gets it from the
             // room and not from addUser().
             room.addUser(bob);
             return room.messages().at(room.messages().size() - 1);
         },
         true, false},
        {"after a join notice", [&] { return room.addMessage(QStringLiteral("back"), otherAnn); }, false, true},
        {"another record with the same id", [&] { return room.addMessage(QStringLiteral("same id"), annAgain); }, false,
         true},
        {"same id as the one before", [&] { return room.addMessage(QStringLiteral("x"), ann); }, false, false},
        {"leave notice",
         [&] {
             room.removeUser(bob);
             return room.messages().at(room.messages().size() - 1);
         },
         true, false},
        {"system message after a system message", [&] { return room.addMessage(QStringLiteral("server says"), nullptr); },
         true, false},
    };
    ChatMessageRenderer cell;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const MessagePtr m = r.add();
        ASSERT_NE(m, nullptr);
        cell.setData(m);
        EXPECT_EQ(cell.isSystemMessage(), r.system);
        EXPECT_EQ(cell.showMessageHeader(), r.header);
        EXPECT_EQ(m->type() == MessageType::SYSTEM, r.system);
    }
}

TEST_F(ChatMessageRendererTest, RowHeightIncludesTheHeaderOnlyWhenShown)
{
    const MessagePtr first = room.addMessage(QStringLiteral("one"), ann);
    const MessagePtr second = room.addMessage(QStringLiteral("two"), ann);
    ChatMessageRenderer cell;
    cell.setData(first);
    const int withHeader = cell.heightFor(400);
    cell.setData(second);
    const int without = cell.heightFor(400);
    // Both texts are short enough for the same number of lines at this width, so the header is the
    // whole difference.
    EXPECT_EQ(withHeader - without, ChatMessageRenderer::HEADER_HEIGHT);
    // A long text wraps into more lines at a narrower width.
    const MessagePtr longOne = room.addMessage(QString(400, QLatin1Char('w')), ann);
    // Both heights below are of this one message, so a header would count equally in each. The
    // text has no spaces and must break inside the word.
    cell.setData(longOne);
    EXPECT_GT(cell.heightFor(200), cell.heightFor(800));
}

TEST_F(ChatMessageRendererTest, MarkupOnlyForTextFlowMessages)
{
    room.addUser(ann);
    const MessagePtr notice = room.messages().at(0);
    // Sent with tags on purpose: the cell must not take what a user types as markup, so its text
    // flow stays empty.
    const MessagePtr typed = room.addMessage(QStringLiteral("<span color=\"#FF0000\">red?</span>"), bob);
    ChatMessageRenderer cell;
    cell.setData(notice);
    EXPECT_TRUE(cell.textFlow().contains(QStringLiteral("<span style=")));
    EXPECT_TRUE(cell.textFlow().contains(QStringLiteral(">Ann</span> joined")));
    cell.setData(typed);
    EXPECT_TRUE(cell.textFlow().isEmpty()) << "a typed message is plain text";
}

TEST_F(ChatMessageRendererTest, TakingTheSameMessageAgainChangesNothing)
{
    const MessagePtr a = room.addMessage(QStringLiteral("a"), ann);
    const MessagePtr b = room.addMessage(QStringLiteral("b"), bob);
    ChatMessageRenderer cell;
    QSignalSpy changes(&cell, &ChatMessageRenderer::dataChanged);
    cell.setData(a);
    cell.setData(a);
    cell.setData(b);
    ASSERT_EQ(changes.count(), 2);
    // The first signal came from the empty cell taking a and the repeat raised none, so the second
    // one carries the change from a to b, old value first.
    EXPECT_EQ(changes.at(1).at(0).value<MessagePtr>(), a);
    EXPECT_EQ(changes.at(1).at(1).value<MessagePtr>(), b);
}

TEST(ChatCellAvatarTest, AvatarRuleOfBothCells)
{
    Bitmaps::init();
    const Bitmaps* b = Bitmaps::instance();
    const User none(QStringLiteral("u"), QStringLiteral("N"), 0, QString());
    // Equal cache keys mean that both pixmaps share the same data, so this tells the shared
    // pictures apart without comparing pixels. No user gives the unknown picture, an existing user
    // the default one.
    EXPECT_EQ(ChatMessageRenderer::getAvatar(nullptr).cacheKey(), b->avatar_Unknown.cacheKey());
    EXPECT_EQ(ChatMessageRenderer::getAvatar(&none).cacheKey(), b->avatar_Default.cacheKey());
}

} // namespace

#include "renderers/ChatUserListRenderer.h"

namespace {

TEST(ChatUserListRendererTest, TakesUsersAndNothingElse)
{
    Bitmaps::init();
    const Bitmaps* b = Bitmaps::instance();
    ChatUserListRenderer cell;
    QSignalSpy changes(&cell, &ChatUserListRenderer::dataChanged);
    auto user = std::make_shared<User>(QStringLiteral("u1"), QStringLiteral("Una"), 0, QString());
    cell.setData(QVariant::fromValue(user));
    EXPECT_EQ(cell.userData(), user);
    cell.setData(QVariant::fromValue(user));
    EXPECT_EQ(changes.count(), 1) << "the same user again";
    // A value of another type clears the cell, and that counts as a change, which brings the
    // signals to two.
    cell.setData(QVariant(QStringLiteral("not a user")));
    EXPECT_EQ(cell.userData(), nullptr);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(ChatUserListRenderer::getAvatar(user.get()).cacheKey(), b->avatar_Default.cacheKey());
    EXPECT_EQ(ChatUserListRenderer::getAvatar(nullptr).cacheKey(), b->avatar_Unknown.cacheKey());
}

} // namespace
