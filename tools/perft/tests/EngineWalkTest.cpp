// The node count of the perft tool on set-ups other than the start.
#include "EngineWalk.h"

#include "data/PieceType.h"
#include "game/Piece.h"
#include "game/dataStructures/HumanCoordinates.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

BoardGraphNode* at(Board& board, const std::string& name)
{
    return board.getNodeAtCoordinates(*HumanCoordinates::toCoordinates(name));
}

Piece* put(Board& board, const std::string& type, int owner, const std::string& field)
{
    Piece* p = board.addPiece(type, owner, at(board, field));
    if (!p)
        throw std::invalid_argument("cannot place " + type + " on " + field);
    return p;
}

// White to move with a rook on D4 that takes Black's king up the file (D4-D8) and Green's king
// through the centre (D4-I12).
std::unique_ptr<Board> kingCaptureBoard()
{
    auto board = std::make_unique<Board>(PlayerPosition::WHITE, Board::Empty{});
    board->setTrackPlayers(true);
    put(*board, PieceType::KING, 0, "E1");
    put(*board, PieceType::ROOK, 0, "D4");
    put(*board, PieceType::PAWN, 0, "H2");
    put(*board, PieceType::KING, 1, "D8");
    put(*board, PieceType::KNIGHT, 1, "A8");
    put(*board, PieceType::KING, 2, "I12");
    put(*board, PieceType::BISHOP, 2, "J12");
    return board;
}

std::map<std::string, std::uint64_t> divide(Board& board, int depth)
{
    std::map<std::string, std::uint64_t> rows;
    for (const auto& [name, nodes] : EngineWalk::perftDivide(board, depth))
        rows[name] += nodes;
    return rows;
}

} // namespace

TEST(EngineWalkTest, ACapturedKingIsALeafOnlyAtTheDepthAskedFor)
{
    auto board = kingCaptureBoard();
    // A line that takes a king ends there: one node at depth 1, nothing deeper.
    for (const auto& [depth, expected] : std::map<int, std::uint64_t>{{1, 1}, {2, 0}, {3, 0}}) {
        const auto rows = divide(*board, depth);
        for (const char* capture : {"D4-D8", "D4-I12"}) {
            ASSERT_EQ(rows.count(capture), 1u) << capture << " depth " << depth;
            EXPECT_EQ(rows.at(capture), expected) << capture << " depth " << depth;
        }
        std::uint64_t sum = 0;
        for (const auto& row : rows)
            sum += row.second;
        EXPECT_EQ(EngineWalk::perft(*board, depth), sum) << "depth " << depth;
    }

    // Depth 2 by hand: every other root move followed by the number of Black's replies.
    std::uint64_t expected = 0;
    for (Piece* piece : std::vector<Piece*>(board->getPlayerPieces(0))) {
        const Moves legal = board->getAvailableMoves(piece, true);
        for (const NodeList* list : {&legal.available, &legal.take}) {
            for (BoardGraphNode* target : *list) {
                Piece* captured = target->piece();
                if (captured && captured->kind() == Piece::Kind::King)
                    continue;
                board->doAutomaticAction(piece, target, captured, true);
                expected += board->countLegalMoves(board->playerToMove());
                board->undoLastAction();
            }
        }
    }
    EXPECT_EQ(EngineWalk::perft(*board, 2), expected);
}

namespace {

// The node count the plain way: every line played to its end with the board's own move and
// undo, leaves counted one by one.
std::uint64_t referencePerft(Board& board, int depth)
{
    if (depth == 0)
        return 1;
    std::uint64_t nodes = 0;
    for (Piece* piece : std::vector<Piece*>(board.getPlayerPieces(board.playerToMove()))) {
        const Moves legal = board.getAvailableMoves(piece, true);
        for (const NodeList* list : {&legal.available, &legal.take}) {
            for (BoardGraphNode* target : *list) {
                Piece* captured = target->piece();
                if (!board.doAutomaticAction(piece, target, captured, true))
                    continue;
                if (captured && captured->kind() == Piece::Kind::King) {
                    if (depth == 1)
                        ++nodes;
                } else {
                    const int passes = EngineWalk::applyPasses(board);
                    nodes += referencePerft(board, depth - 1);
                    for (int n = 0; n < passes; ++n)
                        board.undoLastAction();
                }
                board.undoLastAction();
            }
        }
    }
    return nodes;
}

} // namespace

TEST(EngineWalkTest, CountsAgreeWithPlayingEveryLineOut)
{
    // Positions of a computer game with castlings, captures and a pass on the way, with the
    // turn tracked and, as the computer's trials run, not tracked.
    for (int plies : {0, 20, 40, 55}) {
        for (bool tracking : {true, false}) {
            Board board;
            board.setTrackPlayers(true);
            std::string error;
            ASSERT_TRUE(EngineWalk::applyMoveList(board, "E2-E4,K7-K5", error)) << error;
            EngineWalk::selfplay(board, plies);
            board.setTrackPlayers(tracking);
            for (int depth = 1; depth <= 3; ++depth)
                EXPECT_EQ(EngineWalk::perft(board, depth), referencePerft(board, depth))
                    << plies << " plies, depth " << depth << (tracking ? "" : ", turn not tracked");
        }
    }
    auto board = kingCaptureBoard();
    EXPECT_EQ(EngineWalk::perft(*board, 3), referencePerft(*board, 3));
}
