#include "game/pieces/Bishop.h"

#include "data/PieceType.h"

Bishop::Bishop() : Piece(Kind::Bishop, PieceType::BISHOP, PieceType::BISHOP_SHORT, 3) {}

void Bishop::appendMoves(Moves& out) const
{
    for (int d : {5, 1, 3, 7}) appendLine(out, d);
}
