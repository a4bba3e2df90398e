// The real client end to end against the scripted loopback server.
#include "ui/ClientHarness.h"

#include "MainView.h"
#include "preloaders/Preloader.h"
#include "preloaders/PreloaderView.h"
#include "skins/MainViewSkin.h"

#include <QAbstractButton>

using namespace ui_test;

namespace {
struct ClientSmoke : ClientFixture
{
};
} // namespace

TEST_F(ClientSmoke, PreloaderWaitsForTheGuestLoginThenTheHeaderFollowsTheConnection)
{
    startClient();
    ASSERT_NE(client->preloader(), nullptr);
    EXPECT_EQ(client->preloader()->phase(), Preloader::Phase::Waiting);
    ASSERT_TRUE(client->preloaderView());
    EXPECT_EQ(client->preloaderView()->text(), "Connecting to server");
    EXPECT_TRUE(client->preloaderView()->isVisible());

    logInAsGuest();
    ASSERT_TRUE(spinUntil([this] { return client->preloader()->phase() == Preloader::Phase::Fading; }));
    tickFrames(25);
    EXPECT_EQ(client->preloader()->phase(), Preloader::Phase::Ended);
    spinFor(10); // the view is deleted later
    EXPECT_FALSE(client->preloaderView());

    auto* skin = view()->skin();
    EXPECT_EQ(skin->currentState(), "normal");
    auto* login = find<QAbstractButton>("loginButton");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->text(), "LOG IN");

    server->stop();
    ASSERT_TRUE(waitConnected(false));
    EXPECT_EQ(skin->currentState(), "offline");
    EXPECT_EQ(skin->headerSlotElement()->objectName(), "offlineNotice");
    EXPECT_FALSE(login->isVisible());
}
