/*
 * Lists, counts and takes along all eight line directions, joining those of rook and bishop.
 */
#include "game/pieces/Queen.h"

#include "data/PieceType.h"
#include "game/dataStructures/BoardGraphNode.h"

Queen::Queen() : Piece(Kind::Queen, PieceType::QUEEN, PieceType::QUEEN_SHORT, 9) {}

void Queen::appendMoves(Moves& out) const
{
    for (int d : {0, 1, 2, 3, 4, 5, 6, 7})
        appendLine(out, d);
}

std::size_t Queen::countTargets() const
{
    // 0xFF sets bits 0 to 7, one for each direction walked in appendMoves().
    return node() ? static_cast<std::size_t>(node()->countMovesOnLines(0xFFu, owner())) : 0;
}

void Queen::appendTakes(NodeList& out) const
{
    for (int d : {0, 1, 2, 3, 4, 5, 6, 7})
        appendLineTakes(out, d);
}
