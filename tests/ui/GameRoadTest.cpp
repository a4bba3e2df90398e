// The game screen through the real client: a game against the computer played by clicks on the
// board, promotions, a restore that replaces the board under the open screen, and the draw
// conversation and the end of a game against the scripted loopback server.
#include "ui/ClientHarness.h"

#include "components/GamePlayersModel.h"
#include "components/MovesHistoryModel.h"
#include "components/ObservableRowsModel.h"
#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/DrawOpinion.h"
#include "data/GameState.h"
#include "data/Globals.h"
#include "events/PieceActionEvent.h"
#include "game/dataStructures/HumanCoordinates.h"
#include "panels/GamePlayRightPanel.h"
#include "panels/CustomGamesPanel.h"
#include "popups/DoYouWanToResignPopup.h"
#include "popups/DrawProposedByCurrentPlayerPopup.h"
#include "popups/DrawProposedDoYouAcceptPopup.h"
#include "popups/DrawRejectedPopup.h"
#include "popups/GameEndedPopup.h"
#include "popups/PopupManager.h"
#include "popups/ProducePieceList.h"
#include "popups/ProducePopup.h"
#include "preloaders/Preloader.h"
#include "renderers/GameEndedPopupUserItemRenderer.h"
#include "renderers/GamePlayRightPanelUserItemRenderer.h"
#include "renderers/MovesRenderer.h"
#include "support/GameScreenDriver.h"

#include <QAbstractButton>
#include <QGraphicsScene>
#include <QItemSelectionModel>
#include <QLabel>

using namespace ui_test;
using namespace game_screen;

namespace {

// Joins the counts from countPieces() with single spaces, in the order it returns them and pawns
// first, so a seat's whole material compares as one string: "8 2 2 2 1 1" for a seat that has lost
// nothing.
QString countsText(const GamePlayUserData& row)
{
    const auto c = GamePlayRightPanelUserItemRenderer::countPieces(row.pieces());
    QStringList parts;
    for (int n : c)
        parts << QString::number(n);
    return parts.join(u' ');
}

// A game whose board holds White pawns one step before their promotion in the given columns.
class PromotionGame : public Game
{
public:
    // The columns are the j coordinates handed to setUpPromotion(); {0, 3} prepares two pawns.
    PromotionGame(QString id, QString name, std::vector<int> columns)
        : Game(std::move(id), std::move(name)), _columns(std::move(columns))
    {
    }

protected:
    // The base class builds the ordinary board first and the set-up then changes it in place, so
    // the prepared pawns are there before anyone receives the board.
    std::shared_ptr<Board> makeBoard(int playerPosition) override
    {
        auto board = Game::makeBoard(playerPosition);
        for (int j : _columns)
            setUpPromotion(*board, j);
        return board;
    }

private:
    std::vector<int> _columns;
};

// The helpers reach the screen through view(), which is null until startClient() has run, so a
// test calls ready() before it uses any of them.
struct GameRoad : ClientFixture
{
    // Brings the client to a usable main view: the login lets the preloader leave its waiting
    // phase, and the ticks carry it through its fade. The method returns void because the ASSERT
    // macros need that; a failure here leaves only this helper, and the test body goes on.
    void ready()
    {
        startClient();
        logInAsGuest();
        ASSERT_TRUE(spinUntil([this] { return client->preloader()->phase() != Preloader::Phase::Waiting; }));
        tickFrames(30);
        finishTweens();
    }
    PopupManager* popups() const { return view()->popupManager(); }
    GamePlayRightPanel* side() const { return view()->gamePlayRightPanel(); }
    // Gives the row only when exactly one card is selected. No selection or several give -1, which
    // equals no seat (0 to 2), so a comparison with a seat then fails.
    int selectedCard() const
    {
        const auto rows = side()->userList()->selectionModel()->selectedIndexes();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    // Without a game it takes a fresh one from the controller; a test may pass a prepared one
    // instead. The computer flag is set before createCustomGame(), so the game is already one
    // against the computer when it is created. The result can be null when no game screen is
    // shown, so callers check it.
    GamePlayPanel* startComputerGame(std::shared_ptr<Game> game = nullptr)
    {
        const auto games = Globals::gamesController();
        if (!game)
            game = games->getNewCustomGames();
        game->setUseAIPlayers(true);
        games->createCustomGame(game);
        finishTweens();
        return shownGameScreen(view());
    }
    // A real mouse click, then all transitions are ended, so a dialog that opens or closes because
    // of it is settled before the next check. A null button records a failure and returns from
    // this helper only.
    void click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        finishTweens();
    }
    template <class T> T* button(Popup* popup, const char* name)
    {
        return popup ? popup->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    // An online quick game: the local guest on White, Boris on Black, Gale on Green.
    std::shared_ptr<Game> startQuickGame()
    {
        // The user list goes first because QuickPlayStarted names the players by id alone; the
        // nicknames Boris and Gale, which the dialogs must show later, come from here.
        server->sendNumbered(
            QStringLiteral("UserListOnline"),
            {QStringLiteral("<users><user id=\"b1\" nickname=\"Boris\" loggedType=\"0\" rating=\"1240\"/>"
                            "<user id=\"g1\" nickname=\"Gale\" loggedType=\"0\" rating=\"1175\"/></users>")});
        server->sendNumbered(QStringLiteral("QuickPlayStarted"),
                             {QStringLiteral("q1"), QStringLiteral("guest1"), QStringLiteral("b1"), QStringLiteral("g1"),
                              QStringLiteral("600000"), QStringLiteral("false")});
        // EXPECT instead of ASSERT, since a function that returns a value cannot use the fatal
        // macros. If the screen never comes, the failure is recorded and the null result stops the
        // caller at its own ASSERT.
        EXPECT_TRUE(spinUntil([this] { return shownGameScreen(view()) != nullptr; }));
        finishTweens();
        auto* screen = shownGameScreen(view());
        return screen ? screen->gameData() : nullptr;
    }
    // Finds the card by its piece code and clicks the middle of its rectangle. The click goes to
    // the viewport because visualRect() is in viewport coordinates and an item view takes its
    // mouse input there.
    void clickCard(ProducePopup* popup, const QString& code)
    {
        ProducePieceList* list = popup->piecesList();
        const QModelIndex at = list->indexOfCode(code);
        ASSERT_TRUE(at.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
        finishTweens();
    }
};

} // namespace

TEST_F(GameRoad, AGameAgainstTheComputerIsPlayedByClicksAndEndsByResigning)
{
    ready();
    GamePlayPanel* screen = startComputerGame();
    ASSERT_NE(screen, nullptr);
    // Keeps hold of the game itself, because its state is still read after the dialogs have
    // changed what is on the screen.
    const auto game = screen->gameData();
    ASSERT_TRUE(game && game->board());
    EXPECT_TRUE(view()->buttonBarDataProvider().contains(screen)); // its tab
    EXPECT_EQ(screen->boardView(), game->boardView());
    ASSERT_EQ(side()->gameData(), game);
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(countsText(*side()->playersDataProvider()->row(seat)), "8 2 2 2 1 1") << seat;
    EXPECT_EQ(selectedCard(), 0);
    EXPECT_FALSE(side()->drawButton()->isEnabled());

    // Each action: the selected card is the player to move, the draw button stays off.
    std::vector<int> selectedAfterActions;
    // The priority is one step above the lowest, so the check runs late among the listeners, when
    // the side panel should have moved its selection. The vector is declared before the listener
    // and so outlives it; the callback writes to it by reference.
    const ScopedListener watch = game->listen(
        PieceActionEvent::PIECE_ACTION,
        [&](Event&) {
            // Stores 1 for a match and 0 for a mismatch. The zeros are counted after the loop,
            // together with a check that the vector is not empty, as no action at all would
            // otherwise pass.
            selectedAfterActions.push_back(selectedCard() == game->board()->playerToMove() ? 1 : 0);
            EXPECT_FALSE(side()->drawButton()->isEnabled());
        },
        Game::LOWEST_PRIORITY + 1);

    bool sawCapture = false;
    // Plays at least four turns, then goes on until White has captured, with 30 turns as the
    // limit. A capture on turn 1 still leaves turns 2 and 3 to play; with no capture at all the
    // loop ends after turn 29 and the check below it fails.
    for (int turn = 0; turn < 30 && (turn < 4 || !sawCapture); ++turn) {
        // The old length is also the index of the next entry. On the first turn it is 0: White's
        // move must make one row, read as entry 0, and after both computer seats have answered
        // there must be at least three.
        const std::size_t before = game->board()->history().size();
        const auto choice = playTurn(client.get(), screen, 0);
        ASSERT_TRUE(choice) << "turn " << turn;
        // The new row is the move just made, with "takes" exactly for a capture.
        ASSERT_EQ(side()->historyProvider()->rowCount(), int(before) + 1);
        const auto row = MovesRenderer::describe(side()->historyProvider()->entry(int(before)));
        EXPECT_EQ(row.fromPosition,
                  QString::fromStdString(game->board()->getNodeAtCoordinates(choice->from)->humanCoordinatesString()));
        EXPECT_EQ(row.toPosition,
                  QString::fromStdString(game->board()->getNodeAtCoordinates(choice->to)->humanCoordinatesString()));
        EXPECT_EQ(row.additionalAction, choice->capture ? "takes" : "");
        sawCapture = sawCapture || choice->capture;
        // The computer answers with both seats before White's next turn.
        ASSERT_TRUE(
            tickUntil(client.get(), [&] { return game->board()->playerToMove() == 0 && !game->computerMovePending(); }));
        // White's own move and one from each computer seat make three new rows.
        EXPECT_GE(side()->historyProvider()->rowCount(), int(before) + 3);
    }
    EXPECT_TRUE(sawCapture);
    // The rows follow the board's history in order.
    const auto& history = game->board()->history();
    ASSERT_EQ(side()->historyProvider()->rowCount(), int(history.size()));
    for (std::size_t n = 0; n < history.size(); ++n)
        EXPECT_EQ(side()->historyProvider()->entry(int(n)), history[n]);
    ASSERT_FALSE(selectedAfterActions.empty());
    EXPECT_EQ(std::count(selectedAfterActions.begin(), selectedAfterActions.end(), 0), 0);

    // Resign: yes leaves the game-ended dialog on top.
    click(side()->resignButton());
    auto* question = popups()->find<DoYouWanToResignPopup>(QStringLiteral("doYouWanToResignPopup"));
    ASSERT_NE(question, nullptr);
    click(question->yesButton());
    auto* ended = popups()->find<GameEndedPopup>(QStringLiteral("gameEndedPopup"));
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(popups()->top(), ended);
    // The game has ended in the model too, not only in the dialog.
    EXPECT_EQ(game->state(), GameState::ENDED);
    const QString text = ended->textField()->text();
    EXPECT_TRUE(text.contains("ended beacuse")) << text.toStdString();
    EXPECT_TRUE(text.contains("you left the game.")) << text.toStdString();
    EXPECT_TRUE(text.contains("You lost!")) << text.toStdString();
    ASSERT_EQ(ended->cards()->rowCount(), 3);
    QStringList places, names, ratings;
    QList<int> elevations;
    for (int seat = 0; seat < 3; ++seat) {
        // rowAs() gives the row as the end-of-game type, which carries the final position; a row
        // of another type would give null and stop the test here.
        const auto row = ended->cards()->rowAs<GameEndUserData>(seat);
        ASSERT_TRUE(row);
        places << GameEndedPopupUserItemRenderer::getFinalPositioningRomanNumber(row->finalPositioning());
        elevations << GameEndedPopupUserItemRenderer::getGorupElevation(row->finalPositioning());
        names << GameEndedPopupUserItemRenderer::getPlayerName(row.get());
        ratings << GameEndedPopupUserItemRenderer::getPlayerRating(row.get());
    }
    // Places can be shared: White resigned and is third, while both computer seats are first. The
    // elevation follows the place, 25 for III and 5 for I, and no seat shows a rating in this
    // game.
    EXPECT_EQ(places, (QStringList{"III", "I", "I"}));
    EXPECT_EQ(elevations, (QList<int>{25, 5, 5}));
    EXPECT_EQ(names, (QStringList{"Guest 1", "AI", "AI"}));
    EXPECT_EQ(ratings, (QStringList{"- - -", "- - -", "- - -"}));

    // OK: the game screen goes, the custom games list is shown.
    click(ended->okButton());
    // The screen may be gone by now, so the pointer is only compared with the registered ones and
    // not followed.
    EXPECT_FALSE(view()->panels().contains(screen));
    EXPECT_EQ(view()->currentVisiblePanel(), view()->customGamesPanel());
    EXPECT_FALSE(popups()->isShown(ended));
}

TEST_F(GameRoad, TheSamePieceChosenInTwoPromotionsPromotesBothTimesOnce)
{
    ready();
    // Two pawns, so that the same card can be chosen twice in one game. A dialog that reacted only
    // to a changed selection would miss the second choice; one that reacted twice would add two
    // moves.
    auto prepared = std::make_shared<PromotionGame>("promo", "Promotion", std::vector<int>{0, 3});
    // This game does not come from getNewCustomGames(), so its White player and duration are set
    // by hand before it is started.
    prepared->setWhitePlayer(Globals::usersController()->currentUser());
    prepared->setDuration(GamesController::DEFAULT_DURATION);
    GamePlayPanel* screen = startComputerGame(prepared);
    ASSERT_NE(screen, nullptr);
    const auto game = screen->gameData();
    // The reference holds for the whole test because nothing here replaces the game's board, as a
    // restore would.
    Board& board = *game->board();

    for (int j : {0, 3}) {
        // Matters most in the second round: the computer seats still have to answer White's first
        // promotion, and clicks count only on White's turn.
        ASSERT_TRUE(tickUntil(client.get(), [&] { return board.playerToMove() == 0 && !game->computerMovePending(); }))
            << "state " << game->state() << " to move " << board.playerToMove() << " history " << board.history().size();
        const Coordinates pawn(3, 1, j);
        // The computer has moved since the board was set up and may have taken the waiting pawn.
        // The empty node is ruled out first, as the next line reads the piece's kind.
        ASSERT_TRUE(board.getNodeAtCoordinates(pawn)->piece()) << j;
        ASSERT_EQ(board.getNodeAtCoordinates(pawn)->piece()->kind(), Piece::Kind::Pawn) << "the computer took the pawn";
        const auto target = firstTarget(board, pawn);
        ASSERT_TRUE(target) << j;
        const std::size_t before = board.history().size();
        // Taken afresh in each round, since the pawn count at the second promotion already lacks
        // the first promoted pawn and any the computer has captured.
        const int pawnsBefore = GamePlayRightPanelUserItemRenderer::countPieces(board.getPlayerPieces(0))[0];
        ASSERT_TRUE(clickMove(screen, pawn, *target));
        // The pawn waits for the choice.
        auto* popup = popups()->find<ProducePopup>(QStringLiteral("producePopup"));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popups()->top(), popup);
        EXPECT_EQ(popup->from(), pawn);
        EXPECT_EQ(popup->to(), *target);
        // Clicking the target only opens the dialog; the move enters the history when a piece is
        // chosen.
        EXPECT_EQ(board.history().size(), before);
        // One round is enough to cover cancelling, and the second then goes straight to the
        // choice.
        if (j == 0) {
            // The title bar's close button leaves the pawn where it stood; it may move again.
            ASSERT_NE(popup->closeButton(), nullptr);
            click(popup->closeButton());
            EXPECT_FALSE(popups()->isShown(popup));
            EXPECT_EQ(board.history().size(), before);
            ASSERT_TRUE(clickMove(screen, pawn, *target));
            finishTweens();
            // The same dialog object must come back, so closing it may hide it but must not delete
            // it.
            EXPECT_EQ(popups()->top(), popup);
        }
        clickCard(popup, QStringLiteral("N"));
        // One move, the knight on the target, the counts at once.
        ASSERT_EQ(board.history().size(), before + 1) << j;
        EXPECT_EQ(board.history().back()->type(), PieceAction::PRODUCE);
        ASSERT_TRUE(board.getNodeAtCoordinates(*target)->piece());
        EXPECT_EQ(board.getNodeAtCoordinates(*target)->piece()->typeShort(), "N");
        EXPECT_EQ(board.getNodeAtCoordinates(*target)->piece()->owner(), 0);
        // Read from the side panel's own row, not from the board, to show that the panel has
        // followed the promotion without a further tick.
        const auto counts = GamePlayRightPanelUserItemRenderer::countPieces(side()->playersDataProvider()->row(0)->pieces());
        EXPECT_EQ(counts[0], pawnsBefore - 1);
        EXPECT_FALSE(popups()->isShown(popup));
        const auto row = MovesRenderer::describe(board.history().back());
        EXPECT_EQ(row.additionalAction, "produce");
        EXPECT_EQ(row.toPosition, QString::fromStdString(board.getNodeAtCoordinates(*target)->humanCoordinatesString()));
    }
}

TEST_F(GameRoad, ARestoreReplacesTheBoardUnderTheOpenGameScreen)
{
    ready();
    const auto game = startQuickGame();
    ASSERT_TRUE(game && game->board());
    GamePlayPanel* screen = shownGameScreen(view());
    IBoardView* oldView = screen->boardView();
    ASSERT_NE(oldView, nullptr);
    const auto oldBoard = game->board();

    // The link drops; the client logs in again and asks for its running games.
    server->clearPackets();
    // The recorded packets were cleared first, because a login left over from the start-up could
    // satisfy the wait below before the client has logged in again.
    server->dropClient();
    // The number is the total: the connection from the start-up and the new one.
    ASSERT_TRUE(server->waitForConnections(2, 8000));
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("LoginAnonymous")).has_value());
    server->sendNumbered(QStringLiteral("LoggedIn"), {userDocument(QStringLiteral("guest1"), QStringLiteral("Guest 1"))});
    // The restored games are sent only after the client has asked for them, as in a real
    // reconnect.
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("GamesRestore")).has_value());

    // Three moves (one per seat) that this client never saw.
    Board scratch(0);
    QString moves;
    // The moves are not played on the scratch board, so each seat's pawn and target are taken from
    // the starting position. Seat 0 gives playerColor 0 with moveSequence 1, and seat 2 gives
    // playerColor 2 with moveSequence 3.
    for (int seat = 0; seat < 3; ++seat) {
        Piece* pawn = nullptr;
        for (Piece* p : scratch.getPlayerPieces(seat))
            if (p->kind() == Piece::Kind::Pawn) {
                pawn = p;
                break;
            }
        ASSERT_NE(pawn, nullptr);
        const Coordinates from = pawn->node()->coordinates();
        const auto to = firstTarget(scratch, from);
        ASSERT_TRUE(to);
        // Each arg() fills the lowest placeholder still left, so the calls must stay in the order
        // of the attributes.
        moves += QStringLiteral("<move gameId=\"q1\" playerColor=\"%1\" pieceType=\"P\" fromK=\"%2\" fromI=\"%3\" "
                                "fromJ=\"%4\" toK=\"%5\" toI=\"%6\" toJ=\"%7\" moveSequence=\"%8\"/>")
                     .arg(seat)
                     .arg(from.k)
                     .arg(from.i)
                     .arg(from.j)
                     .arg(to->k)
                     .arg(to->i)
                     .arg(to->j)
                     .arg(seat + 1);
    }
    // The id and the players are those of the running quick game, so the restore concerns the game
    // whose screen is open and not a second one.
    server->sendNumbered(
        QStringLiteral("GamesRestored"),
        {QStringLiteral("<games><game id=\"q1\" type=\"1\" whiteId=\"guest1\" blackId=\"b1\" greenId=\"g1\" "
                        "duration=\"600000\" whiteTimeLeft=\"500000\" blackTimeLeft=\"400000\" "
                        "greenTimeLeft=\"300000\">")
         + moves + QStringLiteral("</game></games>")});
    // The Game object stays the same and only its board is exchanged, so a different board is the
    // sign that the restore has been handled.
    ASSERT_TRUE(spinUntil([&] { return game->board() != oldBoard; }));
    finishTweens();

    // The screen shows the new view (the old one is out of its scene), the side panel the new
    // history and counts; the old view is gone and nothing reaches it (the sanitizer build
    // would see it).
    EXPECT_EQ(screen->boardView(), game->boardView());
    auto* shown = dynamic_cast<BoardView*>(screen->boardView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->board(), game->board()); // the new view may sit at the old one's address
    // Exactly one: the new view has been added to the scene, and not twice.
    EXPECT_EQ(screen->scene()->items().count(shown), 1);
    EXPECT_EQ(shown->scene(), screen->scene());
    EXPECT_EQ(side()->historyProvider()->source(), game->board());
    EXPECT_EQ(side()->historyProvider()->rowCount(), 3);
    // Three moves, one per seat, bring the turn back to White; none of them captures, so the
    // counts below are still full.
    EXPECT_EQ(selectedCard(), 0);
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(countsText(*side()->playersDataProvider()->row(seat)), "8 2 2 2 1 1");
    // The change of size and the repaints make the screen and the side panel lay out and draw with
    // the new board, where a pointer kept to the old view would be used.
    screen->resize(screen->width() - 10, screen->height());
    screen->repaint();
    side()->repaint();
    // The local player moves on the new board through the screen.
    const auto choice = playTurn(client.get(), screen, 0);
    ASSERT_TRUE(choice);
    // Three restored moves and this one; the new move must also reach the server.
    EXPECT_EQ(side()->historyProvider()->rowCount(), 4);
    EXPECT_TRUE(server->waitForPacket(QStringLiteral("GamePieceMove")).has_value());
}

TEST_F(GameRoad, ADrawOfferedByAnotherPlayerIsAcceptedAndThenRejectedByTheThird)
{
    ready();
    const auto game = startQuickGame();
    ASSERT_TRUE(game);
    EXPECT_TRUE(side()->drawButton()->isEnabled()); // White's turn, no computer players

    // The second value is the seat of the player who offers: 1 is Black, so the question has to
    // name Boris.
    server->sendNumbered(QStringLiteral("GameDrawProposed"), {QStringLiteral("q1"), QStringLiteral("1")});
    ASSERT_TRUE(spinUntil([this] { return popups()->find(QStringLiteral("drawProposedDoYouAcceptPopup")) != nullptr; }));
    finishTweens();
    auto* question = popups()->find<DrawProposedDoYouAcceptPopup>(QStringLiteral("drawProposedDoYouAcceptPopup"));
    EXPECT_EQ(popups()->top(), question);
    EXPECT_TRUE(question->textField()->text().contains("Boris"));
    EXPECT_TRUE(question->textField()->text().contains("Do you accept?"));

    click(question->yesButton());
    const auto response = server->waitForPacket(QStringLiteral("GameDrawResponse"));
    ASSERT_TRUE(response.has_value());
    // The answer carries the game's id and the choice, but no seat.
    EXPECT_EQ(response->params, (QStringList{"q1", "true"}));
    EXPECT_FALSE(popups()->isShown(question));

    // The answer comes back: the waiting notice names the initiator; its cards follow.
    server->sendNumbered(QStringLiteral("GameDrawResponded"),
                         {QStringLiteral("q1"), QStringLiteral("0"), QStringLiteral("true")});
    ASSERT_TRUE(spinUntil([this] { return popups()->find(QStringLiteral("drawProposedByCurrentPlayerPopup")) != nullptr; }));
    finishTweens();
    auto* waiting = popups()->find<DrawProposedByCurrentPlayerPopup>(QStringLiteral("drawProposedByCurrentPlayerPopup"));
    EXPECT_TRUE(waiting->textField()->text().contains("Boris"));
    EXPECT_TRUE(waiting->textField()->text().contains("proposed draw."));
    // One card for each seat, the initiator included.
    ASSERT_EQ(waiting->cards()->rowCount(), 3);

    // Gale refuses: the notice names Gale; OK ends every draw dialog.
    server->sendNumbered(QStringLiteral("GameDrawResponded"),
                         {QStringLiteral("q1"), QStringLiteral("2"), QStringLiteral("false")});
    ASSERT_TRUE(spinUntil([this] { return popups()->find(QStringLiteral("drawRejectedPopup")) != nullptr; }));
    finishTweens();
    auto* rejected = popups()->find<DrawRejectedPopup>(QStringLiteral("drawRejectedPopup"));
    EXPECT_EQ(popups()->top(), rejected);
    EXPECT_TRUE(rejected->textField()->text().contains("Gale"));
    EXPECT_TRUE(rejected->textField()->text().contains("rejected the draw proposal."));
    click(rejected->okButton());
    // Checks the registered names and not just visibility: a dialog that was merely hidden would
    // still be listed.
    for (const char* name : {"drawProposedDoYouAcceptPopup", "drawProposedByCurrentPlayerPopup", "drawRejectedPopup"})
        EXPECT_FALSE(popups()->registeredNames().contains(QLatin1String(name))) << name;
}

TEST_F(GameRoad, AnEndReportedWhileThePromotionDialogIsOpenClosesIt)
{
    ready();
    const auto game = startQuickGame();
    ASSERT_TRUE(game);
    // Opened directly through the view, so no pawn has to be brought to its last step first.
    auto* popup = view()->showProduceScreen(game, Coordinates(3, 1, 0), Coordinates(3, 0, 0));
    finishTweens();
    ASSERT_TRUE(popups()->isShown(popup));
    // The three ids come first in seat order and then again with the local guest last, which the
    // dialog must report as a loss.
    server->sendNumbered(QStringLiteral("GameEnded"),
                         {QStringLiteral("q1"), QStringLiteral("guest1"), QStringLiteral("b1"), QStringLiteral("g1"),
                          QStringLiteral("b1"), QStringLiteral("g1"), QStringLiteral("guest1"), QStringLiteral("10"),
                          QStringLiteral("5"), QStringLiteral("-15"), QStringLiteral("0")});
    ASSERT_TRUE(spinUntil([this] { return popups()->find(QStringLiteral("gameEndedPopup")) != nullptr; }));
    finishTweens();
    EXPECT_FALSE(popups()->isShown(popup));
    // Being covered by the new dialog is not enough; the promotion dialog must have left the stack
    // as well.
    EXPECT_FALSE(popups()->popupStack().contains(popup));
    auto* ended = popups()->find<GameEndedPopup>(QStringLiteral("gameEndedPopup"));
    EXPECT_EQ(popups()->top(), ended);
    EXPECT_TRUE(ended->textField()->text().contains("You lost!"));
    // The dialog's button does nothing for an ended game.
    const std::size_t before = game->board()->history().size();
    // Calls the choice handler directly, as a late click would, and the history must not grow.
    popup->onPiecesListChange(QStringLiteral("Q"));
    EXPECT_EQ(game->board()->history().size(), before);
}
