// The game screen's states: a game against the computer some moves in, and its dialogs.
#include "ShotContext.h"

#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "events/PieceActionEvent.h"
#include "game/dataStructures/PieceAction.h"
#include "panels/GamePlayRightPanel.h"
#include "popups/PopupManager.h"
#include "support/GameScreenDriver.h"

#include <QAbstractButton>
#include <QTest>

namespace {
using namespace game_screen;

// Logged in as a guest, a game against the computer started as the creation form starts it.
GamePlayPanel* startComputerGame(ShotContext& c, const std::function<std::shared_ptr<Game>()>& make = {})
{
    // The steps run in this order and stop at the first that fails. Callers see the failure as a
    // null screen and pass it on as a failed state.
    if (!c.start(true) || !c.logInAsGuest() || !c.waitPreloaderEnded())
        return nullptr;
    const auto games = Globals::gamesController();
    if (!games)
        return nullptr;
    // An empty std::function tests false, so without a callback the game comes from
    // getNewCustomGames. A caller that needs its own Game subclass passes make, and the AI setting
    // below is then applied to that game in the same way.
    auto game = make ? make() : games->getNewCustomGames();
    game->setUseAIPlayers(true);
    games->createCustomGame(game);
    // The animations are finished and the client is settled before the screen is looked up, so the
    // lookup comes after the change to the game screen that createCustomGame sets off.
    c.finishTweens();
    c.settle();
    return shownGameScreen(c.view());
}

// A capture is not the type of the history entry itself: it hangs on the entry as a connected
// action of type TAKE. Entries without a connected action are passed over by the null test, and an
// empty history gives false.
bool historyHasCapture(const Game& game)
{
    for (const auto& a : game.board()->history())
        if (a->connectedAction() && a->connectedAction()->type() == PieceAction::TAKE)
            return true;
    return false;
}

// Some moves in, with a capture in the history, White to move again.
GamePlayPanel* gameSomeMovesIn(ShotContext& c)
{
    GamePlayPanel* screen = startComputerGame(c);
    if (!screen)
        return nullptr;
    const auto game = screen->gameData();
    // Plays at least six turns, then goes on until the history holds a capture, with 40 as the
    // upper bound. If the first capture falls in the third turn, the loop still runs until turn is
    // 6; if it falls in the ninth, the loop stops with turn at 9. A turn that cannot be played
    // gives up the whole state.
    for (int turn = 0; turn < 40 && (turn < 6 || !historyHasCapture(*game)); ++turn)
        if (!playTurn(c.client(), screen, 0))
            return nullptr;
    // The last turn can leave the board with the computer still to answer. Both conditions are
    // needed for a still position: player 0, White, is to move, and no computer move is waiting to
    // be carried out.
    if (!tickUntil(c.client(), [&] { return game->board()->playerToMove() == 0 && !game->computerMovePending(); }))
        return nullptr;
    c.tickFrames(30); // the last animation ends
    return screen;
}

// A game whose board puts a White pawn on Black's pawn row, one step before its promotion.
class PromotionGame : public Game
{
public:
    using Game::Game;

protected:
    // The base class builds the full board for the given position, and setUpPromotion then
    // rearranges that same object for player 0. Overriding this step keeps the rest of the game's
    // creation as it is in Game.
    std::shared_ptr<Board> makeBoard(int playerPosition) override
    {
        auto board = Game::makeBoard(playerPosition);
        setUpPromotion(*board, 0);
        return board;
    }
};
// The constant is built during static initialization, where the lambda is just handed over. It
// needs a ShotContext to run, and its bool tells the caller whether the screen was reached.
const ShotRegistration game(QStringLiteral("game"),
                            QStringLiteral("a game against the computer some moves in, a capture in the history"),
                            [](ShotContext& c) { return gameSomeMovesIn(c) != nullptr; });

const ShotRegistration
    promotion(QStringLiteral("promotion"), QStringLiteral("the promotion choice of a White pawn"), [](ShotContext& c) {
        GamePlayPanel* screen = startComputerGame(c, [] {
            // This game does not come from getNewCustomGames, so its White player and its duration
            // are set here. startComputerGame has logged in by the time it calls this lambda, so
            // currentUser is asked for after the login.
            auto game = std::make_shared<PromotionGame>(QStringLiteral("promo"), QStringLiteral("Promotion"));
            game->setWhitePlayer(Globals::usersController()->currentUser());
            game->setDuration(GamesController::DEFAULT_DURATION);
            return std::static_pointer_cast<Game>(game);
        });
        // A null screen becomes an empty optional, so the one test of target below covers both a
        // failed start and a pawn without a move, and clickMove is not reached with a null screen.
        // firstTarget picks the destination from the board, so just the pawn's own square is
        // written down here.
        const auto target = screen ? firstTarget(*screen->gameData()->board(), Coordinates(3, 1, 0)) : std::nullopt;
        if (!target || !clickMove(screen, Coordinates(3, 1, 0), *target))
            return false;
        c.finishTweens();
        // The move has to stop at the choice of piece: the state counts as reached when the popup
        // with this name is found.
        return c.view()->popupManager()->find(QStringLiteral("producePopup")) != nullptr;
    });

const ShotRegistration resign(QStringLiteral("resign"), QStringLiteral("the resign question over a game some moves in"),
                              [](ShotContext& c) {
                                  GamePlayPanel* screen = gameSomeMovesIn(c);
                                  // The panel is fetched before screen is tested. The view may be
                                  // null at this point if the start failed, so it is guarded here,
                                  // and the test below then rejects a missing screen, panel or
                                  // button together.
                                  auto* panel = c.view() ? c.view()->gamePlayRightPanel() : nullptr;
                                  if (!screen || !panel || !panel->resignButton())
                                      return false;
                                  // The question is opened through the button itself, so the
                                  // panel's own click handling runs. finishTweens then ends the
                                  // popup's animation before the lookup.
                                  QTest::mouseClick(panel->resignButton(), Qt::LeftButton);
                                  c.finishTweens();
                                  return c.view()->popupManager()->find(QStringLiteral("doYouWanToResignPopup")) != nullptr;
                              });

const ShotRegistration
    gameEnded(QStringLiteral("game-ended"), QStringLiteral("the end of a game against the computer, resigned"),
              [](ShotContext& c) {
                  GamePlayPanel* screen = gameSomeMovesIn(c);
                  // Same path as the resign state up to the question: a null view gives a null
                  // panel, which the next test turns into a failure.
                  auto* panel = c.view() ? c.view()->gamePlayRightPanel() : nullptr;
                  if (!screen || !panel || !panel->resignButton())
                      return false;
                  QTest::mouseClick(panel->resignButton(), Qt::LeftButton);
                  c.finishTweens();
                  auto* question = c.view()->popupManager()->find(QStringLiteral("doYouWanToResignPopup"));
                  // The button is looked up by object name inside the question, not in the whole
                  // window. A missing question gives a null yes, so the single test below covers
                  // both cases.
                  auto* yes = question ? question->findChild<QAbstractButton*>(QStringLiteral("yesButton")) : nullptr;
                  if (!yes)
                      return false;
                  // Confirming the question is what ends the game, so this second click must come
                  // after the question's opening animation has been finished above.
                  QTest::mouseClick(yes, Qt::LeftButton);
                  c.finishTweens();
                  return c.view()->popupManager()->top() == c.view()->popupManager()->find(QStringLiteral("gameEndedPopup"));
              });

// An online quick game with two other players; the server reports a draw offer.
bool quickGameWithDrawOffer(ShotContext& c, const QString& initiatorSeat)
{
    if (!c.start(true) || !c.logInAsGuest() || !c.waitPreloaderEnded())
        return false;
    // Gives the client the nicknames and ratings behind b1 and g1 before QuickPlayStarted names
    // them by id alone.
    c.server()->sendNumbered(
        QStringLiteral("UserListOnline"),
        {QStringLiteral("<users><user id=\"b1\" nickname=\"Boris\" loggedType=\"0\" rating=\"1240\"/>"
                        "<user id=\"g1\" nickname=\"Gale\" loggedType=\"0\" rating=\"1175\"/></users>")});
    // q1 is the game's id and is repeated in the draw messages. The three player ids follow in
    // seat order: guest1 is seat 0, the local player, b1 is seat 1 and g1 is seat 2.
    c.server()->sendNumbered(QStringLiteral("QuickPlayStarted"),
                             {QStringLiteral("q1"), QStringLiteral("guest1"), QStringLiteral("b1"), QStringLiteral("g1"),
                              QStringLiteral("600000"), QStringLiteral("false")});
    // The message travels to the client through its event loop, so the game screen is polled for
    // and not expected at once.
    if (!c.spinUntil([&] { return shownGameScreen(c.view()) != nullptr; }))
        return false;
    c.finishTweens();
    c.server()->sendNumbered(QStringLiteral("GameDrawProposed"), {QStringLiteral("q1"), initiatorSeat});
    // The seat of the initiator decides which popup the client opens. Seat 0 is the local player,
    // who gets the notice about the own offer; seat 1 is Boris, so the local player is asked
    // whether to accept.
    const QString expected = initiatorSeat == QLatin1String("0") ? QStringLiteral("drawProposedByCurrentPlayerPopup")
                                                                 : QStringLiteral("drawProposedDoYouAcceptPopup");
    if (!c.spinUntil([&] { return c.view()->popupManager()->find(expected) != nullptr; }))
        return false;
    c.finishTweens();
    return true;
}

const ShotRegistration drawQuestion(QStringLiteral("draw-question"),
                                    QStringLiteral("another player offers a draw: the accept question"),
                                    [](ShotContext& c) { return quickGameWithDrawOffer(c, QStringLiteral("1")); });

const ShotRegistration
    drawWaiting(QStringLiteral("draw-waiting"), QStringLiteral("the local player offered a draw; one other accepted"),
                [](ShotContext& c) {
                    // Seat 0 makes the local player the one who offered, which leaves seats 1 and
                    // 2 to answer.
                    if (!quickGameWithDrawOffer(c, QStringLiteral("0")))
                        return false;
                    // Seat 2, Gale, accepts. Seat 1 sends no answer, so the offer stays open with
                    // one acceptance to show.
                    c.server()->sendNumbered(QStringLiteral("GameDrawResponded"),
                                             {QStringLiteral("q1"), QStringLiteral("2"), QStringLiteral("true")});
                    c.settle();
                    // The condition is false on each call, so this is a plain wait: events are
                    // handled until the limit of 200 runs out. The result is ignored because it
                    // would be false in any case.
                    c.spinUntil([] { return false; }, 200);
                    return true;
                });
} // namespace

namespace {
const ShotRegistration gameChat(QStringLiteral("game-chat"),
                                QStringLiteral("the side panel's chat page during an online game"), [](ShotContext& c) {
                                    if (!c.start(true) || !c.logInAsGuest() || !c.waitPreloaderEnded())
                                        return false;
                                    // The same start message as in the draw states, with the same
                                    // seats, but no draw offer follows, so no dialog covers the
                                    // side panel.
                                    c.server()->sendNumbered(QStringLiteral("QuickPlayStarted"),
                                                             {QStringLiteral("q1"), QStringLiteral("guest1"),
                                                              QStringLiteral("b1"), QStringLiteral("g1"),
                                                              QStringLiteral("600000"), QStringLiteral("false")});
                                    if (!c.spinUntil([&] { return game_screen::shownGameScreen(c.view()) != nullptr; }))
                                        return false;
                                    auto* panel = c.view()->gamePlayRightPanel();
                                    if (!panel || !panel->chatTab())
                                        return false;
                                    // The chat page is opened by a click on its tab, which needs
                                    // the game screen to be up; the wait above sees to that.
                                    QTest::mouseClick(panel->chatTab(), Qt::LeftButton);
                                    c.finishTweens();
                                    return true;
                                });
} // namespace
