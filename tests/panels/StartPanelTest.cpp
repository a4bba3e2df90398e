/*
 * Checks how the start screen takes a game and shows that game's board view without owning it.
 * Setting a game signals only on a real change, and the view sits in the screen's graphics scene
 * until the game is taken away, the view is replaced or the screen is destroyed.
 */
#include "panels/StartPanel.h"

#include "data/Game.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(StartPanelTest, HiddenFromTheTabBarAndEmptyWithoutABoardView)
{
    StartPanel panel;
    EXPECT_EQ(panel.title(), QStringLiteral("Start screen"));
    EXPECT_FALSE(panel.showInTabBar());
    QSignalSpy games(&panel, &VtPanel::gameDataChanged);

    panel.setGameData(nullptr);
    EXPECT_EQ(panel.boardView(), nullptr);
    EXPECT_EQ(games.count(), 0) << "none again is no change";

    auto game = std::make_shared<Game>(); // no board view yet
    panel.setGameData(game);
    EXPECT_EQ(panel.boardView(), nullptr);
    EXPECT_EQ(games.count(), 1);
    panel.setGameData(game);
    EXPECT_EQ(games.count(), 1) << "the same game again does nothing";
    panel.setGameData(nullptr);
    EXPECT_EQ(games.count(), 2);
}

} // namespace

#include "game/display/BoardView.h"

#include <QGraphicsItem>

namespace {

TEST(StartPanelTest, HostsTheGamesBoardViewAndFollowsItsReplacement)
{
    // The factory is installed through a static call and outlives this test's objects, so the last
    // line puts an empty one back for the tests that follow.
    BoardView::installFactory();
    auto game = std::make_shared<Game>();
    game->initializeBoard(0);
    game->initializeBoardView();
    {
        StartPanel panel;
        QSignalSpy views(&panel, &StartPanel::boardViewChanged);
        panel.setGameData(game);
        ASSERT_NE(panel.boardView(), nullptr);
        EXPECT_EQ(panel.boardView(), game->boardView());
        auto* item = dynamic_cast<QGraphicsItem*>(panel.boardView());
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->scene(), nullptr) << "shown in the screen's holder";

        game->initializeBoardView(); // a restart: the game replaces its view
        EXPECT_EQ(panel.boardView(), game->boardView());
        auto* replaced = dynamic_cast<QGraphicsItem*>(panel.boardView());
        ASSERT_NE(replaced, nullptr);
        EXPECT_NE(replaced->scene(), nullptr);
        // One signal for taking the game and one for the replaced view.
        EXPECT_EQ(views.count(), 2);

        panel.setGameData(nullptr);
        EXPECT_EQ(panel.boardView(), nullptr);
        EXPECT_EQ(replaced->scene(), nullptr) << "the game's view leaves the screen's scene";
        // The game is set again so that the screen is destroyed while it still hosts the view. A
        // graphics scene deletes the items left in it, so the view must be taken out first or the
        // game would keep a dangling pointer.
        panel.setGameData(game);
    } // the screen goes first; the game keeps its view
    ASSERT_NE(game->boardView(), nullptr);
    EXPECT_EQ(dynamic_cast<QGraphicsItem*>(game->boardView())->scene(), nullptr);
    BoardViewFactory::install({});
}

} // namespace
