#include "game/dataStructures/Castling.h"

#include "data/PieceType.h"
#include "data/StartingPositions.h"
#include "game/Piece.h"
#include "game/dataStructures/BoardGraph.h"

BoardGraphNode* Castling::kingStartField(const BoardGraph& graph, int seat)
{
    if (seat < 0 || seat > 2) return nullptr;
    for (const PiecesPosition& p : StartingPositions::positions())
        if (p.type == PieceType::KING) return graph.node(p.k + 2 * seat, p.i, p.j);
    return nullptr;
}

Castling Castling::of(const Piece* king, bool rightSide, Attacks attacks)
{
    Castling c;
    c.rightSide = rightSide;
    BoardGraphNode* field = king ? king->node() : nullptr;
    c.kingFrom = field;
    if (!king || king->kind() != Piece::Kind::King || !field || king->owner() < 0 || king->owner() > 2) {
        c.refusal = Refusal::NoKing;
        return c;
    }

    BoardGraphNode* a = field->direction(rightSide ? 0 : 4);
    const int onward = rightSide ? 0 : 2;
    BoardGraphNode* b = a ? a->direction(onward) : nullptr;
    BoardGraphNode* beside = (!rightSide && b) ? b->direction(onward) : nullptr;
    BoardGraphNode* corner = rightSide ? (b ? b->direction(onward) : nullptr) : (beside ? beside->direction(onward) : nullptr);
    c.kingTo = b;
    c.cornerFrom = corner;
    c.cornerTo = a;
    for (BoardGraphNode* f : {a, b, beside})
        if (f) c.empty[static_cast<std::size_t>(c.emptyCount++)] = f;
    for (BoardGraphNode* f : {field, a, rightSide ? nullptr : b})
        if (f) c.safe[static_cast<std::size_t>(c.safeCount++)] = f;

    if (king->moved() != 0) c.refusal = Refusal::KingHasMoved;
    else if (field != kingStartField(*field->boardGraph(), king->owner())) c.refusal = Refusal::NotOnStartField;
    else if (!a || !b || !corner || (!rightSide && !beside)) c.refusal = Refusal::NoPath;
    else if (!corner->piece()) c.refusal = Refusal::NoCornerPiece;
    else if (corner->piece()->moved() != 0) c.refusal = Refusal::CornerPieceHasMoved;
    if (!c.allowed()) return c;
    for (int n = 0; n < c.emptyCount; ++n) {
        if (c.empty[static_cast<std::size_t>(n)]->piece()) {
            c.refusal = Refusal::PathBlocked;
            return c;
        }
    }
    if (attacks == Attacks::NotTested) return c;
    for (int n = 0; n < c.safeCount; ++n) {
        if (c.safe[static_cast<std::size_t>(n)]->isAttacked(king->owner())) {
            c.refusal = n == 0 ? Refusal::KingAttacked : Refusal::PathAttacked;
            return c;
        }
    }
    return c;
}

const char* Castling::reason(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None: return "";
    case Refusal::NoKing: return "there is no king on the board";
    case Refusal::KingHasMoved: return "the king has moved";
    case Refusal::NotOnStartField: return "the king is not on its start field";
    case Refusal::NoPath: return "the board has no such path";
    case Refusal::NoCornerPiece: return "there is no corner piece";
    case Refusal::CornerPieceHasMoved: return "the corner piece has moved";
    case Refusal::PathBlocked: return "the path is blocked";
    case Refusal::KingAttacked: return "the king is attacked";
    case Refusal::PathAttacked: return "a field of the king's path is attacked";
    }
    return "";
}
