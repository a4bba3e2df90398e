#include "game/pieces/Queen.h"

#include "data/PieceType.h"

Queen::Queen() : Piece(Kind::Queen, PieceType::QUEEN, PieceType::QUEEN_SHORT, 9) {}

void Queen::appendMoves(Moves& out) const
{
    for (int d : {0, 1, 2, 3, 4, 5, 6, 7}) appendLine(out, d);
}

std::size_t Queen::countTargets() const
{
    std::size_t count = 0;
    for (int d : {0, 1, 2, 3, 4, 5, 6, 7}) count += countLine(d);
    return count;
}

void Queen::appendTakes(NodeList& out) const
{
    for (int d : {0, 1, 2, 3, 4, 5, 6, 7}) appendLineTakes(out, d);
}
