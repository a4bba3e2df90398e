// At every node of shallow move-tree walks, the legal-move query with and without its shortcut
// agree, playerHasValidMoves agrees with the query, and no query changes the position.
#include "EngineTestUtil.h"

#include "AI/AIAgent.h"
#include "game/pieces/King.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

using namespace engine_test;

namespace {

// The four lists are joined in a fixed order with bars between them, so two results compare equal
// only when every list holds the same fields in the same order.
std::string lists(const Moves& m)
{
    return names(m.available) + " | " + names(m.unavailable) + " | " + names(m.take) + " | " + names(m.onChess);
}

// Passes for the seat to move as long as it has its king on the board but no valid move. The limit
// of three ends the loop when no seat can move. The count is returned because a pass is undone
// like a move, and walk has to take back as many as were made.
int passIfStuck(Board& board)
{
    int passes = 0;
    while (passes < 3) {
        const int seat = board.playerToMove();
        if (!board.king(seat)->node() || board.playerHasValidMoves(seat))
            break;
        board.passTurn(seat);
        ++passes;
    }
    return passes;
}

// The recorded lines and knight patterns against the step-by-step walks, from every field.
void checkScans(const Board& board)
{
    for (int idx = 0; idx < 96; ++idx) {
        const BoardGraphNode* n = board.boardGraph().nodeAt(idx);
        // An empty field has no owner, so the index picks one: field 4 is scanned for seat 1 and
        // field 5 for seat 2.
        const int owner = n->piece() ? n->piece()->owner() : idx % 3;
        for (int d = 0; d < 8; ++d) {
            // A failed ASSERT leaves only this function, so a caller that wants to stop has to ask
            // HasFatalFailure itself.
            ASSERT_EQ(lists(n->getMovesOn(d, owner)), lists(n->walkMovesOn(d, owner)))
                << n->humanCoordinatesString() << " direction " << d;
        }
        ASSERT_EQ(lists(n->getMovesHorse(owner)), lists(n->walkMovesHorse(owner))) << n->humanCoordinatesString();
    }
}

// Plays and undoes moves in place on the caller's board, which must therefore outlive the walker.
struct Walker
{
    Board& board;
    std::uint64_t checkedNodes = 0;

    void checkNode()
    {
        ++checkedNodes;
        const std::string before = snapshot(board);
        for (int seat = 0; seat < 3; ++seat) {
            bool anyLegal = false;
            // A copy, because an undone trial may put a piece back at the end of its seat's list,
            // and the loop must still meet each piece once.
            const std::vector<Piece*> pieces = board.getPlayerPieces(seat);
            for (Piece* piece : pieces) {
                // The query without the shortcut is the reference; the one with it has to give the
                // same four lists.
                board.setCheckFilterShortcut(false);
                const Moves literal = board.getAvailableMoves(piece, true);
                board.setCheckFilterShortcut(true);
                const Moves fast = board.getAvailableMoves(piece, true);
                ASSERT_EQ(lists(fast), lists(literal)) << piece->toString() << " after " << board.history().size();
                // Only available and take count as moves: a seat with nothing but unavailable or
                // onChess fields is stuck.
                anyLegal = anyLegal || !fast.available.empty() || !fast.take.empty();
            }
            ASSERT_EQ(board.playerHasValidMoves(seat), anyLegal) << "seat " << seat;
            // Asked again without the shortcut, since the answer may not depend on it. The
            // shortcut is then switched on again for the next seat.
            board.setCheckFilterShortcut(false);
            ASSERT_EQ(board.playerHasValidMoves(seat), anyLegal) << "seat " << seat;
            board.setCheckFilterShortcut(true);
        }
        ASSERT_EQ(snapshot(board), before);
    }

    // Returns the number of move sequences of the given depth and checks each position on the way.
    // The check comes before the depth test, so the leaves are checked too. After a fatal failure
    // each call returns at once, which unwinds the recursion without playing on.
    std::uint64_t walk(int depth)
    {
        checkNode();
        if (depth == 0 || ::testing::Test::HasFatalFailure())
            return 1;
        std::uint64_t nodes = 0;
        const std::vector<Piece*> pieces = board.getPlayerPieces(board.playerToMove());
        for (Piece* piece : pieces) {
            const Moves legal = board.getAvailableMoves(piece, true);
            for (const NodeList* list : {&legal.available, &legal.take}) {
                for (BoardGraphNode* target : *list) {
                    const std::string before = snapshot(board);
                    // Read before the action, because afterwards the target field holds the piece
                    // that moved there.
                    Piece* captured = target->piece();
                    board.doAutomaticAction(piece, target, captured, true);
                    if (captured && captured->kind() == Piece::Kind::King) {
                        // The line ends here: a leaf only at the depth asked for.
                        if (depth == 1)
                            ++nodes;
                    } else {
                        // Passes do not use up depth: the next call sees the first seat that can
                        // move. They lie on top of the move in the history, so they are undone
                        // before it.
                        const int passes = passIfStuck(board);
                        nodes += walk(depth - 1);
                        for (int n = 0; n < passes; ++n)
                            board.undoLastAction();
                    }
                    board.undoLastAction();
                    if (snapshot(board) != before) {
                        // A wrong undo would spoil every later comparison in this loop, so the
                        // walk gives up here instead of reporting follow-up errors.
                        ADD_FAILURE() << "undo did not restore the position after " << piece->toString();
                        return nodes;
                    }
                }
            }
        }
        return nodes;
    }
};

} // namespace

TEST(LegalMovesCrossCheckTest, StartingPositionCounts)
{
    Board board;
    board.setTrackPlayers(true);
    Walker walker{board};
    EXPECT_EQ(walker.walk(1), 20u);
    // The 20 first moves have 20 replies each on average, which gives 400 sequences.
    EXPECT_EQ(walker.walk(2), 400u);
}

TEST(LegalMovesCrossCheckTest, ACapturedKingEndsItsLine)
{
    // White to move, its rook on D4 takes Black's king up the file and Green's through the
    // centre.
    Board board(PlayerPosition::WHITE, Board::Empty{});
    board.setTrackPlayers(true);
    put(board, "King", 0, "E1");
    put(board, "Rook", 0, "D4");
    put(board, "Pawn", 0, "H2");
    put(board, "King", 1, "D8");
    put(board, "Knight", 1, "A8");
    put(board, "King", 2, "I12");
    put(board, "Bishop", 2, "J12");
    ASSERT_EQ(names(board.getAvailableMoves(at(board, "D4")->piece()).take), "D8 I12");

    // The root moves other than the capture, each followed by the replies of the seat to move.
    std::uint64_t rootMoves = 0;
    // Counted by hand with countLegalMoves, so the walker's totals are compared with a sum that
    // does not come from its own recursion.
    std::uint64_t replies = 0;
    for (Piece* piece : std::vector<Piece*>(board.getPlayerPieces(0))) {
        const Moves legal = board.getAvailableMoves(piece, true);
        for (const NodeList* list : {&legal.available, &legal.take}) {
            for (BoardGraphNode* target : *list) {
                ++rootMoves;
                Piece* captured = target->piece();
                // A king's capture counts as a root move but gets no replies, just as walk counts
                // it at depth 1 and drops it at depth 2.
                if (captured && captured->kind() == Piece::Kind::King)
                    continue;
                board.doAutomaticAction(piece, target, captured, true);
                // There is no passing here, unlike in walk, so the two sums match only while each
                // root move leaves the next seat a legal move. Keep that in mind when changing the
                // pieces above.
                replies += board.countLegalMoves(board.playerToMove());
                board.undoLastAction();
            }
        }
    }
    Walker walker{board};
    EXPECT_EQ(walker.walk(1), rootMoves);
    EXPECT_EQ(walker.walk(2), replies);
}

TEST(LegalMovesCrossCheckTest, PositionsOfAComputerGame)
{
    Board board;
    board.setTrackPlayers(true);
    AIAgent agent(board);
    std::uint64_t total = 0;
    for (int stage = 0; stage < 6; ++stage) {
        for (int n = 0; n < 9; ++n) {
            const int seat = board.playerToMove();
            if (!board.king(seat)->node())
                break;
            // Player tracking is off only while the agent searches and is on again before its move
            // is played on the board.
            board.setTrackPlayers(false);
            // Taking the front needs a non-empty result; the passes after each move hand the turn
            // on from a seat that is stuck.
            const AIMove best = agent.calculateMoves(seat).front();
            board.setTrackPlayers(true);
            Piece* captured = best.node->piece();
            board.doAutomaticAction(best.piece, best.node, captured, true);
            if (captured && captured->kind() == Piece::Kind::King)
                break;
            passIfStuck(board);
        }
        Walker walker{board};
        total += walker.walk(2);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "stage " << stage;
    }
    // Guards against walks that pass because they hardly visited anything.
    EXPECT_GT(total, 1000u);
}

TEST(LegalMovesCrossCheckTest, CrowdedCentre)
{
    // Pieces of all seats on and around the centre fields, with pins through the centre lines.
    Board board(PlayerPosition::WHITE, Board::Empty{});
    board.setTrackPlayers(true);
    put(board, "King", 0, "E1");
    put(board, "King", 1, "D8");
    put(board, "King", 2, "I12");
    put(board, "Queen", 0, "E4");
    put(board, "Rook", 1, "I5");
    put(board, "Bishop", 2, "D4");
    put(board, "Knight", 0, "D5");
    put(board, "Pawn", 1, "I9");
    put(board, "Queen", 2, "E9");
    put(board, "Rook", 0, "C3");
    put(board, "Bishop", 1, "F10");
    put(board, "Knight", 2, "J6");
    put(board, "Pawn", 0, "E2");
    put(board, "Pawn", 1, "D7");
    put(board, "Pawn", 2, "I11");
    checkScans(board);
    Walker walker{board};
    EXPECT_GT(walker.walk(2), 100u);
}

TEST(LegalMovesCrossCheckTest, RandomGamesAndTheirFullUndo)
{
    std::map<std::string, int> seen;
    for (std::uint32_t game = 1; game <= 12; ++game) {
        Board board;
        board.setTrackPlayers(true);
        const std::string start = snapshot(board);
        // The start value depends only on the game number and unsigned arithmetic wraps, so each
        // game runs the same way every time and a failing ply can be reproduced.
        std::uint32_t rng = game * 2654435761u;
        Walker walker{board};
        for (int ply = 0; ply < 400; ++ply) {
            walker.checkNode();
            if (ply % 8 == 0)
                checkScans(board);
            ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "game " << game << " ply " << ply;
            std::vector<std::pair<Piece*, BoardGraphNode*>> moves;
            for (Piece* piece : board.getPlayerPieces(board.playerToMove())) {
                const Moves legal = board.getAvailableMoves(piece, true);
                for (BoardGraphNode* t : legal.available)
                    moves.emplace_back(piece, t);
                for (BoardGraphNode* t : legal.take)
                    moves.emplace_back(piece, t);
            }
            // Reached when three passes have not found a seat that can move, or when the seat to
            // move has no legal move left for another reason.
            if (moves.empty())
                break;
            // The low bits of such a wrapping generator repeat after short periods, which is why
            // the index below is taken from the bits above the lowest eight.
            rng = rng * 1664525u + 1013904223u;
            // Prefer captures now and then so that games reach their end.
            auto [piece, target] = moves[(rng >> 8) % moves.size()];
            Piece* captured = target->piece();
            PieceActionPtr head = board.doAutomaticAction(piece, target, captured, true);
            ASSERT_NE(head, nullptr);
            ++seen[head->type()];
            if (head->connectedAction() && head->connectedAction()->type() == PieceAction::TAKE
                && head->type() == PieceAction::MOVE)
                ++seen["capture"];
            if (captured && captured->kind() == Piece::Kind::King) {
                ++seen["king captured"];
                break;
            }
            seen["pass"] += passIfStuck(board);
        }
        // Runs until there is nothing left to undo, so captures, promotions and passes of the
        // whole game are taken back in reverse order.
        while (board.undoLastAction()) {
        }
        EXPECT_EQ(snapshot(board), start) << "game " << game;
        EXPECT_EQ(board.playerToMove(), 0);
    }
    for (const auto& [what, count] : seen)
        std::cout << "  " << what << ": " << count << "\n";
    // A key that was never counted reads as 0 here, so the test fails if the random games stop
    // reaching captures.
    EXPECT_GT(seen["capture"], 0);
    EXPECT_GT(seen["king captured"], 0);
}
