// The screen base: the bindable game and chat room with their guarded setters.
#include "chat/ChatRoom.h"
#include "data/Game.h"
#include "events/PropertyChangeEvent.h"
#include "panels/CustomGamePanel.h"
#include "panels/MainChatRoomPanel.h"
#include "panels/SettingsPanel.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(VtPanel, ANewGameDropsTheOldSubscriptionsAndNotifiesOnce)
{
    CustomGamePanel room;
    QSignalSpy changed(&room, &VtPanel::gameDataChanged);
    auto a = std::make_shared<Game>("a", "Alpha");
    auto b = std::make_shared<Game>("b", "Beta");
    const auto own = a->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE); // the game's own
    room.setGameData(a);
    room.setGameData(a); // the same game: nothing
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(room.title(), "Alpha");
    EXPECT_EQ(a->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), own + 1);
    room.setGameData(b);
    EXPECT_EQ(a->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), own);
    a->setName("renamed");
    EXPECT_EQ(room.title(), "Beta"); // the old game no longer reaches the screen
    b->setName("Beta 2");
    EXPECT_EQ(room.title(), "Beta 2");
    room.setGameData(nullptr); // every screen with the property takes none
    EXPECT_EQ(room.gameData(), nullptr);
    EXPECT_EQ(b->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), own);
    EXPECT_EQ(changed.count(), 3);
}

TEST(VtPanel, AScreenWithoutThePropertyIgnoresIt)
{
    SettingsPanel settings;
    MainChatRoomPanel chat;
    EXPECT_FALSE(settings.hasGameData());
    EXPECT_TRUE(chat.hasChatRoomData());
    LogCapture log;
    settings.setGameData(std::make_shared<Game>());
    EXPECT_EQ(settings.gameData(), nullptr);
    EXPECT_TRUE(log.contains("shows no game"));
    EXPECT_GE(settings.minimumHeight(), 340);
    EXPECT_FALSE(settings.showInTabBar());
    EXPECT_TRUE(CustomGamePanel().showInTabBar());
}
