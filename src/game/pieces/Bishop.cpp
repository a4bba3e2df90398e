/*
 * Lists, counts and takes along the four odd link directions, using the line helpers of Piece and
 * the field's own counter.
 */
#include "game/pieces/Bishop.h"

#include "data/PieceType.h"
#include "game/dataStructures/BoardGraphNode.h"

Bishop::Bishop() : Piece(Kind::Bishop, PieceType::BISHOP, PieceType::BISHOP_SHORT, 3) {}

void Bishop::appendMoves(Moves& out) const
{
    for (int d : {5, 1, 3, 7})
        appendLine(out, d);
}

std::size_t Bishop::countTargets() const
{
    // 0xAA sets bits 1, 3, 5 and 7, matching the directions appendMoves() walks.
    return node() ? static_cast<std::size_t>(node()->countMovesOnLines(0xAAu, owner())) : 0;
}

void Bishop::appendTakes(NodeList& out) const
{
    for (int d : {5, 1, 3, 7})
        appendLineTakes(out, d);
}
