// The lobby screens on the main view with the real controllers over the synchronous fake link:
// their texts, the queue's waiting count, the join rule, the waiting room's countdown and
// buttons, the creation form's record, the seat card and the custom game dialogs.
#include "ui/ClientHarness.h"
#include "ui/MainViewHarness.h"

#include "components/AvatarLoader.h"
#include "components/CustomGamesGridData.h"
#include "controls/HSliderDouble.h"
#include "data/GameState.h"
#include "data/GameType.h"
#include "data/GamesData.h"
#include "data/User.h"
#include "panels/AnonymousGamePanel.h"
#include "panels/CreateCustomGamePanel.h"
#include "panels/CustomGamePanel.h"
#include "panels/CustomGamesPanel.h"
#include "panels/QuickGamePanel.h"
#include "popups/DestroyCustomGameConfirmationPopup.h"
#include "popups/DoYouWanToLeaveCustomGamePopup.h"
#include "popups/ExceedRatingRangeToJoinCustomGamePopup.h"
#include "popups/PopupManager.h"
#include "primitives/Bitmaps.h"
#include "primitives/Strokes.h"
#include "renderers/UserItemRenderer.h"
#include "ui/TickTimer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>

using namespace ui_test;

namespace {

// QPixmap has no equality operator, so both pictures are converted to QImage, whose comparison
// looks at the pixels.
bool samePicture(const QPixmap& a, const QPixmap& b)
{
    return a.toImage() == b.toImage();
}

// Minutes are padded to two digits but never wrapped into hours: 3600 seconds give "60 : 00", and
// 6000 seconds are 100 minutes, so the label grows to three digits.
TEST(QueueTexts, TimeLabelNeverCutsTheMinutes)
{
    const std::pair<int, const char*> cases[] = {{0, "00 : 00"},    {9, "00 : 09"},    {65, "01 : 05"},
                                                 {3600, "60 : 00"}, {5999, "99 : 59"}, {6000, "100 : 00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(QueueGamePanel::timeText(seconds), text) << seconds;
}

// Three seated players is the turning point: the waiting text changes, and the players text
// becomes empty instead of reading "3 of 3". The queue and the waiting room must give the same
// waiting text, while the countdown's explanation exists only for the full table.
TEST(QueueTexts, WaitingAndPlayersTexts)
{
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "Waiting for other players...", "Players: 0 of 3"},
        {1, "Waiting for other players...", "Players: 1 of 3"},
        {2, "Waiting for other players...", "Players: 2 of 3"},
        {3, "Players found", ""},
    };
    for (const auto& [n, waiting, players] : cases) {
        EXPECT_EQ(QueueGamePanel::getWaitingText(n), waiting);
        EXPECT_EQ(QueueGamePanel::getNumPlayersText(n), players);
        EXPECT_EQ(CustomGamePanel::getWaitingText(n), waiting);
    }
    EXPECT_EQ(CustomGamePanel::getTimerExplanationText(2), "");
    EXPECT_EQ(CustomGamePanel::getTimerExplanationText(3), "The game will start automatically in:");
}

// Equal bounds mean no limit, so 500 and 3000 both fit 1200-1200. With different bounds the limits
// themselves still fit: 800 and 1200 pass for 800-1200, while 799 and 1201 fail.
TEST(JoinRule, BothBoundsInclusiveAndEqualBoundsOpenToAll)
{
    const std::tuple<int, int, int, bool> cases[] = {
        {800, 800, 1200, true},  {1200, 800, 1200, true},  {799, 800, 1200, false}, {1201, 800, 1200, false},
        {500, 1200, 1200, true}, {3000, 1200, 1200, true}, {1000, 800, 1200, true},
    };
    for (const auto& [rating, lo, hi, fits] : cases)
        EXPECT_EQ(CustomGamesPanel::ratingFits(rating, lo, hi), fits) << rating << " in " << lo << "-" << hi;
}

// The text depends on which bound the rating breaks: 1201 is above 1200 and 799 is below 800. A
// rating of 1000 breaks neither bound and gets the neutral wording.
TEST(RangeMessage, HigherLowerOrOutOfRange)
{
    auto g = std::make_shared<Game>(QStringLiteral("g"), QStringLiteral("G"));
    g->setRatings({800, 1200});
    EXPECT_EQ(ExceedRatingRangeToJoinCustomGamePopup::getMessageText(1201, g.get()),
              "Your rating is higher than the maximum for this game!");
    EXPECT_EQ(ExceedRatingRangeToJoinCustomGamePopup::getMessageText(799, g.get()),
              "Your rating is lower than the minimum for this game!");
    EXPECT_EQ(ExceedRatingRangeToJoinCustomGamePopup::getMessageText(1000, g.get()),
              "Your rating is out of range for this game");
}

// Times come in milliseconds and are shown as minutes and seconds: 900000 / 60000 = 15 gives
// "15:00", and 5400000 stays "90:00" without turning into hours. Equal rating bounds read
// "Everyone", in line with the join rule.
TEST(WaitingRoomTexts, RatingsTimeAndPassword)
{
    EXPECT_EQ(CustomGamePanel::getRatingsText(800, 1200), "800-1200");
    EXPECT_EQ(CustomGamePanel::getRatingsText(1200, 1200), "Everyone");
    EXPECT_EQ(CustomGamePanel::getTmieText(900000), "15:00");
    EXPECT_EQ(CustomGamePanel::getTmieText(3600000), "60:00");
    EXPECT_EQ(CustomGamePanel::getTmieText(5400000), "90:00");
    EXPECT_EQ(CustomGamePanel::getPasswordText(QString()), "None");
    // One fixed text for every password: nothing of it shows through.
    const QString shown = CustomGamePanel::getPasswordText(QStringLiteral("zq9"));
    EXPECT_NE(shown, "None");
    EXPECT_EQ(CustomGamePanel::getPasswordText(QStringLiteral("another one")), shown);
    EXPECT_FALSE(shown.contains(QStringLiteral("zq9")));
}

// Lobby tests run on manual timers with the guest already logged in. A test makes time pass by
// calling tick() itself, so counts are exact and nothing waits for a real second.
struct Lobby : MainViewFixture
{
    void SetUp() override
    {
        // The manual default has to be set before the base fixture builds the view, so that timers
        // made during the setup are manual as well.
        TickTimer::setDefaultManual(true);
        MainViewFixture::SetUp();
        logInAsGuest();
    }
    void TearDown() override
    {
        MainViewFixture::TearDown();
        // The default is static and outlives the fixture, so it is put back for later tests, after
        // the view has been torn down.
        TickTimer::setDefaultManual(false);
    }
    UserPtr other(const QString& id) { return users->getUser(id); }
    // One pass over the pending events, so that work queued by a panel has run before the test
    // looks at the result.
    void processDeferred() { QCoreApplication::processEvents(); }
    // A server game of another player, as the lobby lists it.
    GamePtr listed(const QString& id, int minRating, int maxRating, const QString& password = QString())
    {
        // The parameters are positional. The last one names the player who made the game: "u1"
        // here, against "me" in the Room fixture.
        link.receive(QStringLiteral("NewGameCreated"),
                     {id, QStringLiteral("3"), QStringLiteral("Game ") + id, QStringLiteral("600000"),
                      QString::number(minRating), QString::number(maxRating), password, QStringLiteral("u1")});
        return games->getGame(id);
    }
};

// The elapsed time belongs to the queued game and not to the screen. Ten ticks are counted first,
// then a seat is filled and emptied, the same game is set again and the screen is shown again; any
// restart would leave a count below 10.
TEST_F(Lobby, QueueCountIgnoresOthersAndTheSameGameAgainAndStopsWhenCleared)
{
    auto* queue = view->quickGamePanel();
    view->showQuickPlayScreen();
    // The record is read after the server's confirmation, and from here on a waiting timer must
    // exist.
    link.receive(QStringLiteral("QuickPlayQueueJoined"));
    const GamePtr quick = queue->gameData();
    ASSERT_NE(queue->waitingTimer(), nullptr);
    for (int i = 0; i < 10; ++i)
        queue->waitingTimer()->tick();
    quick->setBlackPlayer(other(QStringLiteral("b1")));
    quick->setBlackPlayer(nullptr);
    queue->setGameData(quick);
    view->showQuickPlayScreen(); // shown again: the same game
    // A restart that was only queued would happen here, before the count is compared.
    processDeferred();
    ASSERT_NE(queue->waitingTimer(), nullptr);
    EXPECT_EQ(queue->waitingTimer()->currentCount(), 10);
    EXPECT_EQ(queue->timeLabel()->text(), "00 : 10");

    // Close leaves the queue; the count runs until the server confirms.
    QTest::mouseClick(queue->closeButton(), Qt::LeftButton);
    EXPECT_EQ(link.sentNamed(QStringLiteral("QuickPlayQueueLeave")).size(), 1);
    EXPECT_EQ(view->currentVisiblePanel(), view->customGamesPanel());
    // Sending the leave message must not remove the timer by itself; only QuickPlayQueueLeft does
    // that below.
    ASSERT_NE(queue->waitingTimer(), nullptr);
    link.receive(QStringLiteral("QuickPlayQueueLeft"));
    processDeferred();
    EXPECT_EQ(queue->waitingTimer(), nullptr);
    // Removing the timer leaves the last time on the label; it is not reset to "00 : 00".
    EXPECT_EQ(queue->timeLabel()->text(), "00 : 10");

    queue->setGameData(nullptr);
    queue->setGameData(nullptr); // nothing held: nothing happens
    EXPECT_EQ(queue->waitingTimer(), nullptr);
}

// The anonymous queue has its own pair of messages. Closing it must send the anonymous leave, and
// a quick play leave must not go out with it or in its place.
TEST_F(Lobby, AnonymousQueueShowsNoNamesAndLeavesItsOwnQueue)
{
    view->showAnonymousScreen();
    auto* queue = view->anonymousGamePanel();
    EXPECT_EQ(queue->title(), "Anonymous game");
    link.receive(QStringLiteral("AnonymousPlayQueueJoined"));
    EXPECT_NE(queue->waitingTimer(), nullptr);
    EXPECT_FALSE(visibleTexts(queue).contains(QStringLiteral("Me")));
    QTest::mouseClick(queue->closeButton(), Qt::LeftButton);
    EXPECT_EQ(link.sentNamed(QStringLiteral("AnonymousPlayQueueLeave")).size(), 1);
    EXPECT_TRUE(link.sentNamed(QStringLiteral("QuickPlayQueueLeave")).isEmpty());
}

TEST_F(Lobby, JoinButtonHiddenForTheOwnSeatAndAfterAJoin)
{
    view->showCustomGamesScreen();
    auto* lobby = view->customGamesPanel();
    // Equal bounds are open to all, so the player's rating can't be the reason when the join
    // button is hidden later in this test.
    const GamePtr game = listed(QStringLiteral("c1"), 1000, 1000);
    EXPECT_FALSE(lobby->joinButton()->isVisible());
    // The button is hidden at this point, so its handler is called directly to show that the
    // handler itself also copes with an empty selection.
    lobby->onJoinButtonClick(); // nothing selected: nothing
    EXPECT_TRUE(link.sentNamed(QStringLiteral("NewGameJoin")).isEmpty());
    lobby->selectGame(game);
    EXPECT_TRUE(lobby->joinButton()->isVisible());
    link.receive(QStringLiteral("NewGameJoined"), {QStringLiteral("c1"), QStringLiteral("me")});
    // The lobby is shown and the game selected again after the join, so the button's state is
    // worked out anew with the player in a seat.
    view->showCustomGamesScreen();
    lobby->selectGame(game);
    EXPECT_FALSE(lobby->joinButton()->isVisible()); // the player sits there already
}

// The list is filtered again when a controller event arrives, not when a record changes. Setting
// c1 to RUNNING therefore leaves two rows until the next event.
TEST_F(Lobby, ListFollowsOnlyTheFourControllerEvents)
{
    view->showCustomGamesScreen();
    auto* data = view->customGamesPanel()->gridData();
    const GamePtr a = listed(QStringLiteral("c1"), 0, 0);
    listed(QStringLiteral("c2"), 0, 0);
    EXPECT_EQ(data->rowCount(), 2);
    a->setState(GameState::RUNNING); // no event: still listed
    EXPECT_EQ(data->rowCount(), 2);
    link.receive(QStringLiteral("NewGameDestroyed"), {QStringLiteral("c2")});
    // Destroying c2 alone would leave one row. The event also makes the list look at c1 again,
    // which is RUNNING by now and drops out, so 2 becomes 0.
    EXPECT_EQ(data->rowCount(), 0);
    // The computer game never shows.
    view->showAiGamesScreen();
    EXPECT_EQ(data->rowCount(), 0);
}

// The two grabs are compared pixel by pixel, so a greyed palette or a faded selection on the
// disabled grid would fail. The rows cover a selected game with a password and limits, and an
// unselected open one.
TEST_F(Lobby, ADisabledGridLooksLikeAnEnabledOne)
{
    view->showCustomGamesScreen();
    // Running animations are finished first, otherwise the two pictures could differ for reasons
    // other than the enabled state.
    finishTweens();
    auto* lobby = view->customGamesPanel();
    listed(QStringLiteral("c1"), 800, 1200, QStringLiteral("pw"));
    listed(QStringLiteral("c2"), 0, 0);
    lobby->selectGame(games->getGame(QStringLiteral("c1")));
    QWidget* grid = lobby->grid();
    const QImage enabled = grid->grab().toImage();
    grid->setEnabled(false);
    EXPECT_EQ(grid->grab().toImage(), enabled);
}

// The default range is the rating rounded down to a full hundred, plus and minus 200. Record and
// slider must agree on it from the moment the form opens.
TEST_F(Lobby, CreationFormKeepsTheDefaultRangeAndMasksThePassword)
{
    for (int rating : {1000, 1099, 1250}) {
        SCOPED_TRACE(rating);
        // The rating has to be set before the form opens, because the range is checked right after
        // opening with no further input.
        me()->setRating(rating);
        view->showNewCreateGameScreen();
        auto* form = qobject_cast<CreateCustomGamePanel*>(view->currentVisiblePanel());
        ASSERT_NE(form, nullptr);
        const GamePtr game = form->gameData();
        // Integer division drops the last two digits: 1099 becomes 1000 with the range 800-1200,
        // and 1250 becomes 1200 with 1000-1400.
        const int base = rating / 100 * 100;
        EXPECT_EQ(game->minRating(), base - 200);
        EXPECT_EQ(game->maxRating(), base + 200);
        EXPECT_EQ(form->ratingSlider()->value(), base - 200);
        EXPECT_EQ(form->ratingSlider()->value2(), base + 200);
        EXPECT_EQ(form->ratingSlider()->centerLimiterValue(), base);
        EXPECT_EQ(form->passwordInput()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(form->timeSlider()->value(), 15);
        // Each form is cancelled before the next rating, so that no open form is left behind to
        // affect the next pass.
        QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(view->currentVisiblePanel(), view->customGamesPanel());
    }
}

// Form and record are bound both ways: typing and sliding change the record at once, and a change
// of the record shows in the input. The create message is then built from the final values.
TEST_F(Lobby, CreationFormWritesItsInputsToTheRecord)
{
    me()->setRating(1000); // the split at 1000 lets the lower thumb reach 600
    view->showNewCreateGameScreen();
    auto* form = qobject_cast<CreateCustomGamePanel*>(view->currentVisiblePanel());
    const GamePtr game = form->gameData();
    // The name input is emptied first, since typed keys would otherwise be added to a name already
    // there.
    form->gameName()->clear();
    QTest::keyClicks(form->gameName(), "Friday");
    QTest::keyClicks(form->passwordInput(), "pw");
    // The slider works in minutes and the record in milliseconds: 60 * 60000 = 3600000.
    form->timeSlider()->setValue(60);
    form->ratingSlider()->setValue(600);
    form->ratingSlider()->setValue2(1600);
    EXPECT_EQ(game->name(), "Friday");
    EXPECT_EQ(game->password(), "pw");
    EXPECT_EQ(game->duration(), 3600000);
    EXPECT_EQ(game->minRating(), 600);
    EXPECT_EQ(game->maxRating(), 1600);
    // And the record to the inputs.
    game->setName(QStringLiteral("Saturday"));
    EXPECT_EQ(form->gameName()->text(), "Saturday");

    // A second form while the first is open gets the next number.
    const QString first = game->name();
    view->showNewCreateGameScreen();
    auto* second = qobject_cast<CreateCustomGamePanel*>(view->currentVisiblePanel());
    ASSERT_NE(second, form);
    EXPECT_TRUE(second->gameData()->name().endsWith(QStringLiteral("2")));

    // The first form is used although the second is the current panel. The first click disables
    // the button, so the second click has no effect and one message is sent.
    QTest::mouseClick(form->createGameButton(), Qt::LeftButton);
    QTest::mouseClick(form->createGameButton(), Qt::LeftButton);
    EXPECT_FALSE(form->createGameButton()->isEnabled());
    const QStringList created = link.sentNamed(QStringLiteral("NewGameCreate"));
    ASSERT_EQ(created.size(), 1);
    // The name is "Saturday", set on the record, and not the "Friday" that was typed earlier.
    EXPECT_EQ(created.first(), "NewGameCreate(3,Saturday,3600000,600,1600,pw)");
}

// Tests that need a full waiting room call openFullRoom() first; until then game and room are
// null. It returns nothing because the ASSERT macros need a void function, so its results are kept
// in the fields.
struct Room : Lobby
{
    GamePtr game;
    CustomGamePanel* room = nullptr;
    // The player's own game with three seats taken.
    void openFullRoom()
    {
        view->showNewCreateGameScreen();
        game = view->currentVisiblePanel()->gameData();
        games->createCustomGame(game);
        // The server's answer, with "me" as the maker, turns the creation form into the waiting
        // room. The record taken from the form stays in use, so later changes to game reach the
        // room.
        link.receive(QStringLiteral("NewGameCreated"),
                     {QStringLiteral("r1"), QStringLiteral("3"), game->name(), QStringLiteral("900000"),
                      QStringLiteral("800"), QStringLiteral("1200"), QString(), QStringLiteral("me")});
        room = qobject_cast<CustomGamePanel*>(view->currentVisiblePanel());
        ASSERT_NE(room, nullptr);
        // The player already holds a seat, so these two joins fill the table, and the last one
        // starts the countdown.
        link.receive(QStringLiteral("NewGameJoined"), {QStringLiteral("r1"), QStringLiteral("u2")});
        link.receive(QStringLiteral("NewGameJoined"), {QStringLiteral("r1"), QStringLiteral("u3")});
        ASSERT_NE(room->autoStartTimer(), nullptr);
    }
    // Counts the start requests sent so far, whether they came from the countdown or the button.
    int starts() const { return int(link.sentNamed(QStringLiteral("NewGameStart")).size()); }
};

// The countdown doesn't depend on seeing the third player arrive: a panel that is handed an
// already full game starts at five seconds. Taking the game away removes the timer again.
TEST_F(Room, ARoomOpenedOnAFullGameCountsAtOnce)
{
    openFullRoom();
    auto* second = new CustomGamePanel;
    second->setGameData(game);
    ASSERT_NE(second->autoStartTimer(), nullptr);
    EXPECT_EQ(second->timerTextFiled()->text(), "5 seconds");
    second->setGameData(nullptr);
    EXPECT_EQ(second->autoStartTimer(), nullptr);
    // The panel was made without a parent, so the test has to delete it.
    delete second;
}

// Replacing a player keeps the table full, yet the countdown must begin anew instead of carrying
// on from three.
TEST_F(Room, ASeatChangingHandsCountsFromFiveAgain)
{
    openFullRoom();
    room->autoStartTimer()->tick();
    room->autoStartTimer()->tick();
    EXPECT_EQ(room->timerTextFiled()->text(), "3 seconds");
    game->setGreenPlayer(other(QStringLiteral("u9")));
    ASSERT_NE(room->autoStartTimer(), nullptr);
    // The timer counts ticks upwards while the text shows what is left of five: two ticks read "3
    // seconds", none read "5 seconds".
    EXPECT_EQ(room->autoStartTimer()->currentCount(), 0);
    EXPECT_EQ(room->timerTextFiled()->text(), "5 seconds");
}

// Once the destroy request is out, neither the countdown nor the start button may send a start,
// even though the server hasn't answered yet and the table is still full.
TEST_F(Room, NoStartWhileTheGameIsBeingDestroyed)
{
    openFullRoom();
    QTest::mouseClick(room->destroyGameButton(), Qt::LeftButton);
    // The opening animation has to end before the popup is looked up and its button clicked.
    finishTweens();
    auto* confirm = view->popupManager()->find<DestroyCustomGameConfirmationPopup>("destroyCustomGameConfirmationPopup");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->title(), "Confirmation");
    QTest::mouseClick(confirm->yesButton(), Qt::LeftButton);
    finishTweens();
    EXPECT_EQ(link.sentNamed(QStringLiteral("NewGameDestroy")).size(), 1);
    EXPECT_EQ(game->state(), GameState::PENDING_DESTROY);
    // Five ticks would run the whole countdown down. The timer is checked before each tick because
    // it may be gone already or disappear on the way.
    for (int i = 0; i < 5 && room->autoStartTimer(); ++i)
        room->autoStartTimer()->tick();
    // The handler is called directly, so the refusal is tested in the handler and not in the state
    // of the button.
    room->onStartGameButtonClick();
    EXPECT_EQ(starts(), 0);
}

// The button must remove the countdown as well as send the start; a timer left running would later
// ask for a second one.
TEST_F(Room, TheStartButtonClearsTheCountdownAndStartsOnce)
{
    openFullRoom();
    ASSERT_TRUE(room->startGameButton()->isVisible());
    QTest::mouseClick(room->startGameButton(), Qt::LeftButton);
    EXPECT_EQ(room->autoStartTimer(), nullptr);
    EXPECT_EQ(starts(), 1);
}

// One popup object serves one game after another. It must close when its current game starts,
// without sending a destroy, and must stop listening to the game it was opened for before.
TEST_F(Room, DestroyConfirmationClosesWhenItsGameStartsAndFollowsOnlyItsGame)
{
    openFullRoom();
    auto* confirm = view->showDestroyCustomGameConfirmationScreen(game);
    finishTweens();
    ASSERT_TRUE(view->popupManager()->isShown(confirm));
    link.receive(QStringLiteral("NewGameStarted"), {QStringLiteral("r1")});
    finishTweens();
    EXPECT_FALSE(view->popupManager()->isShown(confirm));
    EXPECT_TRUE(link.sentNamed(QStringLiteral("NewGameDestroy")).isEmpty());

    // Reopened for another game, it no longer reacts to the first.
    const GamePtr otherGame = listed(QStringLiteral("c9"), 0, 0);
    auto* again = view->showDestroyCustomGameConfirmationScreen(otherGame);
    finishTweens();
    // The very same popup comes back, so a listener left on the first game would still be able to
    // close it.
    ASSERT_EQ(again, confirm);
    game->start();
    GameEvent started(GameEvent::GAME_STARTED, game);
    // The event is dispatched on the first game by hand, without a server message; the popup now
    // belongs to c9 and has to stay open.
    game->dispatchEvent(started);
    finishTweens();
    EXPECT_TRUE(view->popupManager()->isShown(confirm));
}

// No full room is needed: the question works on the game it is given, and the leave message
// carries that game's id, c5.
TEST_F(Room, LeaveQuestionSendsTheLeaveAndCloses)
{
    const GamePtr g = listed(QStringLiteral("c5"), 0, 0);
    auto* question = view->showDoYouWanToLeaveCustomGameScreen(g);
    finishTweens();
    EXPECT_EQ(question->title(), "Leave");
    QTest::mouseClick(question->yesButton(), Qt::LeftButton);
    finishTweens();
    EXPECT_EQ(link.sentNamed(QStringLiteral("NewGameLeave")), QStringList{"NewGameLeave(c5)"});
    EXPECT_FALSE(view->popupManager()->isShown(question));
}

// A QLabel left on its automatic format would render a name like this one as bold text. Players
// choose the names, so the room's labels must be fixed to plain text and show the tags as typed.
TEST_F(Room, NamesShowAsPlainText)
{
    view->showNewCreateGameScreen();
    const GamePtr g = view->currentVisiblePanel()->gameData();
    g->setName(QStringLiteral("<b>bold</b>"));
    games->createCustomGame(g);
    link.receive(QStringLiteral("NewGameCreated"),
                 {QStringLiteral("r2"), QStringLiteral("3"), g->name(), QStringLiteral("900000"), QStringLiteral("800"),
                  QStringLiteral("1200"), QString(), QStringLiteral("me")});
    auto* r = qobject_cast<CustomGamePanel*>(view->currentVisiblePanel());
    ASSERT_NE(r, nullptr);
    // The search goes through nested children too, so a label added anywhere inside the room is
    // covered by this check.
    for (QLabel* label : r->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    EXPECT_TRUE(visibleTexts(r).contains(QStringLiteral("<b>bold</b>")));
}

// No user and a user without a picture are different cases: an empty seat gets the unknown
// picture, a seated player the default one. The frame is picked by the seat's index, 0 to 2.
TEST(SeatCard, PictureAndFrameBySeat)
{
    Bitmaps* bitmaps = Bitmaps::init();
    EXPECT_TRUE(samePicture(UserItemRenderer::getAvatar(nullptr), bitmaps->avatar_Unknown));
    User plain(QStringLiteral("u"), QStringLiteral("U"));
    EXPECT_TRUE(samePicture(UserItemRenderer::getAvatar(&plain), bitmaps->avatar_Default));
    const auto& borders = Strokes::init()->playerRendererAvatarBorders;
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(UserItemRenderer::getAvatarStroke(seat), borders.at(seat));
    EXPECT_EQ(UserItemRenderer::gradientOf(true).first, QColor(0xF3F4D5));
    EXPECT_EQ(UserItemRenderer::gradientOf(true).second, QColor(0xCED437));
    // Hovering or pressing looks like normal: only selection changes the card.
    QImage normal(UserItemRenderer::WIDTH, UserItemRenderer::HEIGHT, QImage::Format_ARGB32);
    QImage selected = normal;
    // A new QImage has undefined pixels. Both are cleared first, so that the difference found
    // below can come only from the painting.
    normal.fill(Qt::transparent);
    selected.fill(Qt::transparent);
    {
        // The painters live in their own block, so both have finished with their images before
        // these are compared.
        QPainter a(&normal), b(&selected);
        UserItemRenderer::paintCard(a, normal.rect(), &plain, 1, false);
        UserItemRenderer::paintCard(b, selected.rect(), &plain, 1, true);
    }
    EXPECT_NE(normal, selected);
}

} // namespace
