#pragma once
// The main view with the real model, command proxy and controllers, over the synchronous fake
// transport (every delivery is handled before receive() returns). Transitions are finished by
// hand with finishTweens().

#include "MainView.h"
#include "controllers/ChatController.h"
#include "controllers/ControllerFixtures.h"
#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/DataModel.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "events/GameEvent.h"
#include "events/GameUserEvent.h"
#include "game/FrameTicker.h"
#include "support/LogCapture.h"
#include "ui/Tweens.h"

#include <gtest/gtest.h>
#include <memory>

namespace ui_test {

struct MainViewFixture : ::testing::Test
{
    controller_test::FakeLink link;
    std::shared_ptr<DataModel> model = std::make_shared<DataModel>();
    std::shared_ptr<UsersController> users;
    std::shared_ptr<GamesController> games;
    std::shared_ptr<ChatController> chat;
    std::unique_ptr<MainView> view;

    void SetUp() override
    {
        FrameTicker::setDefaultAutomatic(false);
        controller_test::clearAnonymousStore();
        users = CommandsHandler::create<UsersController>(link.proxy, model);
        games = CommandsHandler::create<GamesController>(link.proxy, model, users);
        chat = CommandsHandler::create<ChatController>(link.proxy, model, users);
        Globals::setModel(model);
        Globals::setCommandProxy(link.proxy);
        Globals::setUsersController(users);
        Globals::setGamesController(games);
        Globals::setChatController(chat);
        view = std::make_unique<MainView>();
        Globals::setView(view.get());
        view->resize(1280, 768);
        view->show();
        users->setInitialCurrentUser(false, 0, std::nullopt);
    }
    void TearDown() override
    {
        view.reset();
        Globals::setChatController(nullptr);
        Globals::setGamesController(nullptr);
        Globals::setUsersController(nullptr);
        Globals::setCommandProxy(nullptr);
        Globals::setModel(nullptr);
        Tweens::finishAll();
        FrameTicker::setDefaultAutomatic(true);
    }

    UserPtr me() const { return users->currentUser(); }
    // Connected and logged in as a guest with that id.
    void logInAsGuest(const QString& id = QStringLiteral("me"))
    {
        link.open();
        link.receive(QStringLiteral("LoggedIn"), {controller_test::userRecord(id, QStringLiteral("Me"))});
    }
    void finishTweens() { Tweens::finishAll(); }

    void raise(const QString& type, const GamePtr& game)
    {
        GameEvent e(type, game);
        games->dispatchEvent(e);
    }
    void raiseUser(const QString& type, const GamePtr& game, const UserPtr& user)
    {
        GameUserEvent e(type, game, user);
        games->dispatchEvent(e);
    }
    // The names (object names, or class names for made screens) of the registered screens.
    QStringList panelClasses() const
    {
        QStringList out;
        for (VtPanel* p : view->panels())
            out << QString::fromLatin1(p->metaObject()->className());
        return out;
    }
};

} // namespace ui_test
