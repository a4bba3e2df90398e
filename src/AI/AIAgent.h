#pragma once

#include "AI/AIMove.h"
#include "data/PlayerPosition.h"
#include "game/dataStructures/Board.h"

#include <span>
#include <vector>

class Board;
class BoardGraphNode;
class Piece;

// The computer opponent. It looks one move deep: every legal target of every piece of the seat
// is played on the live board, the position is rated and the move undone; the candidates come
// back sorted by rating, best first. It keeps nothing between calls. The agent refers to its
// board and must not outlive it.
class AIAgent
{
public:
    explicit AIAgent(Board& board, int position = PlayerPosition::WHITE);

    // The seat's candidate moves, highest rating first, equal ratings in the order they were
    // produced; never empty (a seat without a legal move gets its king's pass, rated minus the
    // king's value). The position, counters, values, history and turn are as before afterwards.
    std::vector<AIMove> calculateMoves(int position);
    // The rating of moving piece to node, played and undone on the live board.
    double calculateMoveRating(Piece* piece, BoardGraphNode* node);

    double playerDefenceRating(int player, double balance = 0.8);
    double pieceDefenceRating(Piece* piece);
    double playerAttackRating(int player, int attacksOnly);
    double pieceAttackRating(Piece* piece, int attacksOnly);

    // The seat formulas applied to a list of piece ratings (in list order).
    static double defenceFromRatings(const std::vector<double>& ratings, double balance);
    static double attackFromRatings(const std::vector<double>& ratings);

    // 1 when a's piece is worth more than b's, -1 when less, 0 when equal (or either is empty).
    static int sortByValueAscending(const BoardGraphNode* a, const BoardGraphNode* b);

    int position() const { return _position; }

private:
    static double defenceOf(std::span<const double> ratings, double balance);
    static double attackOf(std::span<const double> ratings);
    // pieceAttackRating with the king state of the piece's seat shared across its pieces.
    double attackRating(Piece* piece, int attacksOnly, Board::KingSafety& safety);

    Board& _board;
    int _position;
};
