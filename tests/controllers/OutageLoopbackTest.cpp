// A server outage end to end over TCP on the loopback interface: the users, games and chat
// controllers against the scripted server, which stops listening for a while and comes back on
// the same port. Waits real time: the reconnect pauses are what is tested.
#include "controllers/ChatController.h"
#include "controllers/GamesControllerFixtures.h"
#include "support/LogCapture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace games_test;

namespace {
struct Outage : GamesLoopback
{
    std::shared_ptr<ChatController> chat;

    void SetUp() override
    {
        GamesLoopback::SetUp();
        chat = CommandsHandler::create<ChatController>(proxy, model, users);
        Globals::setChatController(chat);
    }
    void TearDown() override
    {
        Globals::setChatController(nullptr);
        GamesLoopback::TearDown();
    }
};
} // namespace

TEST_F(Outage, WhatIsSentDuringAnOutageReachesTheServerInOrderOnceItIsBack)
{
    LogCapture log;
    const GamePtr game = startQuick("q-out", "me", "b1", "g1");
    ASSERT_TRUE(game && game->board());
    const Coordinates from = pawnField(0);
    const Coordinates to = firstTargetAtStart(from);

    server.stop();
    spinFor(2000);
    EXPECT_EQ(view.stageEvents().count("goOffline"), 1); // at the fifth failed attempt
    chat->addMessage(chat->mainChatRoom(), "still there?");
    click(*game, from, to);
    spinFor(2000);

    ASSERT_TRUE(server.resume());
    QElapsedTimer sinceBack;
    sinceBack.start();
    const auto login = server.waitForPacket("LoginAnonymous", 5000, 2);
    ASSERT_TRUE(login.has_value());
    const int loginsBefore = int(view.stageEvents().count("userLoggedIn"));
    receive("LoggedIn", {userRecord("me", "player")});
    EXPECT_EQ(view.stageEvents().count("userLoggedIn"), loginsBefore + 1);
    EXPECT_LE(sinceBack.elapsed(), 2500);

    // The login of the new connection first, then the two packets of the outage, in order.
    const auto chatPacket = server.waitForPacket("ChatMessage");
    const auto movePacket = server.waitForPacket("GamePieceMove");
    ASSERT_TRUE(chatPacket && movePacket);
    EXPECT_EQ(chatPacket->params, (QStringList{"0", "still there?"}));
    QStringList move{"q-out", "0", "P"};
    move << fieldParams(from) << fieldParams(to);
    EXPECT_EQ(movePacket->params, move);
    QStringList onTheNewConnection;
    for (const auto& p : server.packets())
        if (p.connection == login->connection && p.name != "Ping")
            onTheNewConnection << p.name;
    ASSERT_GE(onTheNewConnection.size(), 3);
    EXPECT_EQ(onTheNewConnection.mid(0, 3), (QStringList{"LoginAnonymous", "ChatMessage", "GamePieceMove"}));
    EXPECT_FALSE(log.contains("The socket is not connected!"));
}
