/*
 * Plays whole games without a screen, from the board set-up to the last pass. A move comes in
 * either as a relayed call on the game or as a marker click dispatched on its view, and the
 * recorded events show which of the two it was. Computer replies wait for ticks of the view's
 * frame ticker, so the tests advance time by hand. The board has to exist before the view, and a
 * new board drops the old view.
 */
#include "support/GameTestUtil.h"

#include "AI/AIAgent.h"
#include "data/GameEndType.h"
#include "data/FinalPositioning.h"
#include "events/BoardViewChangeEvent.h"
#include "events/GameEvent.h"
#include "events/MoveMarkerEvent.h"
#include "game/IBoardView.h"
#include "game/Piece.h"
#include "game/dataStructures/PieceAction.h"
#include "game/pieces/King.h"
#include "support/LogCapture.h"
#include "support/StubMarker.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class GamePlayTest : public GameTestBase
{
protected:
    // The field has to exist on the board, since the node is used without a check. The piece is
    // looked up anew at each call because moves and captures change it.
    Piece* pieceAt(Game& g, const char* field) { return g.board()->getNodeAtCoordinates(at(field))->piece(); }
    BoardGraphNode* node(Game& g, const char* field) { return g.board()->getNodeAtCoordinates(at(field)); }

    // A click on a move ("MoveMarker") or take ("TakeMarker") marker of the game's view.
    void click(Game& g, const char* kind, const char* from, const char* to)
    {
        // The marker and the event live on the stack, so the click has to be fully handled by the
        // time dispatchEvent returns. The tests rely on this and read the history right after it.
        StubMarker m(kind, pieceAt(g, from), node(g, to));
        MoveMarkerEvent e(m.markerType() == "TakeMarker" ? MoveMarkerEvent::TAKE_CLICKED : MoveMarkerEvent::MOVE_CLICKED,
                          &m);
        g.boardView()->dispatchEvent(e);
    }
    // Each tick goes to the view the game has at that moment, so a view must exist. Waiting is
    // counted in ticks and no real time passes.
    void frames(Game& g, int n)
    {
        for (int i = 0; i < n; ++i)
            g.boardView()->frameTicker().tick();
    }
    std::string lastMoveText(Game& g)
    {
        const auto& h = g.board()->history();
        if (h.empty())
            return "";
        return h.back()->type() + " " + h.back()->fromNode()->humanCoordinatesString() + "-"
               + h.back()->toNode()->humanCoordinatesString();
    }

    // An online-style game: three seats, the local player on `seat`.
    std::shared_ptr<Game> seatedGame(int seat = 0)
    {
        auto g = std::make_shared<Game>("g2", "", nullptr, 1);
        // Only the chosen seat gets the local user; the others get users of their own, so
        // ownership checks can tell the seats apart.
        g->addPlayerAt(seat == 0 ? UserPtr(me) : std::make_shared<User>("w", "W"), 0);
        g->addPlayerAt(seat == 1 ? UserPtr(me) : std::make_shared<User>("b", "B"), 1);
        g->addPlayerAt(seat == 2 ? UserPtr(me) : std::make_shared<User>("gr", "G"), 2);
        g->initializeBoard(seat);
        g->initializeBoardView();
        // Recording starts after the set-up, so the event list holds only what the test itself
        // causes.
        record(*g);
        return g;
    }
};

TEST_F(GamePlayTest, ViewBeforeBoardThrows)
{
    Game g;
    try {
        g.initializeBoardView();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Board is not initialized. Call initializeBoard() method first.");
    }
}

TEST_F(GamePlayTest, BoardForTheSeatWithOpponentOnlyWhenSeatsAreFree)
{
    auto g = seatedGame(1);
    EXPECT_EQ(g->board()->playerPosition(), 1);
    EXPECT_TRUE(g->board()->trackPlayers());
    ASSERT_NE(g->boardView(), nullptr); // headless stand-in
    EXPECT_EQ(g->boardView()->moveTweenDuration(), 10);

    // A seat outside the range is not an error: -4 becomes position 0.
    Game lone;
    lone.initializeBoard(-4);
    EXPECT_EQ(lone.board()->playerPosition(), 0);
}

// A relayed move raises no "currentUsrPieceAction" even when it moves the local player's own pawn,
// as it does here with White on seat 0. A listener can therefore tell clicks from moves that were
// passed in.
TEST_F(GamePlayTest, RelayedMovesRaisePieceActionOnly)
{
    auto g = seatedGame(0);
    EXPECT_EQ(g->movePiece(at("E3"), at("E4")), nullptr); // empty from-field: nothing
    EXPECT_TRUE(events.isEmpty());
    auto a = g->movePiece(at("E2"), at("E4"));
    ASSERT_TRUE(a);
    EXPECT_EQ(events, QStringList{"pieceAction"});
    EXPECT_EQ(actions.front(), a);
    EXPECT_EQ(g->board()->playerToMove(), 1);
    EXPECT_EQ(pieceAt(*g, "E4")->type(), "Pawn");
}

TEST_F(GamePlayTest, BadRelayedInputIsLoggedAndIgnored)
{
    auto g = seatedGame(0);
    // The capture has to be in place before the calls, since the log is the only trace they leave:
    // they return null, throw nothing and leave the history empty.
    LogCapture logs;
    EXPECT_EQ(g->movePiece(at("E2"), Coordinates(9, 0, 0)), nullptr);
    EXPECT_EQ(g->movePiece(Coordinates(-1, 7, 7), at("E4")), nullptr);
    EXPECT_EQ(g->doKingCastle(7, true), nullptr);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(g->board()->history().empty());
    EXPECT_TRUE(logs.contains("Game > movePiece"));
}

TEST_F(GamePlayTest, MarkerClickNeedsTurnAndOwnership)
{
    struct Case
    {
        const char* name;
        int localSeat;
        int toMove;
        const char* from;
        const char* to;
        bool applied;
    };
    // A click counts only if the piece belongs to the local seat and that seat is to move. In the
    // third row Black is to move and D7 is Black's pawn, but the local player is White, so nothing
    // happens.
    const std::vector<Case> cases{
        {"own pawn on own turn", 0, 0, "E2", "E3", true},
        {"own pawn outside own turn", 0, 1, "E2", "E3", false},
        {"opponent's pawn on the opponent's turn", 0, 1, "D7", "D6", false},
        {"Black's own pawn on Black's turn", 1, 1, "D7", "D6", true},
    };
    for (const auto& c : cases) {
        events.clear();
        auto g = seatedGame(c.localSeat);
        // Sets the turn without playing any moves, so a history that is not empty afterwards can
        // come only from the click.
        g->board()->setPlayerToMove(c.toMove);
        click(*g, "MoveMarker", c.from, c.to);
        EXPECT_EQ(!g->board()->history().empty(), c.applied) << c.name;
        EXPECT_EQ(events, c.applied ? QStringList({"pieceAction", "currentUsrPieceAction"}) : QStringList()) << c.name;
    }
}

TEST_F(GamePlayTest, TakeMarkerCapturesThePieceOnTheField)
{
    auto g = seatedGame(0);
    // One move for each seat brings the turn back to White, with Black's pawn on D5 where the pawn
    // on E4 can take it.
    g->movePiece(at("E2"), at("E4"));
    g->movePiece(at("D7"), at("D5"));
    g->movePiece(at("I7"), at("I6"));
    events.clear();
    Piece* black = pieceAt(*g, "D5");
    click(*g, "TakeMarker", "E4", "D5");
    EXPECT_EQ(events, (QStringList{"pieceAction", "currentUsrPieceAction"}));
    // A captured piece leaves its node but is not destroyed, so the pointer taken before the click
    // can still be read.
    EXPECT_EQ(black->node(), nullptr);
    EXPECT_EQ(pieceAt(*g, "D5")->owner(), 0);
}

TEST_F(GamePlayTest, NoLocalPlayerMeansNoClicks)
{
    auto g = seatedGame(0);
    // The local player is looked up at the click and not kept from the set-up. Without a model
    // nobody owns a piece, and even a legal move on White's turn is refused.
    Globals::setModel(nullptr);
    click(*g, "MoveMarker", "E2", "E3");
    EXPECT_TRUE(events.isEmpty());
}

// A White pawn before its promotion rank, Black's knight where it can take.
std::vector<Placement> promotionSetUp()
{
    // Two pawns cover the two ways to promote: A7 moves straight on to A8, and B7 takes the knight
    // on C8.
    return {{"King", 0, at("E1")}, {"King", 1, at("L5")}, {"King", 2, at("I12")},
            {"Pawn", 0, at("A7")}, {"Pawn", 0, at("B7")}, {"Knight", 1, at("C8")}};
}

// The click only asks which piece is wanted and passes on both fields. The pawn stays where it is
// until producePiece is called with a letter, so the history is still empty here.
TEST_F(GamePlayTest, PromotionClickRaisesOnlyProduceRequest)
{
    for (auto [kind, to] : std::vector<std::pair<const char*, const char*>>{{"MoveMarker", "A8"}, {"TakeMarker", "C8"}}) {
        events.clear();
        requests.clear();
        auto g = std::make_shared<SetUpGame>(promotionSetUp());
        g->addPlayerAt(me, 0);
        g->initializeBoard(0);
        g->initializeBoardView();
        record(*g);
        const char* from = std::string(kind) == "MoveMarker" ? "A7" : "B7";
        click(*g, kind, from, to);
        EXPECT_EQ(events, QStringList{"produceRequest"}) << kind;
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].first, at(from));
        EXPECT_EQ(requests[0].second, at(to));
        EXPECT_TRUE(g->board()->history().empty());
    }
}

// The flag changes nothing but the events: with it the move also counts as the local player's own.
// This is how an answered "produceRequest" can end in the same two events as an ordinary click.
TEST_F(GamePlayTest, ProducePieceWithAndWithoutTheCurrentUserFlag)
{
    for (bool flag : {true, false}) {
        events.clear();
        auto g = std::make_shared<SetUpGame>(promotionSetUp());
        g->addPlayerAt(me, 0);
        g->initializeBoard(0);
        g->initializeBoardView();
        record(*g);
        auto a = g->producePiece(at("A7"), at("A8"), "N", flag);
        ASSERT_TRUE(a);
        EXPECT_EQ(events, flag ? QStringList({"pieceAction", "currentUsrPieceAction"}) : QStringList({"pieceAction"}));
        EXPECT_EQ(pieceAt(*g, "A8")->type(), "Knight");
        // The chosen letter holds for this one move; the board's default is still the queen, so a
        // later promotion does not inherit the knight.
        EXPECT_EQ(g->board()->defaultPruductionTypeShort, "Q");
    }
}

TEST_F(GamePlayTest, PromotionToAnUnknownLetterIsLoggedAndIgnored)
{
    auto g = std::make_shared<SetUpGame>(promotionSetUp());
    g->initializeBoard(0);
    g->initializeBoardView();
    record(*g);
    LogCapture logs;
    // K and P stand for real pieces but are no valid promotion, so they are refused just like an
    // unknown or empty letter. The refusal comes before anything moves: the pawn is still on A7
    // and the default is unchanged.
    for (const char* letter : {"K", "P", "X", ""})
        EXPECT_EQ(g->producePiece(at("A7"), at("A8"), letter, true), nullptr) << letter;
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(g->board()->history().empty());
    EXPECT_EQ(pieceAt(*g, "A7")->type(), "Pawn");
    EXPECT_EQ(g->board()->defaultPruductionTypeShort, "Q");
    EXPECT_TRUE(logs.contains("Game > producePiece"));
    // Away from the promotion rank the letter plays no part.
    EXPECT_TRUE(g->producePiece(at("E1"), at("E2"), "X", false));
}

TEST_F(GamePlayTest, RelayedCastlingOnBothSides)
{
    // Empty the fields between the king and its rooks.
    auto g = std::make_shared<SetUpGame>(std::vector<Placement>{
        {"King", 0, at("E1")}, {"Rook", 0, at("A1")}, {"Rook", 0, at("H1")}, {"King", 1, at("L5")}, {"King", 2, at("I12")}});
    g->addPlayerAt(me, 0);
    g->initializeBoard(0);
    g->initializeBoardView();
    record(*g);
    // The flag picks the side: false sends the king from E1 to C1 and the rook from A1 to D1, true
    // sends the king to G1 and the rook from H1 to F1.
    auto left = g->doKingCastle(0, false);
    ASSERT_TRUE(left);
    EXPECT_EQ(pieceAt(*g, "C1")->type(), "King");
    EXPECT_EQ(pieceAt(*g, "D1")->type(), "Rook");
    EXPECT_EQ(g->board()->playerToMove(), 1);
    EXPECT_EQ(events, QStringList{"pieceAction"});

    // A second game is needed because the first one has used up White's castling and its turn. No
    // local player is seated here, as a relayed castling does not ask for one.
    auto g2 = std::make_shared<SetUpGame>(
        std::vector<Placement>{{"King", 0, at("E1")}, {"Rook", 0, at("H1")}, {"King", 1, at("L5")}, {"King", 2, at("I12")}});
    g2->initializeBoard(0);
    g2->initializeBoardView();
    ASSERT_TRUE(g2->doKingCastle(0, true));
    EXPECT_EQ(pieceAt(*g2, "G1")->type(), "King");
    EXPECT_EQ(pieceAt(*g2, "F1")->type(), "Rook");
}

// A pass is stored as an ordinary action on the seat's king, so the history and the turn advance
// as after a move. It follows that a seat without a king cannot pass.
TEST_F(GamePlayTest, EmptyMoveIsASkippedTurnOfTheKing)
{
    auto g = seatedGame(0);
    auto a = g->doEmptyMove(0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->type(), PieceAction::SKIP_TURN);
    EXPECT_EQ(a->piece(), g->board()->king(0));
    EXPECT_EQ(events, QStringList{"pieceAction"});
    EXPECT_EQ(g->board()->playerToMove(), 1);
}

TEST_F(GamePlayTest, ComputerMovesTenFramesAfterEachAction)
{
    auto g = aiGame();
    record(*g);
    EXPECT_EQ(g->numPlayers(), 1);
    g->setState(GameState::RUNNING);
    click(*g, "MoveMarker", "E2", "E4");
    ASSERT_EQ(events, (QStringList{"pieceAction", "currentUsrPieceAction"}));
    EXPECT_TRUE(g->computerMovePending());
    // The reply waits as many frames as the view's moveTweenDuration, 10 by default. Nine ticks
    // change nothing and the tenth plays Black's move, which starts a new count of ten for Green.
    frames(*g, 9);
    EXPECT_EQ(g->board()->history().size(), 1u);
    frames(*g, 1);
    ASSERT_EQ(g->board()->history().size(), 2u);
    EXPECT_EQ(g->board()->history().back()->piece()->owner(), 1);
    frames(*g, 9);
    EXPECT_EQ(g->board()->history().size(), 2u);
    frames(*g, 1);
    ASSERT_EQ(g->board()->history().size(), 3u);
    EXPECT_EQ(g->board()->history().back()->piece()->owner(), 2);
    EXPECT_FALSE(g->computerMovePending());
    // It is the local player's turn again, so no number of further frames may produce a move.
    frames(*g, 50);
    EXPECT_EQ(g->board()->history().size(), 3u);
    EXPECT_EQ(g->board()->playerToMove(), 0);
    // The computer's moves raise "pieceAction" only.
    EXPECT_EQ(events, (QStringList{"pieceAction", "currentUsrPieceAction", "pieceAction", "pieceAction"}));
}

TEST_F(GamePlayTest, ComputerMoveWaitsForTheFrameEvenWithoutAnimation)
{
    auto g = aiGame();
    // Even with a duration of 0 the reply is not played inside the click. It takes one tick, so
    // the listeners of the user's action are finished before the board changes again.
    g->boardView()->setMoveTweenDuration(0);
    click(*g, "MoveMarker", "E2", "E4");
    EXPECT_EQ(g->board()->history().size(), 1u);
    frames(*g, 1);
    EXPECT_EQ(g->board()->history().size(), 2u);
}

TEST_F(GamePlayTest, ComputerMoveIsChargedAndSkippedOnceTheGameEnded)
{
    auto g = aiGame();
    std::int64_t now = 0;
    // The clock is replaced before start(), so all accounting uses now and the figures are exact.
    g->setClock([&] { return now; });
    g->setDuration(60000);
    g->start();
    click(*g, "MoveMarker", "E2", "E4");
    // The 700 ms pass after White's move, while Black is to move, so Black drops from 60000 to
    // 59300 and White keeps the full time.
    now += 700;
    frames(*g, 10); // the accounting before the computer's move charges Black
    EXPECT_EQ(g->timeLeftMs(1), 59300);
    EXPECT_EQ(g->timeLeftMs(0), 60000);
    // Green's move is already waiting at this point. The state is checked when the frame comes, so
    // the history stays at two actions.
    g->setState(GameState::ENDED);
    frames(*g, 10);
    EXPECT_EQ(g->board()->history().size(), 2u);
}

TEST_F(GamePlayTest, SeatWithoutMovePassesAtOnce)
{
    // After White's king steps to E1, Black has no legal move.
    auto g = std::make_shared<SetUpGame>(std::vector<Placement>{{"King", 0, {0, 2, 2}},
                                                                {"King", 1, {3, 2, 0}},
                                                                {"King", 2, {1, 2, 1}},
                                                                {"Queen", 0, {5, 2, 0}},
                                                                {"Bishop", 1, {3, 1, 1}},
                                                                {"Pawn", 2, {4, 2, 3}},
                                                                {"Pawn", 0, {2, 2, 2}},
                                                                {"Queen", 2, {0, 1, 2}},
                                                                {"Queen", 0, {0, 3, 0}},
                                                                {"Pawn", 2, {2, 3, 2}},
                                                                {"Bishop", 1, {1, 0, 1}},
                                                                {"Knight", 1, {0, 0, 2}},
                                                                {"Bishop", 0, {1, 3, 0}}});
    aiGame(g);
    record(*g);
    // The placements use raw coordinates but click() takes field names, hence the conversion. The
    // strings are temporaries that live to the end of this statement, which covers the whole call.
    click(*g, "MoveMarker", g->board()->getNodeAtCoordinates({0, 2, 2})->humanCoordinatesString().c_str(),
          g->board()->getNodeAtCoordinates({0, 3, 3})->humanCoordinatesString().c_str());
    // No frame has been ticked yet: the pass belongs to the same step as White's move, unlike a
    // computer move, which has to wait.
    ASSERT_EQ(g->board()->history().size(), 2u);
    EXPECT_EQ(g->board()->history().back()->type(), PieceAction::SKIP_TURN);
    EXPECT_EQ(g->board()->history().back()->piece(), g->board()->king(1));
    // The pass is raised inside the user's action, before "currentUsrPieceAction".
    EXPECT_EQ(events, (QStringList{"pieceAction", "pieceAction", "currentUsrPieceAction"}));
    EXPECT_EQ(g->board()->playerToMove(), 2);
    EXPECT_TRUE(g->computerMovePending());
    frames(*g, 10);
    EXPECT_EQ(g->board()->history().back()->piece()->owner(), 2);
}

TEST_F(GamePlayTest, PassesStopWhenNoSeatCanMove)
{
    // No seat has a legal move: each passes once, then the game against the computer is a stalemate.
    const std::vector<Placement> stuck{{"King", 0, {5, 0, 2}},  {"King", 1, {5, 1, 3}},  {"King", 2, {5, 1, 2}},
                                       {"Pawn", 1, {0, 3, 2}},  {"Queen", 2, {4, 1, 1}}, {"Pawn", 2, {4, 2, 1}},
                                       {"Queen", 0, {1, 2, 1}}, {"Rook", 0, {2, 1, 3}}};
    for (bool computer : {true, false}) {
        auto g = std::make_shared<SetUpGame>(stuck);
        // addPlayer takes the next free seat, so the game without the computer fills up in the
        // order White, Black, Green.
        g->addPlayer(me);
        g->setUseAIPlayers(computer);
        if (!computer) {
            g->addPlayer(std::make_shared<User>("b", "B"));
            g->addPlayer(std::make_shared<User>("c", "C"));
        }
        g->initializeBoard(0);
        g->initializeBoardView();
        if (computer) { // the computer players take their seats once the board is made
            g->addPlayerAt(std::make_shared<User>("AI_1", "AI"), 1);
            g->addPlayerAt(std::make_shared<User>("AI_2", "AI"), 2);
        }
        int stalemates = 0;
        g->on<GameEvent>(Game::STALEMATE_REACHED, [&](GameEvent& e) {
            ++stalemates;
            EXPECT_EQ(e.game(), g);
        });
        // White passes by force first, and then each seat is tried once. The chain has to end
        // after a full round without a move, or the passes would go on forever.
        g->doEmptyMove(0);
        // White's own pass, then Black, Green and White found without a move: one pass each.
        EXPECT_EQ(g->board()->history().size(), 4u) << computer;
        // Only the game against the computer ends itself here. With three users the passes stop at
        // the same point, but the game raises no stalemate and sets no end data.
        EXPECT_EQ(stalemates, computer ? 1 : 0);
        EXPECT_FALSE(g->computerMovePending());
        if (computer) {
            ASSERT_TRUE(g->gameEndData());
            EXPECT_EQ(g->gameEndData()->gameEndType(), GameEndType::STALEMATE);
            for (const auto& row : g->gameEndData()->scores())
                EXPECT_EQ(row->finalPositioning(), FinalPositioning::DRAW);
            EXPECT_EQ(g->gameEndData()->scores()[0]->player(), me);
        } else {
            EXPECT_FALSE(g->gameEndData());
        }
    }
}

// A pass is an action of the king, and Black's has just been taken. The turn therefore stays with
// Black, and neither a pass nor a pending computer move may follow.
TEST_F(GamePlayTest, CapturedKingCannotPass)
{
    auto g = std::make_shared<SetUpGame>(std::vector<Placement>{
        {"King", 0, at("E1")}, {"Queen", 0, at("D7")}, {"King", 1, at("D8")}, {"King", 2, at("I12")}});
    aiGame(g);
    record(*g);
    click(*g, "TakeMarker", "D7", "D8"); // White takes Black's king
    // Black, without a king, is to move: no pass and no computer move.
    EXPECT_EQ(g->board()->playerToMove(), 1);
    EXPECT_EQ(g->board()->history().size(), 1u);
    EXPECT_EQ(events, (QStringList{"pieceAction", "currentUsrPieceAction"}));
    EXPECT_FALSE(g->computerMovePending());
}

TEST_F(GamePlayTest, NewBoardReplacesViewAndOpponent)
{
    auto g = aiGame();
    click(*g, "MoveMarker", "E2", "E4");
    ASSERT_TRUE(g->computerMovePending());
    g->initializeBoard(0); // drops the view with its pending computer move
    // Between the two calls the game has a board but no view, so frames() and click() cannot be
    // used until initializeBoardView has run.
    EXPECT_EQ(g->boardView(), nullptr);
    EXPECT_FALSE(g->computerMovePending());
    g->initializeBoardView();
    EXPECT_TRUE(g->board()->history().empty());
    // Twenty ticks would be enough for two computer moves, so a wait left over from the old board
    // would show up in the new history.
    frames(*g, 20);
    EXPECT_TRUE(g->board()->history().empty());
    // The game still hears its own actions once only.
    click(*g, "MoveMarker", "E2", "E4");
    frames(*g, 10);
    EXPECT_EQ(g->board()->history().size(), 2u);
}

// Every replacement of the view is announced while the old view still exists, so a host can
// take it out of its scene; the old view is usable until the announcement is over.
TEST_F(GamePlayTest, BoardViewChangesAreAnnouncedWhileTheOldViewLives)
{
    auto g = seatedGame(0);
    struct Seen
    {
        IBoardView* oldView;
        IBoardView* newView;
        double oldTween; // read from the old view inside the event
    };
    std::vector<Seen> seen;
    // Inside the event the game already returns the new view, while the old one can still be
    // called. Hiding its moves and reading its duration both depend on that order.
    g->addEventListener(BoardViewChangeEvent::BOARD_VIEW_CHANGED, [&](Event& e) {
        auto& change = static_cast<BoardViewChangeEvent&>(e);
        EXPECT_EQ(change.game(), g);
        EXPECT_EQ(g->boardView(), change.newView());
        if (change.oldView())
            change.oldView()->hideMoves();
        // -1 marks an announcement without an old view, so it cannot be mistaken for a real
        // duration.
        seen.push_back({change.oldView(), change.newView(), change.oldView() ? change.oldView()->moveTweenDuration() : -1});
    });

    IBoardView* first = g->boardView();
    // 7 here and 3 below differ from the default of 10, so reading them back in the event proves
    // that it was the old view that answered.
    first->setMoveTweenDuration(7);
    g->initializeBoardView(); // a new view on the same board
    ASSERT_EQ(seen.size(), 1u);
    // From here on the old pointer is only compared and not dereferenced, since its view lives no
    // longer than the announcement.
    EXPECT_EQ(seen[0].oldView, first);
    EXPECT_EQ(seen[0].newView, g->boardView());
    EXPECT_NE(seen[0].newView, nullptr);
    EXPECT_EQ(seen[0].oldTween, 7);

    IBoardView* second = g->boardView();
    second->setMoveTweenDuration(3);
    g->initializeBoard(0); // a new board: the view of the old one goes
    g->initializeBoardView();
    // The three announcements are the swap on the same board, the removal by initializeBoard with
    // a null new view, and the new view with a null old one. A host has to accept null on either
    // side.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].oldView, second);
    EXPECT_EQ(seen[1].newView, nullptr);
    EXPECT_EQ(seen[1].oldTween, 3);
    EXPECT_EQ(seen[2].oldView, nullptr);
    EXPECT_EQ(seen[2].newView, g->boardView());

    // Clicks reach the game through the new view only.
    click(*g, "MoveMarker", "E2", "E4");
    EXPECT_EQ(g->board()->history().size(), 1u);
}

} // namespace
