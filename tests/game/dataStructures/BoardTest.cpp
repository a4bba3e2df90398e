/*
 * Plays moves on a board through doAutomaticAction, doCastleAction and passTurn, checks pieces,
 * turn and history, and takes moves back with undoLastAction. A move that is carried out yields a
 * chain of linked actions, and chain() turns it into text so that one comparison covers the whole
 * move. Refused requests are checked by comparing snapshot() texts from before and after. Further
 * tests cover the linking of actions, the pool that supplies them, and how getAvailableMoves moves
 * targets that would leave the king attacked into onChess.
 */
#include "EngineTestUtil.h"

#include "data/PieceType.h"
#include "game/dataStructures/ActionsPool.h"
#include "game/pieces/King.h"
#include "game/pieces/Pawn.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

// "type(piece letter from-to) -> ..." for a chain.
std::string chain(const PieceActionPtr& head)
{
    // A null head gives an empty string, so a refused move fails the text comparison without a
    // crash. Piece and nodes are dereferenced, so bare actions such as those in PieceActionTest
    // can't be passed.
    std::string out;
    for (const PieceAction* a = head.get(); a; a = a->connectedAction().get()) {
        if (!out.empty())
            out += " -> ";
        out += a->type() + "(" + a->piece()->typeShort() + " " + a->fromNode()->humanCoordinatesString() + "-"
               + a->toNode()->humanCoordinatesString() + ")";
    }
    return out;
}

// gtest builds a new fixture object for each test, so moves made in one never reach another.
// Pieces are looked up at the moment of the call: after E2-E4, p("E2") is null while f("E2") is
// still a node.
struct BoardAtStart : ::testing::Test
{
    Board board;
    BoardGraphNode* f(const std::string& name) { return at(board, name); }
    Piece* p(const std::string& name) { return f(name)->piece(); }
};

// Board::Empty selects the constructor that places no pieces; put() adds what a test needs. Tests
// with a table of cases build a board inside the loop instead, so history and move counts don't
// carry over between rows.
struct BoardWithoutPieces : ::testing::Test
{
    Board board{PlayerPosition::WHITE, Board::Empty{}};
    BoardGraphNode* f(const std::string& name) { return at(board, name); }
};

} // namespace

TEST_F(BoardAtStart, SkippedTurnMovesNothingAndAdvancesTheTurn)
{
    board.setTrackPlayers(true);
    const std::string before = snapshot(board);
    Piece* king = p("E1");
    // Aiming a piece at its own field and naming it as its own victim is read as a skipped turn.
    // passTurn(0) below gives the same action.
    PieceActionPtr a = board.doAutomaticAction(king, king->node(), king, true);
    EXPECT_EQ(chain(a), "skipTurn(K E1-E1)");
    EXPECT_EQ(board.playerToMove(), 1);
    ASSERT_EQ(board.history().size(), 1u);
    EXPECT_EQ(board.history().back(), a);
    // Undo hands back the very action object that was recorded, not an equal copy.
    EXPECT_EQ(board.undoLastAction(), a);
    EXPECT_EQ(snapshot(board), before);

    a = board.passTurn(0);
    EXPECT_EQ(chain(a), "skipTurn(K E1-E1)");
    EXPECT_EQ(board.playerToMove(), 1);
    // Seats run from 0 to 2, so 5 gets null and no action.
    EXPECT_EQ(board.passTurn(5), nullptr);
}

TEST_F(BoardAtStart, DoubleStepIsOnePlainMove)
{
    Piece* pawn = p("E2");
    PieceActionPtr a = board.doAutomaticAction(pawn, f("E4"), nullptr, true);
    EXPECT_EQ(chain(a), "move(P E2-E4)");
    // The count rises by one per move, not per row passed, so E2-E4 gives 1.
    EXPECT_EQ(pawn->moved(), 1);
    EXPECT_EQ(pawn->node(), f("E4"));
    EXPECT_EQ(f("E2")->piece(), nullptr);
    EXPECT_EQ(board.playerToMove(), 0); // tracking is off at construction
}

TEST_F(BoardWithoutPieces, CaptureAndItsUndo)
{
    Piece* rook = put(board, PieceType::ROOK, 0, "E1");
    Piece* other = put(board, PieceType::PAWN, 1, "H2");
    Piece* victim = put(board, PieceType::KNIGHT, 1, "E3");
    // Moving the knight to the field it already stands on only raises its move count. Two calls
    // make it 2, so undo has to restore a real value and can't just reset it to 0.
    victim->moveToNode(victim->node(), 1);
    victim->moveToNode(victim->node(), 1);
    PieceActionPtr a = board.doAutomaticAction(rook, f("E3"), victim, true);
    EXPECT_EQ(chain(a), "move(R E1-E3) -> take(N E3-E3)");
    EXPECT_EQ(victim->node(), nullptr);
    EXPECT_EQ(f("E3")->piece(), rook);
    // A captured piece leaves its seat's list as well as its field, and undo has to bring back
    // both.
    EXPECT_EQ(board.getPlayerPieces(1), std::vector<Piece*>{other});
    board.undoLastAction();
    EXPECT_EQ(f("E3")->piece(), victim);
    EXPECT_EQ(victim->node(), f("E3"));
    EXPECT_EQ(victim->moved(), 2);
    EXPECT_EQ(rook->node(), f("E1"));
    EXPECT_EQ(rook->moved(), 0);
    EXPECT_EQ(board.getPlayerPieces(1), (std::vector<Piece*>{other, victim}));
}

// One call links three actions, or four with a capture, and a single undoLastAction has to reverse
// them all. The head holds the new piece; the pawn's own move stands further down the chain.
TEST_F(BoardWithoutPieces, PromotionChainsAndTheirUndo)
{
    struct Case
    {
        const char* letter;
        bool capture;
        const char* chain;
    };
    // In the capture row two pieces are taken on G12: seat 2's rook, to let the pawn in from H11,
    // and then the pawn itself, to make room for the queen.
    const Case cases[] = {
        {"Q", false, "produce(Q H12-H12) -> take(P H12-H12) -> move(P H11-H12)"},
        {"N", false, "produce(N H12-H12) -> take(P H12-H12) -> move(P H11-H12)"},
        {"Q", true, "produce(Q G12-G12) -> take(P G12-G12) -> move(P H11-G12) -> take(R G12-G12)"},
    };
    for (const Case& c : cases) {
        Board b(PlayerPosition::WHITE, Board::Empty{});
        Piece* pawn = put(b, PieceType::PAWN, 0, "H11");
        pawn->moveToNode(pawn->node(), 1);
        pawn->moveToNode(pawn->node(), 1);
        Piece* own = put(b, PieceType::KNIGHT, 0, "A1");
        Piece* victim = c.capture ? put(b, PieceType::ROOK, 2, "G12") : nullptr;
        // Guards the setup: if the pawn on H11 were not ready to promote, the rows would be
        // testing an ordinary move.
        ASSERT_TRUE(static_cast<Pawn*>(pawn)->onProducePosition());
        b.setTrackPlayers(true);
        // Has to be set before the move, because the promotion takes its piece letter from here
        // and nobody is asked.
        b.defaultPruductionTypeShort = c.letter;
        const std::string before = snapshot(b);
        BoardGraphNode* target = at(b, c.capture ? "G12" : "H12");
        PieceActionPtr a = b.doAutomaticAction(pawn, target, victim, true);
        EXPECT_EQ(chain(a), c.chain);
        Piece* produced = a->piece();
        EXPECT_EQ(produced->owner(), 0);
        EXPECT_EQ(produced->moved(), 0);
        EXPECT_EQ(produced->node(), target);
        EXPECT_EQ(target->piece(), produced);
        EXPECT_EQ(pawn->node(), nullptr);
        // The pawn was put down before the knight, but the new piece comes after it: it joins the
        // end of the list and doesn't inherit the pawn's place.
        EXPECT_EQ(b.getPlayerPieces(0), (std::vector<Piece*>{own, produced}));
        // The turn goes from 0 to 1 once for the whole chain, however many actions are linked.
        EXPECT_EQ(b.playerToMove(), 1);
        if (victim) {
            EXPECT_TRUE(b.getPlayerPieces(2).empty());
        }

        b.undoLastAction();
        EXPECT_EQ(pawn->node(), at(b, "H11"));
        EXPECT_EQ(pawn->moved(), 2);
        // The new piece is off the board, yet its pointer is still read here, so undo must not
        // destroy it.
        EXPECT_EQ(produced->node(), nullptr);
        if (victim) {
            EXPECT_EQ(victim->node(), target);
        }
        // The returning pawn is appended too, so the order is now knight, pawn. The snapshots
        // still have to match, which means that they don't depend on this order.
        EXPECT_EQ(b.getPlayerPieces(0), (std::vector<Piece*>{own, pawn}));
        EXPECT_EQ(b.playerToMove(), 0);
        std::string after = snapshot(b);
        EXPECT_EQ(after, before);
    }
}

TEST_F(BoardWithoutPieces, UnknownPromotionLetterLeavesEverythingAsItWas)
{
    Piece* pawn = put(board, PieceType::PAWN, 0, "H11");
    pawn->moveToNode(pawn->node(), 1);
    board.setTrackPlayers(true);
    board.defaultPruductionTypeShort = "X";
    const std::string before = snapshot(board);
    // An unknown letter is reported by an exception, not by null as with other refused moves, and
    // it must come before any lasting change.
    EXPECT_THROW(board.doAutomaticAction(pawn, f("H12"), nullptr, true), std::invalid_argument);
    // The exception must not leave turn tracking switched off.
    EXPECT_TRUE(board.trackPlayers());
    EXPECT_EQ(snapshot(board), before);
    EXPECT_TRUE(Board::isPromotionLetter("N"));
    // K and P are letters of real pieces but no promotion choices. The check also wants exactly
    // one letter, in upper case.
    for (const char* bad : {"K", "P", "", "q", "QQ"})
        EXPECT_FALSE(Board::isPromotionLetter(bad)) << bad;
}

// The king's target decides what happens. G1 and C1 lie two fields from E1 and bring the corner
// piece along; F1 and E2 are neighbours and give plain moves, although castling is possible at the
// same time.
TEST_F(BoardWithoutPieces, CastlingChains)
{
    struct Case
    {
        const char* target;
        const char* chain;
    };
    const Case cases[] = {
        {"G1", "kngCastle(K E1-G1) -> move(R H1-F1)"},
        {"C1", "kngCastle(K E1-C1) -> move(R A1-D1)"},
        {"F1", "move(K E1-F1)"},
        {"E2", "move(K E1-E2) -> take(B E2-E2)"},
    };
    for (const Case& c : cases) {
        Board b(PlayerPosition::WHITE, Board::Empty{});
        Piece* king = put(b, PieceType::KING, 0, "E1");
        Piece* right = put(b, PieceType::ROOK, 0, "H1");
        Piece* left = put(b, PieceType::ROOK, 0, "A1");
        // The bishop is the victim in the E2 row. It also stands diagonally next to D1 and F1,
        // which the king passes, and both castlings still go through: the board carries them out
        // without testing for attacks.
        Piece* bishop = put(b, PieceType::BISHOP, 1, "E2");
        b.setTrackPlayers(true);
        const std::string before = snapshot(b);
        BoardGraphNode* target = at(b, c.target);
        // target->piece() is null in every row but E2, where it names the bishop, so one call
        // serves plain moves, captures and castling.
        PieceActionPtr a = b.doAutomaticAction(king, target, target->piece(), true);
        EXPECT_EQ(chain(a), c.chain);
        EXPECT_EQ(b.playerToMove(), 1);
        EXPECT_EQ(king->moved(), 1);
        if (std::string(c.target) == "G1") {
            EXPECT_EQ(right->node(), at(b, "F1"));
        }
        if (std::string(c.target) == "C1") {
            EXPECT_EQ(left->node(), at(b, "D1"));
        }
        b.undoLastAction();
        EXPECT_EQ(snapshot(b), before) << c.target;
        // The counts matter as much as the fields: a king or corner piece left with a count above
        // 0 could not castle again.
        EXPECT_EQ(right->moved() + left->moved() + king->moved(), 0);
        (void)bishop;
    }
}

// Castling needs an unmoved king on its start field, a piece on the chosen corner and free landing
// fields for both. An empty string in a row means that this piece is not placed.
TEST_F(BoardWithoutPieces, CastlingRefusedUnlessKingAndCornerPieceAreInPlace)
{
    struct Case
    {
        const char* kingField;
        bool kingMoved;
        const char* cornerField;
        const char* blocker;
        const char* target;
    };
    const Case cases[] = {
        {"E1", true, "H1", "", "G1"},                                     // the king has moved
        {"E2", false, "H1", "", "G2"},                                    // not on its start field
        {"E1", false, "", "", "G1"},                                      // no corner piece
        {"E1", false, "", "", "C1"},     {"E1", false, "H1", "G1", "G1"}, // the king's target is taken
        {"E1", false, "H1", "F1", "G1"},                                  // the corner piece's target is taken
        {"E1", false, "H1", "", "A1"},                                    // left side, no piece on the corner
    };
    for (const Case& c : cases) {
        Board b(PlayerPosition::WHITE, Board::Empty{});
        Piece* king = put(b, PieceType::KING, 0, c.kingField);
        if (c.kingMoved)
            king->moveToNode(king->node(), 1);
        if (*c.cornerField)
            put(b, PieceType::ROOK, 0, c.cornerField);
        if (*c.blocker)
            put(b, PieceType::BISHOP, 0, c.blocker);
        b.setTrackPlayers(true);
        const std::string before = snapshot(b);
        EXPECT_EQ(b.doCastleAction(king, at(b, c.target), true), nullptr) << c.kingField << " " << c.target;
        // A linked target would be an ordinary king move, and an occupied one needs a named
        // victim, so neither would show that castling was refused. The row with a bishop on G1
        // therefore skips this call.
        if (!at(b, c.target)->piece() && !king->node()->isLinkedTo(at(b, c.target))) {
            EXPECT_EQ(b.doAutomaticAction(king, at(b, c.target), nullptr, true), nullptr);
        }
        EXPECT_EQ(snapshot(b), before) << c.kingField << " " << c.target;
    }
}

// doCastleAction has to advance the turn by itself when called directly, and only once although
// two pieces move. On seat 1's row I8 comes right after D8, so J8 is two fields away.
TEST_F(BoardAtStart, CastlingCalledAloneAdvancesTheTurnOnce)
{
    Board b(PlayerPosition::WHITE, Board::Empty{});
    Piece* king = put(b, PieceType::KING, 1, "D8");
    put(b, PieceType::ROOK, 1, "L8");
    b.setTrackPlayers(true);
    // A new board starts with seat 0 to move; without this line the turn would end at 1, not 2.
    b.setPlayerToMove(1);
    PieceActionPtr a = b.doCastleAction(king, at(b, "J8"), true);
    EXPECT_EQ(chain(a), "kngCastle(K D8-J8) -> move(R L8-I8)");
    EXPECT_EQ(b.playerToMove(), 2);
    EXPECT_EQ(b.history().size(), 1u);
}

// Three moves take the turn from 0 to 1, 2 and back to 0, and undoing the last one returns it to
// 2.
TEST_F(BoardAtStart, TurnTrackingAndUndo)
{
    EXPECT_EQ(board.undoLastAction(), nullptr);
    EXPECT_EQ(board.playerToMove(), 0);
    board.setTrackPlayers(true);
    board.doAutomaticAction(p("E2"), f("E3"), nullptr, true);
    EXPECT_EQ(board.playerToMove(), 1);
    board.doAutomaticAction(p("D7"), f("D6"), nullptr, true);
    board.doAutomaticAction(p("I11"), f("I10"), nullptr, true);
    EXPECT_EQ(board.playerToMove(), 0);
    board.undoLastAction();
    EXPECT_EQ(board.playerToMove(), 2);
    // With tracking off, neither moves nor undos touch the turn. The second undo takes back seat
    // 1's D7-D6, recorded while tracking was on, and the turn still stays at 2. Only E2-E3 is left
    // in the history.
    board.setTrackPlayers(false);
    board.doAutomaticAction(p("I11"), f("I10"), nullptr, true);
    board.undoLastAction();
    board.undoLastAction();
    EXPECT_EQ(board.playerToMove(), 2);
    EXPECT_EQ(board.history().size(), 1u);
    // The number is stored as given and not wrapped to 0 to 2.
    board.setPlayerToMove(7);
    EXPECT_EQ(board.playerToMove(), 7);
}

TEST_F(BoardAtStart, PawnJumpOntoAPieceIsRefused)
{
    board.setTrackPlayers(true);
    const std::string before = snapshot(board);
    BoardGraphNode* far = board.getNodeAtCoordinates(Coordinates(3, 1, 0));
    ASSERT_TRUE(far->piece());
    ASSERT_FALSE(f("E2")->isLinkedTo(far));
    // The piece on the target is correctly named as the victim, so the refusal can only come from
    // the pawn being unable to get there.
    EXPECT_EQ(board.doAutomaticAction(p("E2"), far, far->piece(), true), nullptr);
    EXPECT_EQ(snapshot(board), before);
    EXPECT_EQ(far->piece()->node(), far);
}

TEST_F(BoardAtStart, BadRequestsChangeNothing)
{
    board.setTrackPlayers(true);
    const std::string before = snapshot(board);
    Piece* pawn = p("E2");
    auto stray = Piece::create("Queen");
    // A second board has its own E3. Nodes are told apart by identity, so a field with the right
    // name from another board is refused.
    Board other;
    EXPECT_EQ(board.doAutomaticAction(nullptr, f("E3"), nullptr, true), nullptr);
    EXPECT_EQ(board.doAutomaticAction(pawn, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(board.doAutomaticAction(stray.get(), f("E3"), nullptr, true), nullptr);
    EXPECT_EQ(board.doAutomaticAction(pawn, at(other, "E3"), nullptr, true), nullptr);
    EXPECT_EQ(board.doAutomaticAction(pawn, f("E3"), stray.get(), true), nullptr);
    // Naming the mover as its own victim means a skipped turn only when the target is its own
    // field; F3 is not.
    EXPECT_EQ(board.doAutomaticAction(pawn, f("F3"), pawn, true), nullptr);
    // An occupied target needs its piece named as the captured one.
    EXPECT_EQ(board.doAutomaticAction(p("D1"), f("E1"), nullptr, true), nullptr);
    EXPECT_EQ(board.doAutomaticAction(p("D1"), f("E1"), p("D2"), true), nullptr);
    EXPECT_EQ(snapshot(board), before);
}

TEST(PieceActionTest, AppendingTwiceIsALoop)
{
    auto a = std::make_shared<PieceAction>(PieceAction::MOVE, nullptr, nullptr, nullptr);
    auto b = std::make_shared<PieceAction>(PieceAction::TAKE, nullptr, nullptr, nullptr);
    auto c = std::make_shared<PieceAction>(PieceAction::TAKE, nullptr, nullptr, nullptr);
    a->appendAction(b);
    // appendAction walks to the end of the chain, so c lands behind b although it is called on a.
    // That gives a -> b -> c.
    a->appendAction(c);
    EXPECT_EQ(a->connectedAction(), b);
    EXPECT_EQ(b->connectedAction(), c);
    try {
        // c is already in the chain. Linking it again would make walks like the one in chain()
        // endless, and the shared pointers would keep each other alive.
        a->appendAction(c);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Actions loop!");
    }
    EXPECT_THROW(a->appendAction(a), std::logic_error);
    // The check comes before the link is set, so the failed calls leave the tail open.
    EXPECT_EQ(c->connectedAction(), nullptr);
    // init() makes an action reusable by dropping its old link along with its old type.
    a->init(PieceAction::SKIP_TURN, nullptr, nullptr, nullptr);
    EXPECT_EQ(a->connectedAction(), nullptr);
    EXPECT_EQ(a->type(), "skipTurn");
    EXPECT_EQ(PieceAction::KING_CASTLE, "kngCastle");
}

// The pool starts with 3 actions and adds 2 when it runs dry. The fourth request finds 0, makes 2,
// hands out one and leaves 1.
TEST(ActionsPoolTest, HandsOutLastMadeFirstAndRefillsInBatches)
{
    ActionsPool pool(3, 2);
    EXPECT_EQ(pool.available(), 3u);
    PieceActionPtr first = pool.getAction();
    EXPECT_EQ(pool.available(), 2u);
    // The result is dropped at once, but the action does not return to the pool: the count keeps
    // falling to 0.
    pool.getAction();
    pool.getAction();
    EXPECT_EQ(pool.available(), 0u);
    PieceActionPtr more = pool.getAction();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(pool.available(), 1u);
    EXPECT_EQ(first.use_count(), 1); // the pool keeps no reference to what it handed out
}

// The White rook on E2 shields its king on E1 from the rook on E4. It may step to E3 or capture on
// E4, since both keep the line closed; leaving the column is rejected.
TEST_F(BoardWithoutPieces, PinnedPieceKeepsOnlyTheTargetsThatShieldTheKing)
{
    put(board, PieceType::KING, 0, "E1");
    Piece* rook = put(board, PieceType::ROOK, 0, "E2");
    put(board, PieceType::ROOK, 1, "E4");
    // Passing false skips the king test, so onChess stays empty and this list can serve as the
    // base for the expected rejections.
    const Moves raw = board.getAvailableMoves(rook, false);
    EXPECT_TRUE(raw.onChess.empty());
    const Moves m = board.getAvailableMoves(rook, true);
    EXPECT_EQ(names(m.available), "E3");
    EXPECT_EQ(names(m.take), "E4");
    NodeList rejected;
    for (BoardGraphNode* n : raw.available)
        if (n != f("E3"))
            rejected.push_back(n);
    EXPECT_EQ(names(m.onChess), names(rejected));
    EXPECT_EQ(names(m.unavailable), names(raw.unavailable));
}

TEST_F(BoardWithoutPieces, KingTargetsUnderAttackGoToOnChess)
{
    Piece* king = put(board, PieceType::KING, 0, "E1");
    put(board, PieceType::ROOK, 1, "F4");
    const Moves m = board.getAvailableMoves(king, true);
    EXPECT_EQ(names(m.available), "D1 D2 E2");
    EXPECT_EQ(names(m.onChess), "F1 F2");
    // Trying out targets must leave the king where it was.
    EXPECT_EQ(king->node(), f("E1"));
}

TEST_F(BoardWithoutPieces, ChecksFromEitherOpponentAndUncoveredLinesCount)
{
    // Moving the White bishop uncovers a Green rook's line to the king; rejected captures follow
    // rejected empty targets in onChess.
    put(board, PieceType::KING, 0, "E1");
    // The bishop can't stay on the E column, so each of its moves opens the line from E4.
    Piece* bishop = put(board, PieceType::BISHOP, 0, "E2");
    put(board, PieceType::ROOK, 2, "E4");
    put(board, PieceType::PAWN, 1, "D3");
    const Moves m = board.getAvailableMoves(bishop, true);
    EXPECT_TRUE(m.available.empty());
    EXPECT_TRUE(m.take.empty());
    ASSERT_FALSE(m.onChess.empty());
    EXPECT_EQ(m.onChess[m.onChess.size() - 1], f("D3"));
    // Every empty target the bishop has is rejected, plus the one capture on D3.
    EXPECT_EQ(m.onChess.size(), bishop->moves().available.size() + 1);
}

// The king on H1 is not attacked but has nowhere to go: the rook covers G1 and G2, the bishop
// covers H2 through G3.
TEST_F(BoardWithoutPieces, SeatWithoutLegalMovesOrKing)
{
    put(board, PieceType::KING, 0, "H1");
    put(board, PieceType::ROOK, 1, "G4");
    put(board, PieceType::BISHOP, 1, "F4");
    ASSERT_FALSE(f("H1")->isAttacked(0));
    const std::string before = snapshot(board);
    EXPECT_FALSE(board.playerHasValidMoves(0));
    EXPECT_EQ(snapshot(board), before);
    // Seat 1 has a rook and a bishop that could move, but without a king the answer is false.
    // Adding one on A8 turns it to true.
    EXPECT_FALSE(board.playerHasValidMoves(1)); // no king
    EXPECT_FALSE(board.playerHasValidMoves(-1));
    put(board, PieceType::KING, 1, "A8");
    EXPECT_TRUE(board.playerHasValidMoves(1));
}

// kings() keeps pointing to the captured king, which counts as being in check while it is off the
// board. The pawn's moves therefore all end up in onChess and the seat has no valid move.
TEST_F(BoardAtStart, CapturedKingLeavesItsSeatWithoutMoves)
{
    Board b(PlayerPosition::WHITE, Board::Empty{});
    Piece* king = put(b, PieceType::KING, 1, "D8");
    put(b, PieceType::PAWN, 1, "A7");
    Piece* rook = put(b, PieceType::ROOK, 0, "D5");
    EXPECT_TRUE(b.playerHasValidMoves(1));
    b.doAutomaticAction(rook, at(b, "D8"), king, true);
    EXPECT_EQ(king->node(), nullptr);
    EXPECT_EQ(b.kings()[1], king);
    EXPECT_TRUE(static_cast<King*>(king)->isAtChess());
    EXPECT_FALSE(b.playerHasValidMoves(1));
    // The king has left the list, so index 0 is now the pawn.
    const Moves m = b.getAvailableMoves(b.getPlayerPieces(1)[0], true);
    EXPECT_TRUE(m.available.empty());
    EXPECT_FALSE(m.onChess.empty());
}
