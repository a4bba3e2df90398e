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
