/*
 * Lists, counts and takes along the four even link directions, and lowers the rook's value once it
 * has moved.
 */
#include "game/pieces/Rook.h"

#include "data/PieceType.h"
#include "game/dataStructures/BoardGraphNode.h"

Rook::Rook() : Piece(Kind::Rook, PieceType::ROOK, PieceType::ROOK_SHORT, VALUE_UNMOVED) {}

void Rook::appendMoves(Moves& out) const
{
    for (int d : {0, 2, 4, 6})
        appendLine(out, d);
}

void Rook::afterMove(BoardGraphNode*, int)
{
    // Undoing back to no moves restores the higher value.
    _value = moved() == 0 ? VALUE_UNMOVED : VALUE_MOVED;
}

std::size_t Rook::countTargets() const
{
    // 0x55 sets bits 0, 2, 4 and 6.
    return node() ? static_cast<std::size_t>(node()->countMovesOnLines(0x55u, owner())) : 0;
}

void Rook::appendTakes(NodeList& out) const
{
    for (int d : {0, 2, 4, 6})
        appendLineTakes(out, d);
}
