// The main view: its screen operations, the registry of screens, the main menu and the
// reactions to the games controller, with the real controllers.
#include "ui/MainViewHarness.h"

#include "controls/ButtonBar.h"
#include "controls/MainMenuList.h"
#include "panels/CreateCustomGamePanel.h"
#include "panels/CustomGamePanel.h"
#include "panels/GamePlayPanel.h"
#include "renderers/GamesButtonBarRenderer.h"
#include "renderers/MainMenuItemRenderer.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

using namespace ui_test;

namespace {
// Adds ways to observe the view from outside: the log lines its screen operations write, and the
// number of messages sent under a name.
struct MainViewTest : MainViewFixture
{
    QStringList screenLogLines(const LogCapture& log) const
    {
        // The prefix picks out the screen operations, so lines logged by other code during the
        // same action do not disturb a comparison.
        QStringList out;
        for (const QString& m : log.messages())
            if (m.startsWith("WebClient > "))
                out << m;
        return out;
    }
    GamePtr myGame(const QString& id)
    {
        // The player is both the creator and the white player. The seat matters for GAME_STARTED,
        // which opens no screen for a game the player is not seated in.
        auto game = std::make_shared<Game>(id, "Game " + id, me(), 3);
        game->setWhitePlayer(me());
        return game;
    }
    int sent(const QString& name) const { return int(link.sentNamed(name).size()); }
};
} // namespace

TEST_F(MainViewTest, EveryScreenOperationWritesItsLogLine)
{
    logInAsGuest();
    // The texts are spelled out because they do not always follow the method names:
    // showCustomGamesScreen logs "showCustomGameScreen" and showNewCreateGameScreen logs
    // "showCreateGameScreen".
    const QList<QPair<std::function<void()>, QString>> table = {
        {[&] { view->showStartScreen(); }, "WebClient > showStartScreen"},
        {[&] { view->showTournamentsScreen(); }, "WebClient > showTournamentsScreen"},
        {[&] { view->showTutorialScreen(); }, "WebClient > showTutorialScreen"},
        {[&] { view->showQuickPlayScreen(); }, "WebClient > showQuickPlayScreen"},
        {[&] { view->showAnonymousScreen(); }, "WebClient > showAnonymousScreen"},
        {[&] { view->showCustomGamesScreen(); }, "WebClient > showCustomGameScreen"},
        {[&] { view->showAiGamesScreen(); }, "WebClient > showAiGamesScreen"},
        {[&] { view->showNewCreateGameScreen(); }, "WebClient > showCreateGameScreen"},
        {[&] { view->showMainChatScreen(); }, "WebClient > showMainChatScreen"},
        {[&] { view->showSettingsScreen(); }, "WebClient > showSettingsScreen"},
    };
    for (const auto& [operation, line] : table) {
        // A new capture for each operation, compared as a whole list, so an operation that ran a
        // second one and logged twice would fail as well.
        LogCapture log;
        operation();
        EXPECT_EQ(screenLogLines(log), QStringList{line});
    }
}

TEST_F(MainViewTest, AtStartEveryFixedScreenIsRegisteredHiddenAndNoneIsCurrent)
{
    // The order is part of the comparison. A later test relies on it when it expects a game screen
    // at index 2, the place of QuickGamePanel.
    EXPECT_EQ(panelClasses(), (QStringList{"StartPanel", "SettingsPanel", "QuickGamePanel", "AnonymousGamePanel",
                                           "CustomGamesPanel", "MainChatRoomPanel"}));
    for (VtPanel* p : view->panels())
        EXPECT_FALSE(p->isVisible()) << p->objectName().toStdString();
    EXPECT_EQ(view->currentVisiblePanel(), nullptr);
    EXPECT_TRUE(view->buttonBarDataProvider().isEmpty());
    // The chat screen has its room from the start; nobody has logged in here.
    EXPECT_EQ(view->mainChatRoomPanel()->chatRoomData(), model->chat().mainChatRoom());
}

TEST_F(MainViewTest, MenuCellsChooseTheirEntryByIndex)
{
    logInAsGuest();
    // Index -> the log line of the operation it runs; the two disabled entries run nothing.
    const QList<QPair<int, QString>> table = {
        {0, ""},
        {1, "WebClient > showCustomGameScreen"},
        {2, "WebClient > showAiGamesScreen"},
        {3, "WebClient > showAnonymousScreen"},
        {4, "WebClient > showQuickPlayScreen"},
        {5, ""},
        {6, "WebClient > showMainChatScreen"},
    };
    auto* list = qobject_cast<MainMenuList*>(view->part("mainMenuList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 7);
    for (const auto& [index, line] : table) {
        SCOPED_TRACE(index);
        // Opened anew for each entry, whatever the previous choice did to the menu, and the fades
        // are finished at the end of the round so that they do not run into the next one.
        view->openMainMenu();
        LogCapture log;
        QTest::mouseClick(list->cell(index), Qt::LeftButton);
        EXPECT_EQ(screenLogLines(log), line.isEmpty() ? QStringList{} : QStringList{line});
        finishTweens();
    }
    // The disabled entries' operations exist all the same.
    LogCapture log;
    // These calls bypass the cells. Together with the clicks above they show that it is the cell
    // that holds back entries 0 and 5, not the operation behind it.
    view->chooseMainMenuEntry(0);
    view->chooseMainMenuEntry(5);
    EXPECT_EQ(screenLogLines(log), (QStringList{"WebClient > showTournamentsScreen", "WebClient > showTutorialScreen"}));
}

TEST_F(MainViewTest, ShowingAScreenFadesItInThenRemovesTheScreensBelow)
{
    logInAsGuest();
    view->showCustomGamesScreen();
    auto* list = view->customGamesPanel();
    EXPECT_EQ(view->currentVisiblePanel(), list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->parentWidget(), view->mainPanlesContainer());
    // The screen is already current and visible while its fade is still running: the view changes
    // its state at once and leaves only the appearance to the tween.
    EXPECT_GT(Tweens::runningCountOf(list), 0);
    finishTweens();

    view->showSettingsScreen();
    // During the fade both screens are in the area; the new one is on top.
    EXPECT_EQ(list->parentWidget(), view->mainPanlesContainer());
    // Qt keeps child widgets in stacking order, so the last direct child is the one on top.
    const auto children = view->mainPanlesContainer()->findChildren<VtPanel*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(children.last(), view->settingsPanel());
    finishTweens();
    // The end of the fade is what removes the older screen; until then it was still a child of the
    // area.
    EXPECT_NE(list->parentWidget(), view->mainPanlesContainer());
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(view->panels().contains(list)); // still registered
    EXPECT_EQ(view->mainMenu()->isVisible(), true);
}

TEST_F(MainViewTest, ShowingTheCurrentScreenAgainOnlyBringsItsSidePanelBack)
{
    logInAsGuest();
    view->showCustomGamesScreen();
    finishTweens();
    view->mainMenu()->hide();
    // With the screen hidden by hand, the repeated call shows how little it does: it starts no
    // tween and leaves the screen hidden, and only the menu comes back.
    view->customGamesPanel()->hide(); // the screen hid itself
    view->showCustomGamesScreen();
    EXPECT_EQ(Tweens::runningCountOf(view->customGamesPanel()), 0);
    EXPECT_FALSE(view->customGamesPanel()->isVisible());
    EXPECT_TRUE(view->mainMenu()->isVisible());
}

TEST_F(MainViewTest, QuickGameTwiceJoinsTwiceAndShowsTheSameScreen)
{
    logInAsGuest();
    view->showQuickPlayScreen();
    finishTweens();
    view->showQuickPlayScreen();
    // The join is sent by the second call too, although its screen is already current; the panel
    // and its game stay the same.
    EXPECT_EQ(sent("QuickPlayQueueJoin"), 2);
    EXPECT_EQ(view->currentVisiblePanel(), view->quickGamePanel());
    EXPECT_EQ(view->quickGamePanel()->gameData(), games->getQuickGame());
    EXPECT_EQ(view->quickGamePanel()->helperPanel(), view->mainMenu());
}

TEST_F(MainViewTest, EachComputerGamePressOpensItsOwnFormWithItsOwnTabAndGame)
{
    // No login comes first: the form for a computer game opens without one, here and in the next
    // test.
    view->showAiGamesScreen();
    view->showAiGamesScreen();
    ASSERT_EQ(view->buttonBarDataProvider().size(), 2);
    // The entries follow the order of opening, so index 0 is the older form and index 1 the one
    // whose tab ends up selected.
    auto* first = qobject_cast<CreateCustomGamePanel*>(view->buttonBarDataProvider().at(0));
    auto* second = qobject_cast<CreateCustomGamePanel*>(view->buttonBarDataProvider().at(1));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->gameData(), second->gameData());
    EXPECT_TRUE(first->gameData()->useAIPlayers());
    EXPECT_EQ(view->buttonBar()->count(), 2);
    EXPECT_EQ(view->buttonBar()->selectedPanel(), second);
}

TEST_F(MainViewTest, AComputerGameStartedFromItsFormTakesTheFormsPlace)
{
    view->showAiGamesScreen();
    finishTweens();
    // A QPointer, because the form is deleted during the test and the pointer must then read as
    // null. The game and the form's place are noted now, while the form can still be asked.
    QPointer<VtPanel> form = view->currentVisiblePanel();
    const auto game = form->gameData();
    const int place = int(view->panels().indexOf(form.data()));
    // Only the controller is called; the view swaps its screens in response, and the game screen
    // is current before any tween has been finished.
    games->createCustomGame(game);
    auto* screen = qobject_cast<GamePlayPanel*>(view->currentVisiblePanel());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->gameData(), game);
    EXPECT_EQ(view->panels().indexOf(screen), place);
    EXPECT_FALSE(view->panels().contains(form.data()));
    EXPECT_EQ(view->gamePlayRightPanel()->gameData(), game);
    EXPECT_EQ(screen->helperPanel(), view->gamePlayRightPanel());
    finishTweens();
    // deleteLater takes effect through the event loop, which does not run here, so the pending
    // deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()); // a made screen goes once it is removed
}

TEST_F(MainViewTest, ChoosingAGamesTabShowsThatGameInTheSidePanel)
{
    logInAsGuest();
    auto a = myGame("a"), b = myGame("b");
    raise(GameEvent::GAME_STARTED, a);
    raise(GameEvent::GAME_STARTED, b);
    finishTweens();
    ASSERT_EQ(view->buttonBar()->count(), 2);
    EXPECT_EQ(view->gamePlayRightPanel()->gameData(), b);
    // Tabs follow the order in which the games started, so cell 0 belongs to game a, while the
    // side panel still shows b, the later one.
    QTest::mouseClick(view->buttonBar()->cell(0), Qt::LeftButton);
    EXPECT_EQ(view->currentVisiblePanel()->gameData(), a);
    EXPECT_EQ(view->gamePlayRightPanel()->gameData(), a);
    EXPECT_EQ(view->buttonBar()->selectedPanel(), view->currentVisiblePanel());
}

TEST_F(MainViewTest, ClosingTheCurrentGameScreenLeavesTheAreaEmptyAndForgetsIt)
{
    logInAsGuest();
    auto game = myGame("g");
    raise(GameEvent::GAME_STARTED, game);
    finishTweens();
    QPointer<GamePlayPanel> screen = qobject_cast<GamePlayPanel*>(view->currentVisiblePanel());
    ASSERT_TRUE(screen);
    // The returned screen has left the view but still exists, since its deletion is deferred; that
    // is why the pointers can be compared here.
    EXPECT_EQ(view->closeGamePlayScreen(game), screen.data());
    EXPECT_EQ(view->currentVisiblePanel(), nullptr);
    // Checked without finishing any tween: closing empties the area at once, unlike a change from
    // one screen to another.
    EXPECT_TRUE(view->mainPanlesContainer()->findChildren<VtPanel*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_EQ(view->closeGamePlayScreen(game), nullptr); // nothing left to close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
    // The old screen is deleted by now, so showing another one also proves that the view keeps no
    // pointer to it.
    view->showCustomGamesScreen();
    EXPECT_EQ(view->currentVisiblePanel(), view->customGamesPanel());
}

TEST_F(MainViewTest, ARemovedFixedScreenIsKeptAndRegisteredAgainAtTheEnd)
{
    logInAsGuest();
    view->showQuickPlayScreen();
    finishTweens();
    auto quick = games->getQuickGame();
    // The player must be seated for GAME_STARTED to open a screen. The game is the one the queue
    // screen shows, so the new screen takes that screen's place.
    quick->setWhitePlayer(me());
    raise(GameEvent::GAME_STARTED, quick);
    finishTweens();
    EXPECT_FALSE(view->panels().contains(view->quickGamePanel()));
    EXPECT_EQ(panelClasses().indexOf("GamePlayPanel"), 2); // the queue screen's place
    view->showQuickPlayScreen();
    // A fixed screen survives its removal, so the same panel is registered again, but behind the
    // others and not at its old index.
    EXPECT_EQ(view->panels().last(), view->quickGamePanel());
}

// The reactions to the games controller, one row per case.
TEST_F(MainViewTest, ReactionsToTheGamesController)
{
    logInAsGuest();
    auto other = users->getUser("other");
    struct Row
    {
        const char* name;
        // Takes no argument: a row that needs the game before the event reads the local variable
        // game, whereas act is handed it.
        std::function<void()> arrange;    // screens before the event
        std::function<void(GamePtr)> act; // the event
        QStringList panelsAfter;          // classes of the registered screens after it
        const char* currentAfter;         // class of the current screen after it ("" none)
    };
    // A row that expects this list alone says that no game, waiting room or form screen is left.
    // CustomGamesPanel can become current without adding to it, being one of the fixed screens.
    const QStringList fixed = {"StartPanel",         "SettingsPanel",    "QuickGamePanel",
                               "AnonymousGamePanel", "CustomGamesPanel", "MainChatRoomPanel"};
    // Declared ahead of the table because the lambdas capture it by reference. It is null until
    // the loop gives it a game of its own for each row, which must happen before arrange runs.
    GamePtr game;
    const QList<Row> table = {
        {"started, not seated: nothing", [] {},
         [&](GamePtr g) {
             g->setWhitePlayer(other);
             raise(GameEvent::GAME_STARTED, g);
         },
         fixed, ""},
        {"started, seated, no screen: a game screen", [] {}, [&](GamePtr g) { raise(GameEvent::GAME_STARTED, g); },
         fixed + QStringList{"GamePlayPanel"}, "GamePlayPanel"},
        {"started on the start screen's game: nothing", [&] { view->startPanel()->setGameData(game); },
         [&](GamePtr g) { raise(GameEvent::GAME_STARTED, g); }, fixed, ""},
        {"created by me from the form: the waiting room takes the form's place", [&] { view->showNewCreateGameScreen(); },
         [&](GamePtr) {
             // The form has made its own game, so this row ignores the game passed in and raises
             // the event for the form's; only that one leads the view to the form.
             auto g = view->currentVisiblePanel()->gameData();
             raise(GameEvent::GAME_CREATED, g);
         },
         fixed + QStringList{"CustomGamePanel"}, "CustomGamePanel"},
        {"created by me again with the waiting room open: it stays",
         [&] {
             game->setCreator(me());
             raiseUser(GameUserEvent::USER_JOINED, game, me());
         },
         [&](GamePtr g) { raise(GameEvent::GAME_CREATED, g); }, fixed + QStringList{"CustomGamePanel"}, "CustomGamePanel"},
        {"created by another user: nothing", [] {},
         [&](GamePtr g) {
             g->setCreator(other);
             raise(GameEvent::GAME_CREATED, g);
         },
         fixed, ""},
        {"I joined: a waiting room", [] {}, [&](GamePtr g) { raiseUser(GameUserEvent::USER_JOINED, g, me()); },
         fixed + QStringList{"CustomGamePanel"}, "CustomGamePanel"},
        {"another user joined: nothing", [] {}, [&](GamePtr g) { raiseUser(GameUserEvent::USER_JOINED, g, other); }, fixed,
         ""},
        {"I left the current waiting room: the list, the room goes",
         [&] { raiseUser(GameUserEvent::USER_JOINED, game, me()); },
         [&](GamePtr g) { raiseUser(GameUserEvent::USER_LEFT, g, me()); }, fixed, "CustomGamesPanel"},
        {"another user left: nothing", [&] { raiseUser(GameUserEvent::USER_JOINED, game, me()); },
         [&](GamePtr g) { raiseUser(GameUserEvent::USER_LEFT, g, other); }, fixed + QStringList{"CustomGamePanel"},
         "CustomGamePanel"},
        {"the current screen's game destroyed: the list, the screen goes", [&] { raise(GameEvent::GAME_STARTED, game); },
         [&](GamePtr g) { raise(GameEvent::GAME_DESTROYED, g); }, fixed, "CustomGamesPanel"},
        {"a game without a screen destroyed: nothing", [] {}, [&](GamePtr g) { raise(GameEvent::GAME_DESTROYED, g); }, fixed,
         ""},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // A fresh view for each row.
        view.reset();
        // The old view is destroyed first, so the two never exist side by side, and Globals points
        // to the new one before a row does anything.
        view = std::make_unique<MainView>();
        Globals::setView(view.get());
        view->resize(1280, 768);
        view->show();
        game = myGame(QString::fromLatin1(row.name));
        row.arrange();
        // The fades from arrange are completed before the event, so it meets a settled view and no
        // screen that is still on its way out.
        finishTweens();
        row.act(game);
        finishTweens();
        EXPECT_EQ(panelClasses(), row.panelsAfter);
        // The meta-object gives the name of the real class behind the VtPanel pointer.
        const QString current = view->currentVisiblePanel()
                                    ? QString::fromLatin1(view->currentVisiblePanel()->metaObject()->className())
                                    : QString();
        EXPECT_EQ(current, QString::fromLatin1(row.currentAfter));
    }
}

TEST_F(MainViewTest, ADestroyedGameIsTakenFromItsScreen)
{
    logInAsGuest();
    auto game = myGame("d");
    raiseUser(GameUserEvent::USER_JOINED, game, me());
    QPointer<VtPanel> room = view->findPanelByGame(game);
    ASSERT_TRUE(room);
    raise(GameEvent::GAME_DESTROYED, game);
    // No tween has been finished since the event, so the room must still exist here. Its game is
    // taken away by the event itself, not by the room's deletion.
    ASSERT_TRUE(room);
    EXPECT_EQ(room->gameData(), nullptr);
}

TEST_F(MainViewTest, CancellingAFormClosesItAndShowsTheList)
{
    logInAsGuest();
    view->showCustomGamesScreen();
    finishTweens();
    view->showNewCreateGameScreen();
    finishTweens();
    // Taken from the form before it closes, because the checks afterwards need the game and the
    // form can no longer be asked.
    auto game = view->currentVisiblePanel()->gameData();
    view->closeCreateNewGameScreen(game);
    EXPECT_EQ(view->currentVisiblePanel(), view->customGamesPanel());
    // Closing has to clear three places: the registry of screens, the tabs and the model's list of
    // custom games. A game left in one of them would outlive its form.
    EXPECT_EQ(view->findPanelByGame(game), nullptr);
    EXPECT_TRUE(view->buttonBarDataProvider().isEmpty());
    EXPECT_FALSE(model->games().customGames().contains(game));
}

TEST_F(MainViewTest, ThePressAfterOpeningTheMenuDecidesAndEndsTheWatch)
{
    auto* button = qobject_cast<QAbstractButton*>(view->part("mainMenuButton"));
    ASSERT_NE(button, nullptr);
    // Hidden first, so that it is the click on the button that makes the menu visible.
    view->mainMenu()->hide();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(view->mainMenu()->isVisible());
    // A press inside the menu keeps it; the next press outside then does not close it.
    QTest::mousePress(view->mainMenu(), Qt::LeftButton);
    EXPECT_TRUE(view->mainMenu()->isVisible());
    QTest::mousePress(view->mainPanlesContainer(), Qt::LeftButton);
    EXPECT_TRUE(view->mainMenu()->isVisible());
    // Opened again, a press outside closes it; the button itself never does.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(view->mainMenu()->isVisible());
    // The second click on the button left the watch running, so this is the first press after
    // opening and it closes the menu.
    QTest::mousePress(view->mainPanlesContainer(), Qt::LeftButton);
    EXPECT_FALSE(view->mainMenu()->isVisible());
}

// Every game list raises "gameCreated" again for the player's own games: the open waiting room
// or the running game's screen stays as it is.
TEST_F(MainViewTest, ARepeatedGameCreatedKeepsTheScreenThatShowsTheGame)
{
    logInAsGuest();
    // The view is kept for both rounds, so the waiting room of the first is still registered in
    // the second; the games have different ids for that reason.
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "game screen" : "waiting room");
        auto game = myGame(running ? "r" : "w");
        if (running)
            raise(GameEvent::GAME_STARTED, game);
        else
            raiseUser(GameUserEvent::USER_JOINED, game, me());
        finishTweens();
        QPointer<VtPanel> shown = view->findPanelByGame(game);
        ASSERT_TRUE(shown);
        // The whole registry is kept, order included, so an added, lost or moved screen would show
        // in the comparison.
        const auto before = view->panels();
        raise(GameEvent::GAME_CREATED, game);
        // Finishing the tweens lets a replacement that was only under way come to its end, where
        // the checks below would notice it.
        finishTweens();
        EXPECT_EQ(view->panels(), before);
        EXPECT_EQ(view->currentVisiblePanel(), shown.data());
        EXPECT_EQ(view->findPanelByGame(game), shown.data());
    }
}
