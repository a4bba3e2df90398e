#include "game/pieces/Bishop.h"

#include "data/PieceType.h"

Bishop::Bishop() : Piece(Kind::Bishop, PieceType::BISHOP, PieceType::BISHOP_SHORT, 3) {}

void Bishop::appendMoves(Moves& out) const
{
    for (int d : {5, 1, 3, 7}) appendLine(out, d);
}

std::size_t Bishop::countTargets() const
{
    std::size_t count = 0;
    for (int d : {5, 1, 3, 7}) count += countLine(d);
    return count;
}

void Bishop::appendTakes(NodeList& out) const
{
    for (int d : {5, 1, 3, 7}) appendLineTakes(out, d);
}
