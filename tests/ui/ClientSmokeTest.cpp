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
{};
} // namespace

TEST_F(ClientSmoke, PreloaderWaitsForTheGuestLoginThenTheHeaderFollowsTheConnection)
{
    startClient();
    ASSERT_NE(client->preloader(), nullptr);
    EXPECT_EQ(client->preloader()->phase(), Preloader::Phase::Waiting);
    ASSERT_TRUE(client->preloaderView());
    EXPECT_EQ(client->preloaderView()->text(), "Connecting to server");
    EXPECT_TRUE(client->preloaderView()->isVisible());
    // It lies over everything: the main view and, inside it, the dialogs' layer above the screens.
    const auto top = client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(top.last(), client->preloaderView());
    EXPECT_EQ(client->preloaderView()->geometry(), client->rect());
    const auto inView = view()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(inView.last(), view()->popupLayer());
    EXPECT_EQ(view()->popupLayer()->geometry(), view()->rect());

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

    EXPECT_FALSE(clickMenuEntry(0)); // tournaments: never
    EXPECT_TRUE(clickMenuEntry(1));  // connected: the custom games list
    finishTweens();
    EXPECT_EQ(view()->currentVisiblePanel(), view()->customGamesPanel());

    server->stop();
    ASSERT_TRUE(waitConnected(false));
    EXPECT_EQ(skin->currentState(), "offline");
    EXPECT_EQ(skin->headerSlotElement()->objectName(), "offlineNotice");
    EXPECT_FALSE(login->isVisible());
    EXPECT_FALSE(clickMenuEntry(1)); // offline: only the game against the computer
    EXPECT_TRUE(clickMenuEntry(2));
}
