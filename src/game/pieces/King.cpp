#include "game/pieces/King.h"

#include "data/PieceType.h"
#include "game/dataStructures/BoardGraphNode.h"

King::King() : Piece(Kind::King, PieceType::KING, PieceType::KING_SHORT, VALUE_UNMOVED) {}

bool King::isAtChess() const
{
    return !node() || node()->isAttacked(owner());
}

void King::appendMoves(Moves& out) const
{
    BoardGraphNode* field = node();
    if (!field) return;
    field->appendMovesKing(out, owner());
    if (moved() != 0) return;

    // Right side, along direction 0: two empty fields, then an unmoved piece.
    BoardGraphNode* a = field->direction(0);
    BoardGraphNode* b = a ? a->direction(0) : nullptr;
    BoardGraphNode* r = b ? b->direction(0) : nullptr;
    if (a && b && r && !a->piece() && !b->piece() && r->piece() && r->piece()->moved() == 0
        && !field->isAttacked(owner()) && !a->isAttacked(owner())) {
        out.available.push_back(b);
    }

    // Left side, direction 4 then direction 2: three empty fields, then an unmoved piece.
    a = field->direction(4);
    b = a ? a->direction(2) : nullptr;
    BoardGraphNode* c = b ? b->direction(2) : nullptr;
    r = c ? c->direction(2) : nullptr;
    if (a && b && c && r && !a->piece() && !b->piece() && !c->piece() && r->piece() && r->piece()->moved() == 0
        && !field->isAttacked(owner()) && !a->isAttacked(owner()) && !b->isAttacked(owner())) {
        out.available.push_back(b);
    }
}

void King::appendTakes(NodeList& out) const
{
    if (node()) node()->appendTakesKing(out, owner());
}

void King::afterMove(BoardGraphNode* from, int increment)
{
    for (int n = 0; n < increment; ++n) _castlings.push_back(from && node() && from != node() && !from->isLinkedTo(node()));
    for (int n = 0; n > increment && !_castlings.empty(); --n) _castlings.pop_back();
    if (moved() == 0) _value = VALUE_UNMOVED;
    else if (!_castlings.empty() && _castlings.back()) _value = VALUE_AFTER_CASTLING;
    else _value = VALUE_AFTER_STEP;
}
