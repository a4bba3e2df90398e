// The lobby's roads with the real client against the scripted loopback server: a custom game
// from the form to its start, the quick queue, joins with a password and out of range, and the
// game against the computer. Countdowns and waiting counts are ticked by hand.
#include "ui/ClientHarness.h"

#include "MainView.h"
#include "components/CustomGamesGridData.h"
#include "controls/MainMenuList.h"
#include "data/DataModel.h"
#include "data/Game.h"
#include "data/GameState.h"
#include "data/GamesData.h"
#include "data/Globals.h"
#include "data/MainMenuItemData.h"
#include "net/CommandProxy.h"
#include "panels/CreateCustomGamePanel.h"
#include "panels/CustomGamePanel.h"
#include "panels/CustomGamesPanel.h"
#include "panels/GamePlayPanel.h"
#include "panels/QuickGamePanel.h"
#include "popups/ExceedRatingRangeToJoinCustomGamePopup.h"
#include "popups/PopupManager.h"
#include "popups/ReqestPasswordToJoinCustomGamePopup.h"
#include "preloaders/Preloader.h"
#include "renderers/MainMenuItemRenderer.h"
#include "support/LogCapture.h"
#include "ui/TickTimer.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ui_test;

namespace {

// Runs the real client against the loopback server with timers that advance only when a test calls
// tick(), so countdowns can be checked second by second without waiting in real time.
struct LobbyRoad : ClientFixture
{
    void SetUp() override
    {
        ClientFixture::SetUp();
        // Has to be set before ready() starts the client, since this is the default that timers
        // created later take over.
        TickTimer::setDefaultManual(true);
    }
    void TearDown() override
    {
        ClientFixture::TearDown();
        // The default is static and outlives the test. It is put back only after the client is
        // torn down, so other suites get running timers again.
        TickTimer::setDefaultManual(false);
    }

    // Started, logged in as the guest "me" rated 1000, the preloading display gone.
    void ready()
    {
        // The order follows the protocol: connect, wait for the client's own guest login, answer
        // it, then wait for the preloader to move on. The rating of 1000 is what the joining tests
        // are measured against. A failed check returns only from this helper.
        startClient();
        ASSERT_TRUE(server->waitForClient());
        ASSERT_TRUE(server->waitForPacket(QStringLiteral("LoginAnonymous")).has_value());
        server->sendNumbered(
            QStringLiteral("LoggedIn"),
            {QStringLiteral("<users><user id=\"me\" nickname=\"Me\" loggedType=\"0\" rating=\"1000\"/></users>")});
        ASSERT_TRUE(spinUntil([this] { return client->preloader()->phase() != Preloader::Phase::Waiting; }));
        tickFrames(30);
        finishTweens();
    }
    void send(const QString& name, const QStringList& params = {}) { server->sendNumbered(name, params); }
    // Sends and waits until the client has handled it.
    void sendAndWait(const QString& name, const QStringList& params, const std::function<bool()>& handled)
    {
        // The condition is polled while events are processed. It should be false before the call;
        // otherwise the wait ends at once and proves nothing about the message.
        send(name, params);
        ASSERT_TRUE(spinUntil(handled)) << name.toStdString();
        finishTweens();
    }
    // Counts from the start of the test, not since the last call, so an expected 1 late in a test
    // also rules out earlier extra packets.
    int sentCount(const QString& name) const { return int(server->packetsNamed(name).size()); }
    // Lets anything the client would still send reach the server.
    void drain() { spinFor(60); }

    // Null when the panel on show is of another class, which lets the waits poll it until the
    // screen has changed.
    template <class T> T* visible() const { return qobject_cast<T*>(view()->currentVisiblePanel()); }
    GamePtr known(const QString& id) const
    {
        // Looks through all games first and the custom games next. Null means the id is not known
        // yet, which listGame() polls for.
        for (const GamePtr& g : Globals::model()->games().allGames())
            if (g->id() == id)
                return g;
        for (const GamePtr& g : Globals::model()->games().customGames())
            if (g->id() == id)
                return g;
        return nullptr;
    }
    void clickMenuEntry(const QString& label)
    {
        auto* list = client->findChild<MainMenuList*>();
        ASSERT_NE(list, nullptr);
        // Labels are compared exactly and the first match is clicked. Returning from inside the
        // loop skips the failure below, which is reached only when no entry fits.
        for (int i = 0; i < list->count(); ++i)
            if (list->items().at(i)->label() == label) {
                QTest::mouseClick(list->cell(i), Qt::LeftButton);
                finishTweens();
                return;
            }
        FAIL() << "no menu entry " << label.toStdString();
    }
    // Another player's game in the lobby.
    void listGame(const QString& id, const QString& name, int minRating, int maxRating, const QString& password)
    {
        // The last parameter is the creator, here u1 and not the local player; that is what makes
        // it someone else's game.
        sendAndWait(QStringLiteral("NewGameCreated"),
                    {id, "3", name, "600000", QString::number(minRating), QString::number(maxRating), password, "u1"},
                    [this, id] { return known(id) != nullptr; });
    }
    void selectInLobby(const GamePtr& game)
    {
        auto* lobby = view()->customGamesPanel();
        const int row = lobby->gridData()->rowOf(game.get());
        // A negative row means the game is not listed. Stopping here avoids a click at the place
        // of an invalid index.
        ASSERT_GE(row, 0);
        QTableView* grid = lobby->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
    }
};

QStringList tickTexts(CustomGamePanel* room, int ticks)
{
    // The result starts with the text before any tick, so n ticks give n + 1 entries: five ticks
    // yield six texts.
    QStringList out{room->timerTextFiled()->text()};
    for (int i = 0; i < ticks; ++i) {
        // The timer is asked for in each round because the room drops it when the countdown ends
        // or is stopped; from then on the last text just repeats.
        if (TickTimer* t = room->autoStartTimer())
            t->tick();
        out << room->timerTextFiled()->text();
    }
    return out;
}

} // namespace

TEST_F(LobbyRoad, CustomGameFromTheFormToItsStart)
{
    ready();
    view()->showCustomGamesScreen();
    finishTweens();
    QTest::mouseClick(view()->customGamesPanel()->createGameButton(), Qt::LeftButton);
    finishTweens();
    auto* form = visible<CreateCustomGamePanel>();
    ASSERT_NE(form, nullptr);
    const GamePtr game = form->gameData();
    EXPECT_EQ(game->state(), GameState::IN_CREATION);
    EXPECT_EQ(view()->customGamesPanel()->gridData()->rowCount(), 0); // not listed while set up

    // Clicked twice before the server has answered: the second click must not create a second
    // game, hence the count of one after draining.
    QTest::mouseClick(form->createGameButton(), Qt::LeftButton);
    QTest::mouseClick(form->createGameButton(), Qt::LeftButton);
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("NewGameCreate")));
    drain();
    ASSERT_EQ(sentCount("NewGameCreate"), 1);
    const QString name = game->name();
    // The id is not part of the request. The game gets one only with the server's answer, srv-1
    // below.
    EXPECT_EQ(server->packetsNamed("NewGameCreate").first().params, (QStringList{"3", name, "900000", "800", "1200", ""}));
    EXPECT_EQ(view()->customGamesPanel()->gridData()->rowCount(), 0); // the server has not answered yet

    sendAndWait("NewGameCreated", {"srv-1", "3", name, "900000", "800", "1200", "", "me"},
                [this] { return visible<CustomGamePanel>() != nullptr; });
    auto* room = visible<CustomGamePanel>();
    // The answer is matched to the game the form was editing, so the same object goes on in the
    // room instead of a copy from the server.
    EXPECT_EQ(room->gameData(), game);
    EXPECT_TRUE(view()->buttonBarDataProvider().contains(room));
    EXPECT_FALSE(view()->panels().contains(form)); // the room took the form's place
    EXPECT_EQ(view()->customGamesPanel()->gridData()->rowCount(), 1);

    sendAndWait("NewGameJoined", {"srv-1", "u2"}, [&] { return game->numPlayers() == 2; });
    // With the creator and u2 two seats are filled and nothing counts down; the third player
    // starts the timer.
    EXPECT_EQ(room->autoStartTimer(), nullptr);
    sendAndWait("NewGameJoined", {"srv-1", "u3"}, [&] { return game->numPlayers() == 3; });
    ASSERT_NE(room->autoStartTimer(), nullptr);
    // The fifth tick turns "1 seconds" into "Starting ..." and sends the start. The room then has
    // no timer, so nothing can send it again.
    EXPECT_EQ(tickTexts(room, 5),
              (QStringList{"5 seconds", "4 seconds", "3 seconds", "2 seconds", "1 seconds", "Starting ..."}));
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("NewGameStart")));
    drain();
    EXPECT_EQ(sentCount("NewGameStart"), 1);
    EXPECT_EQ(server->packetsNamed("NewGameStart").first().params, QStringList{"srv-1"});
    EXPECT_EQ(room->autoStartTimer(), nullptr);

    // A QPointer becomes null when the room is deleted, so the check below holds whether the room
    // was destroyed or only taken out of the panels.
    QPointer<CustomGamePanel> roomAlive(room);
    sendAndWait("NewGameStarted", {"srv-1"}, [this] { return visible<GamePlayPanel>() != nullptr; });
    EXPECT_EQ(visible<GamePlayPanel>()->gameData(), game);
    EXPECT_FALSE(roomAlive && view()->panels().contains(roomAlive.data()));
    EXPECT_EQ(view()->customGamesPanel()->gridData()->rowCount(), 0); // a started game leaves the list
    drain();
    EXPECT_EQ(sentCount("NewGameStart"), 1);
}

TEST_F(LobbyRoad, APlayerLeavingAtTwoSecondsStopsTheStart)
{
    ready();
    view()->showNewCreateGameScreen();
    finishTweens();
    auto* form = visible<CreateCustomGamePanel>();
    ASSERT_NE(form, nullptr);
    const GamePtr game = form->gameData();
    QTest::mouseClick(form->createGameButton(), Qt::LeftButton);
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("NewGameCreate")));
    sendAndWait("NewGameCreated", {"srv-2", "3", game->name(), "900000", "800", "1200", "", "me"},
                [this] { return visible<CustomGamePanel>() != nullptr; });
    auto* room = visible<CustomGamePanel>();
    // Sent without waiting: the wait on the next message covers both, as the timer appears only
    // when the third player is seated.
    send("NewGameJoined", {"srv-2", "u2"});
    sendAndWait("NewGameJoined", {"srv-2", "u3"}, [&] { return room->autoStartTimer() != nullptr; });
    // Three ticks lead from 5 over 4 and 3 to "2 seconds", so the player leaves in the middle of a
    // running countdown.
    EXPECT_EQ(tickTexts(room, 3).last(), "2 seconds");
    sendAndWait("NewGameLeft", {"srv-2", "u3"}, [&] { return game->numPlayers() == 2; });
    EXPECT_EQ(room->autoStartTimer(), nullptr);
    EXPECT_EQ(room->timerTextFiled()->text(), "2 seconds"); // the label keeps its last text
    drain();
    EXPECT_EQ(sentCount("NewGameStart"), 0);

    // The seat taken again counts from 5 once more, and only that countdown starts the game.
    sendAndWait("NewGameJoined", {"srv-2", "u4"}, [&] { return game->numPlayers() == 3; });
    // The first entry is read before any tick, so it shows that seating the player set the label
    // back from "2 seconds" to 5.
    EXPECT_EQ(tickTexts(room, 5).first(), "5 seconds");
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("NewGameStart")));
    drain();
    // One start in the whole test: the countdown that was interrupted has sent none, not even
    // late.
    EXPECT_EQ(sentCount("NewGameStart"), 1);
}

TEST_F(LobbyRoad, AJoinedPlayersCountdownSendsNoStart)
{
    ready();
    view()->showCustomGamesScreen();
    finishTweens();
    // Lowest and highest rating are both 1000, the local player's own rating, so joining also
    // shows that both limits are inclusive.
    listGame("g-2", "Their game", 1000, 1000, "");
    const GamePtr game = known("g-2");
    auto* lobby = view()->customGamesPanel();
    EXPECT_FALSE(lobby->joinButton()->isVisible());
    selectInLobby(game);
    ASSERT_TRUE(lobby->joinButton()->isVisible());
    QTest::mouseClick(lobby->joinButton(), Qt::LeftButton);
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("NewGameJoin")));
    EXPECT_EQ(server->packetsNamed("NewGameJoin").first().params, (QStringList{"g-2", ""}));
    // Sending the request clears the selection and hides the button again, so another attempt
    // needs a new selection. The room opens only once the server confirms.
    EXPECT_EQ(lobby->selectedGame(), nullptr);
    EXPECT_FALSE(lobby->joinButton()->isVisible());

    sendAndWait("NewGameJoined", {"g-2", "me"}, [this] { return visible<CustomGamePanel>() != nullptr; });
    auto* room = visible<CustomGamePanel>();
    EXPECT_EQ(room->gameData(), game);
    // The creator u1, the local player and u3 make three, so the countdown runs here too.
    sendAndWait("NewGameJoined", {"g-2", "u3"}, [&] { return game->numPlayers() == 3; });
    EXPECT_EQ(tickTexts(room, 5).last(), "Starting ...");
    drain();
    // The joined player sees the whole countdown, but sending the start is left to the creator's
    // client.
    EXPECT_EQ(sentCount("NewGameStart"), 0);
}

TEST_F(LobbyRoad, JoiningWithAPasswordSendsWhatWasTyped)
{
    ready();
    view()->showCustomGamesScreen();
    finishTweens();
    // The game's password differs from what is typed below. The client sends the typed text
    // without comparing the two and leaves the decision to the server.
    listGame("g-3", "Locked", 800, 1200, "secret");
    const GamePtr game = known("g-3");
    selectInLobby(game);
    auto* lobby = view()->customGamesPanel();
    QTest::mouseClick(lobby->joinButton(), Qt::LeftButton);
    finishTweens();
    auto* popup = view()->popupManager()->find<ReqestPasswordToJoinCustomGamePopup>("reqestPasswordToJoinCustomGamePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(view()->popupManager()->isShown(popup));
    EXPECT_EQ(popup->passwordInput()->echoMode(), QLineEdit::Password);
    // Capturing starts before the first key, so everything logged while typing and sending is
    // covered.
    LogCapture log;
    QTest::keyClicks(popup->passwordInput(), "typed pw");
    QTest::mouseClick(popup->joinButton(), Qt::LeftButton);
    finishTweens();
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("NewGameJoin")));
    EXPECT_EQ(server->packetsNamed("NewGameJoin").first().params, (QStringList{"g-3", "typed pw"}));
    EXPECT_FALSE(view()->popupManager()->isShown(popup));
    EXPECT_FALSE(log.contains(QStringLiteral("typed pw"))); // sent, never logged

    // Opened again, the input is empty, and an empty password is sent as it is.
    selectInLobby(game);
    QTest::mouseClick(lobby->joinButton(), Qt::LeftButton);
    finishTweens();
    EXPECT_EQ(popup->passwordInput()->text(), "");
    QTest::mouseClick(popup->joinButton(), Qt::LeftButton);
    // The last argument asks for the second packet of this name; without it the join sent earlier
    // would satisfy the wait.
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("NewGameJoin"), 5000, 2));
    EXPECT_EQ(server->packetsNamed("NewGameJoin").at(1).params, (QStringList{"g-3", ""}));
}

TEST_F(LobbyRoad, JoiningOutOfRangeSendsNothingAndShowsTheRange)
{
    ready();
    view()->showCustomGamesScreen();
    finishTweens();
    // Both a range the player misses and a password: only the range dialog.
    listGame("g-4", "Masters", 1500, 2000, "pw");
    // The rating of 1000 lies below the minimum of 1500. The range is checked before the password,
    // so the password dialog is not even created.
    selectInLobby(known("g-4"));
    QTest::mouseClick(view()->customGamesPanel()->joinButton(), Qt::LeftButton);
    finishTweens();
    auto* popup =
        view()->popupManager()->find<ExceedRatingRangeToJoinCustomGamePopup>("exceedRatingRangeToJoinCustomGamePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(view()->popupManager()->isShown(popup));
    EXPECT_EQ(popup->messageLabel()->text(), "Your rating is lower than the minimum for this game!");
    EXPECT_EQ(popup->title(), "Out of range");
    EXPECT_EQ(view()->popupManager()->find("reqestPasswordToJoinCustomGamePopup"), nullptr);
    QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    finishTweens();
    EXPECT_FALSE(view()->popupManager()->isShown(popup));
    drain();
    EXPECT_EQ(sentCount("NewGameJoin"), 0);
}

TEST_F(LobbyRoad, QuickQueueCountsAndASecondWaitStartsFromZero)
{
    ready();
    // The other two players must be online before the queue and start messages refer to them by
    // id.
    send("UserListOnline", {"<users><user id=\"b1\" nickname=\"Bee\" loggedType=\"0\"/>"
                            "<user id=\"g1\" nickname=\"Gee\" loggedType=\"0\"/></users>"});
    clickMenuEntry(QStringLiteral("QUICK GAME"));
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("QuickPlayQueueJoin")));
    auto* queue = view()->quickGamePanel();
    ASSERT_EQ(visible<QuickGamePanel>(), queue);
    const GamePtr quick = queue->gameData();
    ASSERT_TRUE(quick);

    sendAndWait("QuickPlayQueueJoined", {}, [&] { return quick->numPlayers() == 1; });
    ASSERT_NE(queue->waitingTimer(), nullptr);
    // 65 ticks of one second each give one minute and five seconds, shown as "01 : 05".
    for (int i = 0; i < 65; ++i)
        queue->waitingTimer()->tick();
    EXPECT_EQ(queue->timeLabel()->text(), "01 : 05");
    EXPECT_EQ(queue->numPlayersLabel()->text(), "Players: 1 of 3");

    // A new list of queue players seats everyone again: the count goes on.
    sendAndWait("QuickPlayQueuePlayers", {"", "me", "b1", ""}, [&] { return quick->numPlayers() == 2; });
    spinFor(20);
    // Fetched again after the reseating, since the timer must still be there. One more tick gives
    // 66 seconds; a restarted count would show "00 : 01".
    ASSERT_NE(queue->waitingTimer(), nullptr);
    queue->waitingTimer()->tick();
    EXPECT_EQ(queue->timeLabel()->text(), "01 : 06");
    EXPECT_EQ(queue->numPlayersLabel()->text(), "Players: 2 of 3");

    sendAndWait("QuickPlayStarted", {"q-77", "me", "b1", "g1", "300000", "false"},
                [this] { return visible<GamePlayPanel>() != nullptr; });
    // The panel leaves the view's panels but is not destroyed: the same pointer is used again for
    // the second wait below.
    EXPECT_FALSE(view()->panels().contains(queue));
    EXPECT_EQ(queue->waitingTimer(), nullptr);

    // While that game runs, the entry shows it and sends no join.
    clickMenuEntry(QStringLiteral("QUICK GAME"));
    drain();
    EXPECT_EQ(sentCount("QuickPlayQueueJoin"), 1);
    EXPECT_EQ(visible<GamePlayPanel>()->gameData(), quick);

    // Only once the game has ended does the menu entry join the queue again; while it ran, the
    // entry led back to the game.
    sendAndWait("GameEnded", {"q-77", "me", "b1", "g1", "g1", "me", "b1", "12", "-3", "-9", "0"},
                [&] { return quick->state() == GameState::ENDED; });
    clickMenuEntry(QStringLiteral("QUICK GAME"));
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("QuickPlayQueueJoin"), 5000, 2));
    EXPECT_EQ(queue->timeLabel()->text(), "01 : 06"); // stopped, kept, until the server seats the player
    // The timer is what marks the new wait. It appears with the server's answer, and the label
    // returns to zero at that moment, not with the click.
    sendAndWait("QuickPlayQueueJoined", {}, [&] { return queue->waitingTimer() != nullptr; });
    EXPECT_EQ(queue->timeLabel()->text(), "00 : 00");
    queue->waitingTimer()->tick();
    EXPECT_EQ(queue->timeLabel()->text(), "00 : 01");
}

TEST_F(LobbyRoad, PlayVsComputerStartsALocalGameAtOnceWithNoCommand)
{
    ready();
    // Packets still on their way from the login must arrive before the count is taken, or they
    // would look like commands sent by this game.
    drain();
    const int before = int(server->packets().size());
    clickMenuEntry(QStringLiteral("PLAY vs COMPUTER"));
    auto* form = visible<CreateCustomGamePanel>();
    ASSERT_NE(form, nullptr);
    const GamePtr game = form->gameData();
    EXPECT_TRUE(game->useAIPlayers());
    // isVisibleTo() asks whether the field itself is hidden within the form, regardless of whether
    // the windows around it are on screen.
    EXPECT_FALSE(form->passwordInput()->isVisibleTo(form));
    QTest::mouseClick(form->createGameButton(), Qt::LeftButton);
    finishTweens();
    auto* screen = visible<GamePlayPanel>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->gameData(), game);
    EXPECT_TRUE(game->isRunning());
    EXPECT_TRUE(game->offlineGame());
    EXPECT_EQ(view()->customGamesPanel()->gridData()->rowCount(), 0);
    drain();
    QStringList sent;
    // Looks only at packets that came after the count. Ping is left out because it belongs to the
    // connection and may be sent at any time.
    for (qsizetype i = before; i < server->packets().size(); ++i)
        if (server->packets().at(i).name != QLatin1String("Ping"))
            sent << server->packets().at(i).name;
    EXPECT_EQ(sent, QStringList{});
}

TEST_F(LobbyRoad, ColumnTitlesAndButtonCaptionsComeFromTheLocale)
{
    // The locale file is changed before ready() because the client reads it while starting; a
    // later edit would not reach the captions.
    QFile file(assetsFolder + QStringLiteral("en.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    // The replacement needs this exact element. If the file's wording changes, nothing is replaced
    // and the caption checks below fail.
    xml.replace(QStringLiteral("<gameNameColumnTitle>Name</gameNameColumnTitle>"),
                QStringLiteral("<gameNameColumnTitle>Title of game</gameNameColumnTitle>"));
    xml.replace(QStringLiteral("<joinGameButtonLabel>Join Game</joinGameButtonLabel>"),
                QStringLiteral("<joinGameButtonLabel>Take a seat</joinGameButtonLabel>"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
    file.close();
    ready();
    view()->showCustomGamesScreen();
    finishTweens();
    auto* lobby = view()->customGamesPanel();
    EXPECT_EQ(lobby->gridData()->headerData(CustomGamesGridData::Name, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Title of game");
    // A caption that was not edited keeps its usual text, so the change touches only the two
    // elements replaced above.
    EXPECT_EQ(lobby->gridData()->headerData(CustomGamesGridData::Time, Qt::Horizontal, Qt::DisplayRole).toString(), "Time");
    EXPECT_EQ(lobby->joinButton()->text(), "Take a seat");
}
