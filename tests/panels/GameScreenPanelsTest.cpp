// The game screen and the game side panel over the real controllers (synchronous fake link).
#include "ui/MainViewHarness.h"

#include "chat/ChatRoom.h"
#include "data/DrawProposal.h"
#include "data/GameState.h"
#include "popups/GamePopup.h"
#include "components/GamePlayersModel.h"
#include "components/MovesHistoryModel.h"
#include "events/PieceActionEvent.h"
#include "events/ProduceRequestEvent.h"
#include "panels/GamePlayPanel.h"
#include "panels/GamePlayRightPanel.h"
#include "panels/MainChatRoomPanel.h"
#include "popups/PopupManager.h"
#include "popups/ProducePopup.h"
#include "renderers/GamePlayRightPanelAnonymousUserItemRenderer.h"
#include "renderers/MovesRenderer.h"
#include "support/GameScreenDriver.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace ui_test;

namespace {

// Main view with the local guest logged in and two more users, b1 and g1, online, so that a game
// message can fill the three seats by user id. Seats are numbered 0 White, 1 Black, 2 Green
// throughout.
struct GameScreens : MainViewFixture
{
    void SetUp() override
    {
        MainViewFixture::SetUp();
        logInAsGuest();
        // The users have to be known before a game names them by id; a later case reads the
        // nickname Boris from the card of b1.
        link.receive(QStringLiteral("UserListOnline"),
                     {controller_test::usersXml({controller_test::userXml({{"id", "b1"}, {"nickname", "Boris"}}),
                                                 controller_test::userXml({{"id", "g1"}, {"nickname", "Gale"}})})});
    }
    GamePtr quickGame(const QString& white, const QString& black, const QString& green)
    {
        // Starts the game by the server's message rather than by a direct call, so the view opens
        // the screen and the side panel by its own path. The running tweens are then finished, so
        // callers see the settled state.
        link.receive(QStringLiteral("QuickPlayStarted"), {"q1", white, black, green, "600000", "false"});
        finishTweens();
        return games->getQuickGame();
    }
    GamePtr computerGame()
    {
        auto game = games->getNewCustomGames();
        // Set before the game is handed over, because creating it with this flag starts it locally
        // without waiting for a server answer.
        game->setUseAIPlayers(true);
        games->createCustomGame(game);
        finishTweens();
        return game;
    }
    GamePlayRightPanel* side() const { return view->gamePlayRightPanel(); }
    // Gives the row only when exactly one card is selected, otherwise -1. Comparing it with a seat
    // therefore also proves that no second card is selected.
    int selectedCard() const
    {
        const auto rows = side()->userList()->selectionModel()->selectedIndexes();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    // Plays moves for whoever is to move (chosen as the test helper chooses them).
    void playMoves(const GamePtr& game, int count)
    {
        for (int n = 0; n < count; ++n) {
            // The player to move is read again in each round because the turn passes with every
            // move. The fatal checks below leave only this helper, so a calling test runs on after
            // a failure.
            const auto choice = game_screen::chooseMove(*game->board(), game->board()->playerToMove());
            ASSERT_TRUE(choice);
            ASSERT_TRUE(game->movePiece(choice->from, choice->to)) << n;
        }
    }
};

} // namespace

TEST_F(GameScreens, TheScreenIgnoresItsOwnGameAndDropsTheOldOnesListeners)
{
    const GamePtr first = quickGame("me", "b1", "g1");
    auto* screen = qobject_cast<GamePlayPanel*>(view->findPanelByGame(first));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->boardView(), first->boardView());
    // Counted while the screen is attached. Setting the same game again must leave the number
    // unchanged, and letting the game go must lower it by exactly one, so that listeners of others
    // stay.
    const std::size_t listening = first->listenerCount(ProduceRequestEvent::PRODUCE_REQUEST);
    QSignalSpy changes(screen, &VtPanel::gameDataChanged);
    screen->setGameData(first);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(first->listenerCount(ProduceRequestEvent::PRODUCE_REQUEST), listening);

    // No game: an empty host, and the old game's requests reach nothing.
    screen->setGameData(nullptr);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(screen->boardView(), nullptr);
    EXPECT_TRUE(screen->scene()->items().isEmpty());
    EXPECT_EQ(first->listenerCount(ProduceRequestEvent::PRODUCE_REQUEST), listening - 1);
    // Sent on the released game itself: if the screen were still attached, this request would open
    // the promotion dialog.
    ProduceRequestEvent request(ProduceRequestEvent::PRODUCE_REQUEST, Coordinates(3, 1, 0), Coordinates(3, 0, 0));
    first->dispatchEvent(request);
    EXPECT_EQ(view->popupManager()->find(QStringLiteral("producePopup")), nullptr);
}

TEST_F(GameScreens, APromotionRequestOpensTheDialogWithTheFieldsAsCarried)
{
    const GamePtr game = quickGame("me", "b1", "g1");
    // Start and target differ in their second and third numbers, so swapped or rebuilt coordinates
    // would show up in the checks below.
    ProduceRequestEvent request(ProduceRequestEvent::PRODUCE_REQUEST, Coordinates(3, 1, 2), Coordinates(3, 0, 1));
    game->dispatchEvent(request);
    finishTweens();
    auto* popup = view->popupManager()->find<ProducePopup>(QStringLiteral("producePopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameData(), game);
    EXPECT_EQ(popup->from(), Coordinates(3, 1, 2));
    EXPECT_EQ(popup->to(), Coordinates(3, 0, 1));
    EXPECT_EQ(view->popupManager()->top(), popup);
}

struct DrawButtonCase
{
    const char* name;
    QStringList seats; // empty: a game against the computer
    bool enabled;
};

// Found by googletest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes instead of its name.
void PrintTo(const DrawButtonCase& c, std::ostream* os)
{
    *os << c.name;
}

struct DrawButtonRule : GameScreens, ::testing::WithParamInterface<DrawButtonCase>
{};

TEST_P(DrawButtonRule, IsOnlyForTheLocalPlayersTurnWithoutComputerPlayers)
{
    const DrawButtonCase& row = GetParam();
    // An empty seat list picks the computer game. In that row it is White's turn as well, so only
    // the computer players can be what disables the button.
    const GamePtr game = row.seats.isEmpty() ? computerGame() : quickGame(row.seats[0], row.seats[1], row.seats[2]);
    ASSERT_EQ(side()->gameData(), game);
    EXPECT_EQ(side()->drawButton()->isEnabled(), row.enabled);
    EXPECT_TRUE(side()->resignButton()->isEnabled());
    // White opens in all three rows, so card 0 is selected wherever the local player sits. The
    // selection marks the turn, not the local player.
    EXPECT_EQ(selectedCard(), 0);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Seats, DrawButtonRule,
                         ::testing::Values(DrawButtonCase{"white", {"me", "b1", "g1"}, true},
                                           DrawButtonCase{"black", {"b1", "me", "g1"}, false},
                                           DrawButtonCase{"computer", {}, false}),
                         [](const ::testing::TestParamInfo<DrawButtonCase>& info) { return std::string(info.param.name); });

TEST_F(GameScreens, TheSelectionAndTheDrawButtonFollowEveryAction)
{
    const GamePtr game = quickGame("b1", "me", "g1");
    // Both lists are declared before the listener that writes to them, so they are destroyed after
    // it.
    QList<int> selected;
    QList<bool> drawEnabled;
    // Just after the panel and before anything else of the game hears the action.
    const ScopedListener watch = game->listen(
        PieceActionEvent::PIECE_ACTION,
        [&](Event&) {
            selected << selectedCard();
            drawEnabled << side()->drawButton()->isEnabled();
        },
        -1);
    playMoves(game, 4);
    // The local player is Black, seat 1. After White's move the turn goes 1, 2, 0, 1, and the draw
    // button is enabled just at the two places where the turn is 1.
    EXPECT_EQ(selected, (QList<int>{1, 2, 0, 1}));
    EXPECT_EQ(drawEnabled, (QList<bool>{true, false, false, true}));
    // A skipped turn moves the selection too.
    ASSERT_TRUE(game->doEmptyMove(1));
    EXPECT_EQ(selectedCard(), 2);
}

TEST_F(GameScreens, ClickingACardChangesNothing)
{
    const GamePtr game = quickGame("me", "b1", "g1");
    view->repaint();
    QListView* list = side()->userList();
    // The click goes to the viewport, which is where item views receive the mouse, and lands on
    // Green's card while White is to move. A list that accepted clicks would report 2.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(side()->playersDataProvider()->index(2)).center());
    EXPECT_EQ(selectedCard(), 0);
}

TEST_F(GameScreens, HiddenPlayersSwitchTheCardsAndAnotherGameSwitchesBack)
{
    const GamePtr open = computerGame();
    // Only White is seated here, yet three names are expected below: the anonymous renderer names
    // a card by its seat, not by its user.
    auto hidden = std::make_shared<Game>("h1", "Hidden");
    hidden->setHiddenPlayers(true);
    hidden->setWhitePlayer(me());
    side()->setGameData(hidden);
    ASSERT_TRUE(side()->anonymousCards());
    auto* renderer = side()->userRenderer();
    ASSERT_TRUE(dynamic_cast<GamePlayRightPanelAnonymousUserItemRenderer*>(renderer));
    QStringList names;
    for (int seat = 0; seat < 3; ++seat)
        names << renderer->getPlayerName(side()->playersDataProvider()->row(seat).get(), seat);
    EXPECT_EQ(names, (QStringList{"Whitey", "Blacky", "Greeny"}));
    EXPECT_EQ(renderer->getPlayerRating(side()->playersDataProvider()->row(0).get()), "- - -");

    side()->setGameData(open);
    EXPECT_FALSE(side()->anonymousCards());
    // Fetched again because the change of game puts another renderer in place; the earlier pointer
    // must not be used for this check.
    renderer = side()->userRenderer();
    EXPECT_FALSE(dynamic_cast<GamePlayRightPanelAnonymousUserItemRenderer*>(renderer));
    EXPECT_EQ(renderer->getPlayerName(side()->playersDataProvider()->row(1).get(), 1), "AI");
}

TEST_F(GameScreens, TheChatPageFollowsTheHeldGamesRoom)
{
    computerGame(); // the side panel is on show
    auto game = std::make_shared<Game>("c1", "Without a room");
    side()->setGameData(game);
    MainChatRoomPanel* chat = side()->chatRoomPanel();
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->isEnabled());

    // A room that arrives while the game is shown reaches the page at once.
    auto room = std::make_shared<ChatRoom>();
    // The room is set on the game, not on the panel, so the page can only react if the panel
    // listens to the game it holds.
    game->setChatRoom(room);
    EXPECT_TRUE(chat->isEnabled());
    EXPECT_EQ(chat->chatRoomData(), room);

    // A game without a room disables the page and leaves it its room.
    auto other = std::make_shared<Game>("o1", "Other");
    side()->setGameData(other);
    EXPECT_FALSE(chat->isEnabled());
    EXPECT_EQ(chat->chatRoomData(), room);
}

TEST_F(GameScreens, TheHistoryKeepsItsEndOrItsPlace)
{
    const GamePtr game = quickGame("me", "b1", "g1");
    QListView* list = side()->historyList();
    QScrollBar* bar = list->verticalScrollBar();
    // While the rows fit, nothing moves.
    playMoves(game, 2);
    // A move only marks the scroll position for restoring. The restore is run by hand here, so the
    // checks do not depend on when the event loop gets to it.
    side()->runPendingRestore();
    EXPECT_EQ(bar->maximum(), 0);

    playMoves(game, 40);
    side()->runPendingRestore();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(side()->historyProvider()->rowCount(), 42);
    EXPECT_EQ(bar->value(), bar->maximum()); // the list first overflowed at its end

    // At the end: follows each move.
    playMoves(game, 1);
    EXPECT_TRUE(side()->restorePending());
    side()->runPendingRestore();
    EXPECT_EQ(bar->value(), bar->maximum());

    // Scrolled back: stays.
    bar->setValue(40);
    playMoves(game, 2);
    side()->runPendingRestore();
    EXPECT_EQ(bar->value(), 40);
    // The rows add up over the whole test: 2 + 40 + 1 + 2 = 45.
    EXPECT_EQ(side()->historyProvider()->rowCount(), 45);
}

TEST_F(GameScreens, SwitchingGamesShowsEachGamesOwnState)
{
    const GamePtr online = quickGame("me", "b1", "g1");
    playMoves(online, 1);
    const GamePtr local = computerGame();
    ASSERT_EQ(side()->gameData(), local);
    // The online game already has one move. An empty history shows that the rows belong to the
    // game held and are not carried over.
    EXPECT_EQ(side()->historyProvider()->rowCount(), 0);
    EXPECT_EQ(selectedCard(), 0);
    EXPECT_FALSE(side()->drawButton()->isEnabled());

    view->showGamePlayScreen(online);
    ASSERT_EQ(side()->gameData(), online);
    EXPECT_EQ(side()->historyProvider()->rowCount(), 1);
    EXPECT_EQ(selectedCard(), 1);
    EXPECT_FALSE(side()->drawButton()->isEnabled()); // Black's turn
    // In the computer game the same row belonged to an AI player, so the cards must be filled anew
    // on the way back.
    EXPECT_EQ(side()->playersDataProvider()->row(1)->user()->nickname(), "Boris");

    // Choosing the tab of the game already shown changes nothing.
    QSignalSpy changes(side(), &VtPanel::gameDataChanged);
    view->showGamePlayScreen(online);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(GameScreens, AnAcceptedDrawOpensTheWaitingNoticeOnlyForAPlayerWhoAccepted)
{
    // The last column is the expected result: the notice appears only if the local player has a
    // row in the proposal and accepted it there.
    const struct
    {
        const char* name;
        bool seated;
        bool accepted;
        bool waiting;
    } rows[] = {
        {"seated, accepted", true, true, true},
        {"seated, not answered", true, false, false},
        {"no row in the proposal", false, false, false},
    };
    for (const auto& row : rows) {
        auto game = std::make_shared<Game>(QString::fromLatin1(row.name), "Draw");
        auto b = std::make_shared<User>("b", "Boris");
        auto g = std::make_shared<User>("g", "Gale");
        // Without a seat the local player is replaced by Wendy, so the proposal built from the
        // three seats has no entry for them.
        game->setWhitePlayer(row.seated ? me() : std::make_shared<User>("w", "Wendy"));
        game->setBlackPlayer(b);
        game->setGreenPlayer(g);
        game->setState(GameState::RUNNING);
        auto proposal = std::make_shared<DrawProposal>(game->whitePlayer(), b, g, b);
        if (row.accepted)
            proposal->acceptDraw(me());
        game->setDrawProposal(proposal);
        raise(GameEvent::GAME_DRAW_ACCEPTED, game);
        finishTweens();
        auto* waiting = view->popupManager()->find<GamePopup>(QStringLiteral("drawProposedByCurrentPlayerPopup"));
        // The popup found may be one left from an earlier row, so its game is compared too; a null
        // result counts as no notice.
        EXPECT_EQ(waiting && waiting->gameData() == game, row.waiting) << row.name;
        view->hideAllDrawScreens();
    }
}

TEST_F(GameScreens, TheTabsSwitchBetweenTheMovesAndTheChat)
{
    quickGame("me", "b1", "g1");
    ASSERT_TRUE(side()->movesTab() && side()->chatTab() && side()->pages());
    EXPECT_EQ(side()->pages()->currentIndex(), 0);
    EXPECT_TRUE(side()->movesTab()->selected());
    QTest::mouseClick(side()->chatTab(), Qt::LeftButton);
    EXPECT_EQ(side()->pages()->currentWidget()->objectName(), "chatNavContent");
    EXPECT_TRUE(side()->chatTab()->selected());
    EXPECT_FALSE(side()->movesTab()->selected());
    QTest::mouseClick(side()->movesTab(), Qt::LeftButton);
    EXPECT_EQ(side()->pages()->currentWidget()->objectName(), "movesNavContent");
}

TEST_F(GameScreens, ARelayedCastlingReachesTheHistory)
{
    const GamePtr game = quickGame("b1", "g1", "me");
    Board& board = *game->board();
    // Black's king with the fields towards its right rook cleared, Black to move.
    BoardGraphNode* king = board.getNodeAtCoordinates(Coordinates(2, 3, 3));
    ASSERT_TRUE(king && king->piece());
    // Player tracking is off while pieces are set aside, so clearing the way does not count as
    // play, and is then put back as it was. The turn is set explicitly afterwards.
    const bool tracking = board.trackPlayers();
    board.setTrackPlayers(false);
    int spare = 0;
    // Covers the two fields next to the king in direction 0. A piece found there is moved away,
    // the first to (2, 2, 0) and a second to (2, 1, 0); empty fields use up no spare place.
    for (BoardGraphNode* n : {king->direction(0), king->direction(0)->direction(0)})
        if (n && n->piece())
            board.doAutomaticAction(n->piece(), board.getNodeAtCoordinates(Coordinates(2, 2 - spare++, 0)), nullptr, false);
    board.setTrackPlayers(tracking);
    board.setPlayerToMove(1);
    link.receive(QStringLiteral("GameKingCastled"), {"q1", "m7", "1", "true"});
    // Exactly one row: the castling is recorded as a single action, and the clearing moves before
    // it left no trace in the history.
    ASSERT_EQ(side()->historyProvider()->rowCount(), 1);
    const auto row = MovesRenderer::describe(side()->historyProvider()->entry(0));
    EXPECT_EQ(row.additionalAction, "castle");
    ASSERT_TRUE(row.pieceImage);
    EXPECT_EQ(row.pieceImage->kind(), Piece::Kind::King);
    EXPECT_EQ(selectedCard(), 2);
    EXPECT_TRUE(side()->drawButton()->isEnabled()); // Green's turn: the local player's
}
