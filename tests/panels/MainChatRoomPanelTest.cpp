// The main chat screen and its users panel against the scripted loopback server.
#include "panels/MainChatRoomPanel.h"

#include "chat/ChatRoom.h"
#include "chat/MessageType.h"
#include "components/ChatMessagesList.h"
#include "data/DataModel.h"
#include "panels/ChatUsersRightPanel.h"
#include "renderers/ChatMessageRenderer.h"
#include "renderers/ChatUserListRenderer.h"
#include "ui/ClientHarness.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

// The client talks to a scripted server, so results arrive later and tests wait with spinUntil or
// waitForPacket. The fields stay null until openChat() has run, which every test does first.
struct MainChatRoomPanelTest : ui_test::ClientFixture
{
    MainChatRoomPanel* panel = nullptr;
    ChatUsersRightPanel* users = nullptr;
    ChatRoomPtr room;

    void openChat()
    {
        startClient();
        logInAsGuest(QStringLiteral("me"), QStringLiteral("Me"));
        // The main view appears only some time after the login, so it is waited for before any
        // panel is taken from it.
        ASSERT_TRUE(spinUntil([&] { return view() && view()->mainChatRoomPanel(); }));
        view()->showMainChatScreen();
        finishTweens();
        panel = view()->mainChatRoomPanel();
        users = view()->chatUsersRightPanel();
        room = panel->chatRoomData();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(spinUntil([&] { return room->users().size() == 1; })); // the login is through
        ASSERT_TRUE(panel->isVisible());
        ASSERT_TRUE(users->isVisible());
    }
    // Types into the message input and sends with Return, or with the button. With an empty text
    // it only presses Return, which sends whatever the input already holds.
    void type(const QString& text, bool withButton = false)
    {
        QTest::keyClicks(panel->messageInput(), text);
        if (withButton)
            QTest::mouseClick(panel->sendMessageButton(), Qt::LeftButton);
        else
            QTest::keyClick(panel->messageInput(), Qt::Key_Return);
    }
    // Nicknames are returned in row order, so comparing the list checks the order of the users as
    // well as who is there.
    QStringList nicknamesListed() const
    {
        QStringList out;
        for (int row = 0; row < users->usersModel()->rowCount(); ++row)
            out << users->usersModel()->at(row)->nickname();
        return out;
    }
    static QString user(const QString& id, const QString& nickname) { return ui_test::userDocument(id, nickname, 0); }
};

TEST_F(MainChatRoomPanelTest, SendsAsTypedNothingWhenBlankAndListsWhatTheServerSendsBack)
{
    openChat();
    // Later counts are relative to this number, so the test doesn't depend on how many notices the
    // login produced.
    const auto listedAtFirst = room->messages().size(); // the room's own join notices
    type(QStringLiteral("  hi  "));
    auto sent = server->waitForPacket(QStringLiteral("ChatMessage"));
    ASSERT_TRUE(sent.has_value());
    // The spaces around the text are kept: blankness decides whether to send, but the text itself
    // is not trimmed.
    EXPECT_EQ(sent->params, QStringList({room->id(), QStringLiteral("  hi  ")}));
    EXPECT_TRUE(panel->messageInput()->text().isEmpty());

    type(QStringLiteral("   "));
    EXPECT_TRUE(panel->messageInput()->text().isEmpty()) << "blank text is not sent but the input is emptied";
    type(QString()); // Enter on an empty input
    type(QStringLiteral("next"), true);
    // Had the blank text or the empty Enter been sent, it would be the second ChatMessage packet
    // in place of "next".
    auto second = server->waitForPacket(QStringLiteral("ChatMessage"), 5000, 2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->params.value(1), QStringLiteral("next")) << "nothing went between the two";
    EXPECT_EQ(room->messages().size(), listedAtFirst) << "a sent message is listed only when the server sends it back";

    // The echo, then another user's message.
    server->sendNumbered(QStringLiteral("UserLoggedIn"), {user(QStringLiteral("b1"), QStringLiteral("Bob"))});
    server->sendNumbered(QStringLiteral("ChatMessaged"),
                         {room->id(), QStringLiteral("me"), QStringLiteral("m1"), QStringLiteral("  hi  ")});
    server->sendNumbered(QStringLiteral("ChatMessaged"),
                         {room->id(), QStringLiteral("b1"), QStringLiteral("m2"), QStringLiteral("<b>hello</b> & bye")});
    // Three new entries are expected: Bob's join notice, the echo and Bob's message. The last two
    // rows are therefore the echo and then Bob's text.
    ASSERT_TRUE(spinUntil([&] { return room->messages().size() >= listedAtFirst + 3; })); // Bob's join too
    EXPECT_EQ(panel->messagesList()->rowCount(), int(room->messages().size()));
    auto* model = static_cast<ChatMessagesModel*>(panel->messagesList()->model());
    const MessagePtr mine = model->at(model->rowCount() - 2);
    const MessagePtr theirs = model->at(model->rowCount() - 1);
    // The sender's id decides the type: "me" makes the echo SENT, while b1 makes the other message
    // RECEIVED.
    EXPECT_EQ(mine->type(), MessageType::SENT);
    EXPECT_EQ(mine->text(), QStringLiteral("  hi  "));
    EXPECT_EQ(theirs->type(), MessageType::RECEIVED);
    EXPECT_EQ(theirs->user()->nickname(), QStringLiteral("Bob"));
    ChatMessageRenderer cell;
    cell.setData(theirs);
    EXPECT_TRUE(cell.showMessageHeader());
    EXPECT_TRUE(cell.textFlow().isEmpty()) << "shown as plain text, markup and all";
    EXPECT_EQ(theirs->text(), QStringLiteral("<b>hello</b> & bye"));
}

// Both limits belong to the input itself, so they hold for inserted text as well as for typed
// keys.
TEST_F(MainChatRoomPanelTest, TheInputDropsControlCharactersAndTakesAtMostAThousand)
{
    openChat();
    QLineEdit* input = panel->messageInput();
    // insert() puts the whole text in at once, as a paste would. The five control characters, line
    // break, tab and null among them, vanish and the letters around them close up.
    input->insert(QStringLiteral("a\u0001b\nc\td\u001Fe\u0000f"));
    EXPECT_EQ(input->text(), QStringLiteral("abcdef"));
    type(QString());
    auto sent = server->waitForPacket(QStringLiteral("ChatMessage"));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->params.value(1), QStringLiteral("abcdef"));

    // The earlier send emptied the input, so 1200 characters are cut to the first 1000 instead of
    // being refused as a whole.
    input->insert(QString(1200, QLatin1Char('x')));
    EXPECT_EQ(input->text().size(), MainChatRoomPanel::MAX_MESSAGE_LENGTH);
    QTest::keyClicks(input, QStringLiteral("yz"));
    EXPECT_EQ(input->text(), QString(1000, QLatin1Char('x'))) << "more typing is refused";
}

// Users are listed in the order they came, not by name: "Me" stays ahead of Bob and Cleo. A logout
// removes just that row and leaves the others in place.
TEST_F(MainChatRoomPanelTest, UsersPanelFollowsLoginsAndLogouts)
{
    openChat();
    ASSERT_TRUE(spinUntil([&] { return nicknamesListed().contains(QStringLiteral("Me")); }));
    server->sendNumbered(QStringLiteral("UserLoggedIn"), {user(QStringLiteral("b1"), QStringLiteral("Bob"))});
    server->sendNumbered(QStringLiteral("UserLoggedIn"), {user(QStringLiteral("c1"), QStringLiteral("Cleo"))});
    ASSERT_TRUE(spinUntil([&] { return nicknamesListed().size() == 3; }));
    EXPECT_EQ(nicknamesListed(), QStringList({QStringLiteral("Me"), QStringLiteral("Bob"), QStringLiteral("Cleo")}));
    // The list widget's own model must agree with the panel's model on the number of rows.
    EXPECT_EQ(users->usersList()->model()->rowCount(), 3);

    server->sendNumbered(QStringLiteral("UserLoggedOut"), {QStringLiteral("b1")});
    ASSERT_TRUE(spinUntil([&] { return nicknamesListed().size() == 2; }));
    EXPECT_EQ(nicknamesListed(), QStringList({QStringLiteral("Me"), QStringLiteral("Cleo")}));

    // The same room again changes nothing; the list keeps its rows.
    users->setChatRoomData(room);
    EXPECT_EQ(users->usersModel()->rowCount(), 2);
    // The row cell draws what the model holds.
    const QRect first = users->usersList()->visualRect(users->usersModel()->index(0));
    EXPECT_EQ(first.height(), ChatUserListRenderer::ROW_HEIGHT);
}

// The unsent cases are proved by order: the first ChatMessage packet the server gets must be "with
// room", so neither earlier text can have gone out.
TEST_F(MainChatRoomPanelTest, NothingIsSentWithoutARoomOrWhileDisabled)
{
    openChat();
    // Disabling the panel disables the input and button inside it, and Qt gives disabled widgets
    // no key or mouse input.
    panel->setEnabled(false);
    QTest::keyClicks(panel->messageInput(), QStringLiteral("disabled"));
    QTest::mouseClick(panel->sendMessageButton(), Qt::LeftButton);
    panel->setEnabled(true);
    // Cleared so that nothing left from the disabled phase can mix with the next text.
    panel->messageInput()->clear();
    panel->setChatRoomData(nullptr);
    type(QStringLiteral("no room"));
    // Without a room the text is dropped and the input still emptied, just as with blank text; it
    // is not kept for the next room.
    EXPECT_TRUE(panel->messageInput()->text().isEmpty());
    panel->setChatRoomData(room);
    type(QStringLiteral("with room"));
    auto sent = server->waitForPacket(QStringLiteral("ChatMessage"));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->params.value(1), QStringLiteral("with room"));
}

} // namespace
