/*
 * Leaves the jumps to the knight's field, which lists, counts and takes them; without a field
 * nothing is added and the count is 0.
 */
#include "game/pieces/Knight.h"

#include "data/PieceType.h"
#include "game/dataStructures/BoardGraphNode.h"

Knight::Knight() : Piece(Kind::Knight, PieceType::KNIGHT, PieceType::KNIGHT_SHORT, 3) {}

void Knight::appendMoves(Moves& out) const
{
    if (node())
        node()->appendMovesHorse(out, owner());
}

std::size_t Knight::countTargets() const
{
    return node() ? static_cast<std::size_t>(node()->countMovesHorse(owner())) : 0;
}

void Knight::appendTakes(NodeList& out) const
{
    if (node())
        node()->appendTakesHorse(out, owner());
}
