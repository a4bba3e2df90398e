/*
 * Collects the king's targets and keeps its value in step with its move history. The field
 * supplies steps and takes; castling is looked into only while the king is unmoved.
 */
#include "game/pieces/King.h"

#include "data/PieceType.h"
#include "game/dataStructures/BoardGraphNode.h"
#include "game/dataStructures/Castling.h"

King::King() : Piece(Kind::King, PieceType::KING, PieceType::KING_SHORT, VALUE_UNMOVED) {}

bool King::isAtChess() const
{
    return !node() || node()->isAttacked(owner());
}

void King::appendMoves(Moves& out) const
{
    BoardGraphNode* field = node();
    if (!field)
        return;
    field->appendMovesKing(out, owner());
    if (moved() != 0)
        return;
    // The castling targets, right side first.
    for (bool right : {true, false})
        if (BoardGraphNode* target = Castling::target(this, right, Castling::Attacks::Tested))
            out.available.push_back(target);
}

void King::appendTakes(NodeList& out) const
{
    if (node())
        node()->appendTakesKing(out, owner());
}

void King::afterMove(BoardGraphNode* from, int increment)
{
    // A step lands on a field linked to the one left, so an unlinked target is recorded as
    // castling. A missing field, or the same one twice, is recorded as an ordinary move.
    for (int n = 0; n < increment; ++n)
        _castlings.push_back(from && node() && from != node() && !from->isLinkedTo(node()));
    // An increment of -2 pops two entries, stopping early if the record runs out.
    for (int n = 0; n > increment && !_castlings.empty(); --n)
        _castlings.pop_back();
    if (moved() == 0)
        _value = VALUE_UNMOVED;
    else if (!_castlings.empty() && _castlings.back())
        _value = VALUE_AFTER_CASTLING;
    else
        _value = VALUE_AFTER_STEP;
}
