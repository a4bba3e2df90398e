/*
 * Checks the static registry of model, settings, controllers and main view: which changes it
 * announces, what it keeps alive and when an entry disappears. The registry is shared by the
 * tests, so a test that fills an entry also clears it or lets it expire. Views register themselves
 * on construction, while models and controllers are set by hand.
 */
#include "controllers/ChatController.h"
#include "controllers/UsersController.h"
#include "data/AssetsNames.h"
#include "data/DataModel.h"
#include "data/Globals.h"
#include "data/StartupSettings.h"
#include "support/RecordingMainView.h"

#include <gtest/gtest.h>

TEST(Globals, FieldsNotifyOnlyOnChange)
{
    QStringList seen;
    // The id is kept because the notifier outlives this test. The listener refers to the local
    // list and has to be removed before that goes away.
    auto id = Globals::notifier().on<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE,
                                                          [&](PropertyChangeEvent& e) { seen << e.property(); });
    auto model = std::make_shared<DataModel>();
    Globals::setModel(model);
    // Setting the same model again is silent, so five setter calls leave four names.
    Globals::setModel(model);
    EXPECT_EQ(Globals::model(), model);
    auto settings = StartupSettings::create();
    Globals::setStartupSettings(settings);
    Globals::setModel(nullptr);
    Globals::setStartupSettings(nullptr);
    Globals::notifier().removeEventListener(id);
    EXPECT_EQ(seen, (QStringList{"model", "startupSettings", "model", "startupSettings"}));
}

TEST(Globals, ControllersAreReferredToNotOwned)
{
    auto model = std::make_shared<DataModel>();
    auto users = CommandsHandler::create<UsersController>(nullptr, model);
    Globals::setUsersController(users);
    EXPECT_EQ(Globals::usersController(), users);
    EXPECT_EQ(users.use_count(), 1); // the registry keeps no strong reference
    // This drops the last strong reference, and the registry then answers null instead of a
    // dangling pointer.
    users.reset();
    EXPECT_EQ(Globals::usersController(), nullptr);

    auto chat = CommandsHandler::create<ChatController>(nullptr, model, nullptr);
    Globals::setChatController(chat);
    // Clearing works by hand as well, while the controller is still alive.
    Globals::setChatController(nullptr);
    EXPECT_EQ(Globals::chatController(), nullptr);
}

TEST(Globals, MainViewLeavesTheRegistryWhenDestroyed)
{
    {
        RecordingMainView view;
        EXPECT_EQ(Globals::view(), &view);
        Globals::view()->hideAllLoginScreens({"loginPopup"});
        Globals::view()->stage().dispatchEvent(Event(IMainView::GO_OFFLINE));
        EXPECT_EQ(view.calls(), QStringList{"hideAllLoginScreens(loginPopup)"});
        EXPECT_EQ(view.stageEvents(), QStringList{"goOffline"});
    }
    EXPECT_EQ(Globals::view(), nullptr);

    // A view that is not the registered one leaves the registry alone.
    RecordingMainView registered;
    {
        // Passing false creates a view that does not register itself.
        RecordingMainView other(false);
    }
    EXPECT_EQ(Globals::view(), &registered);
}

#ifdef TCC_DEBUG_TOOLS
TEST(Globals, DebugCommandQueueReplaysInOrderAndNothingWhenEmpty)
{
    // An empty queue gives nullopt, which cannot be mistaken for a command.
    EXPECT_EQ(Globals::takeDebugCommand(), std::nullopt);
    EXPECT_TRUE(Globals::debugCommandQueue().isEmpty());
    Globals::setDebugCommandQueue({"first", "second"});
    EXPECT_EQ(Globals::takeDebugCommand(), QString("first"));
    EXPECT_EQ(Globals::debugCommandQueue(), QStringList{"second"});
    EXPECT_EQ(Globals::takeDebugCommand(), QString("second"));
    EXPECT_EQ(Globals::takeDebugCommand(), std::nullopt);
    EXPECT_TRUE(Globals::debugCommandQueue().isEmpty());
}
#endif
