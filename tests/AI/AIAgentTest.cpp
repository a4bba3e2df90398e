/*
 * Tests the computer player's ratings, its list of candidate moves and its effect on the board.
 * The rating tests place a few pieces on an empty board and compare exact figures. The game tests
 * start from the normal board and let playComputerMoves advance it through real moves. Snapshots
 * taken before and after a calculation show that the moves tried on the board are undone.
 */
#include "../game/dataStructures/EngineTestUtil.h"

#include "AI/AIAgent.h"
#include "data/PieceType.h"
#include "game/pieces/King.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine_test;

namespace {

struct AIBoard : ::testing::Test
{
    Board board{PlayerPosition::WHITE, Board::Empty{}};
    // Built from board, so board has to be declared first: members are initialised in the order of
    // their declaration.
    AIAgent agent{board};
    BoardGraphNode* f(const std::string& name) { return at(board, name); }
};

// Plays plies for every seat: the first of the computer's candidates, as the game does.
void playComputerMoves(Board& board, AIAgent& agent, int plies)
{
    for (int n = 0; n < plies; ++n) {
        const int seat = board.playerToMove();
        // A king that stands on no field ends the run, so fewer plies than asked for may be
        // played.
        if (!board.king(seat)->node())
            return;
        // Tracking is off while candidates are tried and on again for the move that is really
        // played.
        board.setTrackPlayers(false);
        const std::vector<AIMove> moves = agent.calculateMoves(seat);
        board.setTrackPlayers(true);
        // Read before the action, which changes what stands on the field. front() counts on a list
        // that is never empty: a seat without a legal move gets its king's own field as its one
        // candidate.
        Piece* captured = moves.front().node->piece();
        board.doAutomaticAction(moves.front().piece, moves.front().node, captured, true);
        // On such a pass the king stands on its own target and looks captured; the comparison with
        // the moving piece keeps that from ending the game.
        if (captured && captured != moves.front().piece && captured->kind() == Piece::Kind::King)
            return;
    }
}

} // namespace

TEST_F(AIBoard, PieceDefenceCountsAttackersDefendersAndExchanges)
{
    // The field is taken from the horse moves that start at D5, so a knight placed there reaches
    // the queen. The two takes asserted below confirm it.
    BoardGraphNode* knightField = f("D5")->getMovesHorse(0).available[0];
    Piece* queen = put(board, PieceType::QUEEN, 0, "D5");
    Piece* rook = put(board, PieceType::ROOK, 1, "D8");
    rook->moveToNode(rook->node(), 1); // a rook that has moved is worth 5
    put(board, PieceType::KNIGHT, 2, knightField->humanCoordinatesString());
    Piece* pawn = put(board, PieceType::PAWN, 0, "C4");
    // Asked for seat 0, take lists the enemy pieces that attack the field and unavailable the
    // seat's own pieces that cover it.
    ASSERT_EQ(f("D5")->getAttacks(0).take.size(), 2u);
    ASSERT_EQ(names(f("D5")->getAttacks(0).unavailable), "C4");
    EXPECT_NEAR(agent.pieceDefenceRating(queen), -7.2, 1e-12);

    // Without its cover the queen counts as lost.
    board.doAutomaticAction(rook, f("C4"), pawn);
    EXPECT_NEAR(agent.pieceDefenceRating(queen), -0.2 - 9, 1e-12);
}

TEST_F(AIBoard, PieceDefenceOfACoveredPiece)
{
    Piece* knight = put(board, PieceType::KNIGHT, 0, "E1");
    put(board, PieceType::ROOK, 0, "E4");
    put(board, PieceType::ROOK, 0, "H1");
    // Two rooks cover the knight, one along the file and one along the rank, and no enemy is on
    // the board, so the rating is above 0.
    EXPECT_NEAR(agent.pieceDefenceRating(knight), 0.4, 1e-12);
    EXPECT_EQ(agent.pieceDefenceRating(nullptr), 0);
}

TEST(AIAgentFormulaTest, SeatDefenceAndAttackFromPieceRatings)
{
    // The negative ratings add up to -12.4, within the limit of 1.5 times -9.2, which is -13.8.
    // Times 0.8 they give -9.92, and a fifth of the average -3.05 adds -0.61, which makes -10.53.
    EXPECT_NEAR(AIAgent::defenceFromRatings({-9.2, -3.2, 0.2, 0}, 0.8), -10.53, 1e-12);
    // The negative sum -15.8 is held at 1.5 times the worst rating.
    EXPECT_NEAR(AIAgent::defenceFromRatings({-9.2, -3.2, -3.2, -0.2}, 0.8), -11.83, 1e-12);
    // A seat without pieces has no average to take, so an empty list must give exactly 0.
    EXPECT_EQ(AIAgent::defenceFromRatings({}, 0.5), 0);
    // No rating above 0: the highest counts as 0, only the average is left.
    EXPECT_NEAR(AIAgent::attackFromRatings({-1, 0}), -0.1, 1e-12);
    EXPECT_EQ(AIAgent::attackFromRatings({}), 0);
}

TEST_F(AIBoard, PieceAttackCountsOnlyLegalTakesOfTheNamedSeat)
{
    Piece* knight = put(board, PieceType::KNIGHT, 2, "G1");
    put(board, PieceType::KING, 2, "L12");
    Piece* rook = put(board, PieceType::ROOK, 1, "E2");
    rook->moveToNode(rook->node(), 1);
    put(board, PieceType::PAWN, 1, "F3");
    put(board, PieceType::BISHOP, 0, "H3");
    ASSERT_EQ(names(board.getAvailableMoves(knight).take), "E2 F3 H3");
    // The knight can take three pieces, and the seat named decides which of them count: the rook
    // and the pawn for seat 1, the bishop for seat 0.
    EXPECT_NEAR(agent.pieceAttackRating(knight, 1), 5.1, 1e-12);
    EXPECT_NEAR(agent.pieceAttackRating(knight, 0), 0.1, 1e-12);
    // Without its king every target of the knight would leave it in check: nothing counts.
    Board kingless(PlayerPosition::WHITE, Board::Empty{});
    AIAgent other(kingless);
    Piece* k2 = put(kingless, PieceType::KNIGHT, 2, "G1");
    put(kingless, PieceType::ROOK, 1, "E2");
    EXPECT_EQ(other.pieceAttackRating(k2, 1), 0);
}

TEST_F(AIBoard, RatingOfAMoveThatLeavesNoContactIsTheCapturedValue)
{
    Piece* rook = put(board, PieceType::ROOK, 0, "E1");
    put(board, PieceType::KNIGHT, 1, "E3");
    const std::string before = snapshot(board);
    // Taking Black's last piece: Black's averages run over no pieces and rate 0.
    const double rating = agent.calculateMoveRating(rook, f("E3"));
    // An average over no pieces would be 0 divided by 0; this check tells that case apart from a
    // merely different rating.
    EXPECT_TRUE(std::isfinite(rating));
    EXPECT_EQ(rating, 3);
    EXPECT_EQ(snapshot(board), before);
}

TEST_F(AIBoard, SeatWithoutLegalMovePassesWithItsKing)
{
    // The rook covers G1 and G2 and the bishop covers H2, while H1 itself is not attacked: the
    // king has no move and is not in check.
    Piece* king = put(board, PieceType::KING, 0, "H1");
    put(board, PieceType::ROOK, 1, "G4");
    put(board, PieceType::BISHOP, 1, "F4");
    const std::vector<AIMove> moves = agent.calculateMoves(0);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].piece, king);
    EXPECT_EQ(moves[0].node, f("H1"));
    EXPECT_EQ(moves[0].rating, -16);
    EXPECT_EQ(agent.position(), 0);
}

TEST_F(AIBoard, EveryTargetIsTriedOnceAlsoWithAPromotion)
{
    put(board, PieceType::KING, 0, "E1");
    Piece* pawn = put(board, PieceType::PAWN, 0, "H11");
    pawn->moveToNode(pawn->node(), 1);
    Piece* knight = put(board, PieceType::KNIGHT, 0, "G1");
    put(board, PieceType::ROOK, 2, "G12");
    put(board, PieceType::KING, 2, "I12");
    put(board, PieceType::KING, 1, "D8");
    // The expected number comes from the board's own move lists, free fields and takes together,
    // summed over the seat's pieces.
    std::size_t expected = 0;
    for (Piece* p : board.getPlayerPieces(0)) {
        const Moves m = board.getAvailableMoves(p);
        expected += m.available.size() + m.take.size();
    }
    const std::string before = snapshot(board);
    const std::vector<AIMove> moves = agent.calculateMoves(0);
    EXPECT_EQ(moves.size(), expected);
    int pawnMoves = 0;
    int knightMoves = 0;
    for (const AIMove& m : moves) {
        pawnMoves += m.piece == pawn ? 1 : 0;
        knightMoves += m.piece == knight ? 1 : 0;
    }
    // A promoting move is listed once, not once for each piece the pawn could become. The knight's
    // three targets are E2, F3 and H3.
    EXPECT_EQ(pawnMoves, 2);
    EXPECT_EQ(knightMoves, 3);
    EXPECT_EQ(snapshot(board), before);
    // The promotion trial put the pawn back at the end of its seat's list.
    EXPECT_EQ(board.getPlayerPieces(0).back(), pawn);
}

TEST(AIAgentGameTest, CalculationLeavesEveryPositionAsItWas)
{
    Board board;
    AIAgent agent(board);
    board.setTrackPlayers(true);
    for (int round = 0; round < 4; ++round) {
        for (bool tracking : {false, true}) {
            board.setTrackPlayers(tracking);
            const int seat = board.playerToMove();
            const std::string before = snapshot(board);
            const std::vector<AIMove> moves = agent.calculateMoves(seat);
            EXPECT_EQ(snapshot(board), before) << "round " << round;
            std::size_t expected = 0;
            for (Piece* p : board.getPlayerPieces(seat)) {
                const Moves m = board.getAvailableMoves(p);
                expected += m.available.size() + m.take.size();
            }
            EXPECT_EQ(moves.size(), expected);
            // Best first, with equal ratings allowed; playComputerMoves depends on this order when
            // it takes front().
            for (std::size_t n = 1; n < moves.size(); ++n)
                EXPECT_GE(moves[n - 1].rating, moves[n].rating);
        }
        board.setTrackPlayers(true);
        playComputerMoves(board, agent, 12);
    }
    // At most 48 plies are played in four rounds of 12. More than 30 entries show that the game
    // did not stop early and leave the later rounds on one unchanged position.
    EXPECT_GT(board.history().size(), 30u);
}

TEST(AIAgentGameTest, SameGameTwiceGivesTheSameMoves)
{
    // Each game gets a new board and agent, so a choice that hung on chance or on the order of
    // addresses could make the two texts differ.
    auto play = []() {
        Board board;
        AIAgent agent(board);
        board.setTrackPlayers(true);
        playComputerMoves(board, agent, 24);
        std::string out;
        for (const PieceActionPtr& a : board.history())
            out += a->fromNode()->humanCoordinatesString() + "-" + a->toNode()->humanCoordinatesString() + " ";
        return out;
    };
    EXPECT_EQ(play(), play());
}

TEST(AIAgentFormulaTest, SortByValueAscending)
{
    Board board(PlayerPosition::WHITE, Board::Empty{});
    put(board, PieceType::QUEEN, 0, "E1");
    put(board, PieceType::PAWN, 0, "E2");
    put(board, PieceType::PAWN, 1, "E3");
    // The arguments are fields, compared by the value of the piece on them; its seat plays no
    // part, as the two pawns show. The result is three-way, so it cannot serve as a std::sort
    // predicate, where -1 would count as true.
    EXPECT_EQ(AIAgent::sortByValueAscending(at(board, "E1"), at(board, "E2")), 1);
    EXPECT_EQ(AIAgent::sortByValueAscending(at(board, "E2"), at(board, "E1")), -1);
    EXPECT_EQ(AIAgent::sortByValueAscending(at(board, "E2"), at(board, "E3")), 0);
}
