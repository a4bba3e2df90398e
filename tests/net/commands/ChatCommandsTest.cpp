/*
 * Builds chat commands by name from positional texts and checks which position fills which field.
 * The room commands take their members from an XML text that is parsed while the command is built,
 * so broken XML fails there, whereas missing positions are tolerated. Accessors such as users()
 * must agree with the data object behind them.
 */
#include "net/commands/ChatCreatedCommand.h"
#include "net/commands/ChatDestroyedCommand.h"
#include "net/commands/ChatJoinedCommand.h"
#include "net/commands/ChatLeftCommand.h"
#include "net/commands/ChatMessagedCommand.h"
#include "net/commands/IncomingCommandSupport.h"

#include <gtest/gtest.h>

TEST(ChatCommands, RoomsWithTheirMembers)
{
    // Members are the direct children named exactly user, in document order: User and admin are
    // passed over, while a user without an id still counts and gives an empty text. Five children
    // thus make three members.
    auto created = received<ChatCreatedCommand>(
        "ChatCreated", {"7", "Main", "", "Topic",
                        "<members><user id=\"u1\"/><User id=\"no\"/><user/><admin id=\"no\"/><user id=\"u2\"/></members>"});
    ASSERT_NE(created, nullptr);
    const ChatCommandData& room = *created->chatData();
    EXPECT_EQ(room.id, "7");
    EXPECT_EQ(room.chatName, "Main");
    EXPECT_EQ(room.password, "");
    EXPECT_EQ(room.topic, "Topic");
    EXPECT_EQ(room.users, (QStringList{"u1", "", "u2"}));
    EXPECT_EQ(created->users(), room.users);

    // Without members, or with an empty text, the other fields are filled all the same.
    for (const QStringList& texts : {QStringList{"8", "R", "p", "T"}, QStringList{"8", "R", "p", "T", ""}}) {
        auto c = received<ChatCreatedCommand>("ChatCreated", texts);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->users().isEmpty());
        EXPECT_EQ(c->chatData()->id, "8");
        EXPECT_EQ(c->chatData()->topic, "T");
    }
    // Members that are not well-formed XML keep the command from being built.
    for (const char* name : {"ChatCreated", "ChatGameCreated"})
        EXPECT_THROW(CommandFactory::getCommand(name, QVariantList{"8", "R", "", "T", "<m><user id=\"1\"></m>"}),
                     CommandBuildError);
    // Here the members stand in the sixth text, after the invitor, so that is the one left open.
    EXPECT_THROW(CommandFactory::getCommand("ChatInvited", QVariantList{"8", "R", "", "T", "i", "<m>"}), CommandBuildError);
}

TEST(ChatCommands, GameRoomsAndInvitationsReadTheSameSixTextsDifferently)
{
    const QStringList six{"9", "Game room", "", "", "<m><user id=\"a\"/></m>", "<m><user id=\"b\"/></m>"};
    // For a game room the fifth text holds the members and the sixth is the game id, taken as it
    // is; for an invitation the fifth is the invitor and the sixth holds the members.
    auto game = received<ChatGameCreatedCommand>("ChatGameCreated", six);
    auto invited = received<ChatInvitedCommand>("ChatInvited", six);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(invited, nullptr);
    EXPECT_EQ(game->users(), QStringList{"a"});
    EXPECT_EQ(game->gameId(), six[5]);
    EXPECT_EQ(invited->users(), QStringList{"b"});
    EXPECT_EQ(invited->chatData()->users, QStringList{"b"});
    EXPECT_EQ(invited->invitorID(), six[4]);
    EXPECT_EQ(invited->chatData()->chatName, "Game room");

    // An invitation whose members position holds the invitor's plain id has no members.
    EXPECT_TRUE(
        received<ChatInvitedCommand>("ChatInvited", {"9", "R", "", "", "<m><user id=\"a\"/></m>", "u7"})->users().isEmpty());
}

TEST(ChatCommands, MessagesKeepTheirTextAsItArrived)
{
    // Markup, a bare ampersand and two trailing spaces: the text is neither unescaped, trimmed nor
    // parsed, so code that reads it gets the raw markup.
    const QString text = "<b>hi</b> & <img src=x onerror=alert(1)>  ";
    auto c = received<ChatMessagedCommand>("ChatMessaged", {"0", "u1", "m5", text});
    ASSERT_NE(c, nullptr);
    const ChatMessageCommandData& m = *c->chatMessageData();
    EXPECT_EQ(m.chatID, "0");
    EXPECT_EQ(m.senderID, "u1");
    EXPECT_EQ(m.messageID, "m5");
    EXPECT_EQ(m.messageText, text);

    auto shortMessage = received<ChatMessagedCommand>("ChatMessaged", {"0", "u1", "m6"});
    // Missing means null, and the fields before it are still filled.
    EXPECT_TRUE(shortMessage->chatMessageData()->messageText.isNull());
    EXPECT_EQ(shortMessage->chatMessageData()->messageID, "m6");
}

TEST(ChatCommands, RoomIdsAndUsers)
{
    auto destroyed = received<ChatDestroyedCommand>("ChatDestroyed", {"4", "empty"});
    EXPECT_EQ(destroyed->chatID(), "4");
    EXPECT_EQ(destroyed->reason(), "empty");
    auto joined = received<ChatJoinedCommand>("ChatJoined", {"4", "u1"});
    EXPECT_EQ(joined->chatID(), "4");
    EXPECT_EQ(joined->userId(), "u1");
    auto left = received<ChatLeftCommand>("ChatLeft", {"4"});
    EXPECT_EQ(left->chatID(), "4");
    EXPECT_TRUE(left->userId().isNull());
}
