/*
 * Decides whether a king may castle to one side by walking the links from its field to the corner,
 * then testing what it found in a fixed order, where the first failed test gives the refusal. Once
 * the king itself has passed, the path is recorded before the remaining tests, so a refused
 * castling still carries the fields that exist. of() keeps that path; target() passes no out and
 * takes only the landing field.
 */
#include "game/dataStructures/Castling.h"

#include "data/PieceType.h"
#include "data/StartingPositions.h"
#include "game/Piece.h"
#include "game/dataStructures/BoardGraph.h"

BoardGraphNode* Castling::kingStartField(const BoardGraph& graph, int seat)
{
    // The king's entry of the start layout, looked up once.
    static const PiecesPosition* const king = [] {
        for (const PiecesPosition& p : StartingPositions::positions())
            if (p.type == PieceType::KING)
                return &p;
        return static_cast<const PiecesPosition*>(nullptr);
    }();
    if (!king || seat < 0 || seat > 2)
        return nullptr;
    // The seats share the row and column of the layout's king and lie two sixths apart: seat 2
    // adds 4 to k, while seat 3 would add 6 and pass the last sixth.
    return graph.node(king->k + 2 * seat, king->i, king->j);
}

Castling Castling::of(const Piece* king, bool rightSide, Attacks attacks)
{
    Castling c;
    c.rightSide = rightSide;
    c.refusal = judge(king, rightSide, attacks, &c, c.kingTo);
    return c;
}

Castling::Refusal Castling::judge(const Piece* king, bool rightSide, Attacks attacks, Castling* out, BoardGraphNode*& kingTo)
{
    BoardGraphNode* field = king ? king->node() : nullptr;
    if (out)
        out->kingFrom = field;
    if (!king || king->kind() != Piece::Kind::King || !field || king->owner() < 0 || king->owner() > 2)
        return Refusal::NoKing;

    BoardGraphNode* a = field->direction(rightSide ? 0 : 4);
    // The left path changes direction after A: for White, E1 to D1 leads from sixth 0 into sixth
    // 1, and C1, B1 and A1 then follow along direction 2.
    const int onward = rightSide ? 0 : 2;
    BoardGraphNode* b = a ? a->direction(onward) : nullptr;
    BoardGraphNode* beside = (!rightSide && b) ? b->direction(onward) : nullptr;
    BoardGraphNode* corner = rightSide ? (b ? b->direction(onward) : nullptr)
                                       : (beside ? beside->direction(onward) : nullptr);
    kingTo = b;
    // Missing fields are skipped, so emptyCount and safeCount tell how many entries are filled: 3
    // and 3 for a full left path, 2 and 2 for a right one.
    if (out) {
        out->cornerFrom = corner;
        out->cornerTo = a;
        for (BoardGraphNode* f : {a, b, beside})
            if (f)
                out->empty[static_cast<std::size_t>(out->emptyCount++)] = f;
        for (BoardGraphNode* f : {field, a, rightSide ? nullptr : b})
            if (f)
                out->safe[static_cast<std::size_t>(out->safeCount++)] = f;
    }

    if (king->moved() != 0)
        return Refusal::KingHasMoved;
    // A null start field is refused here too, since field is known not to be null.
    if (field != kingStartField(*field->boardGraph(), king->owner()))
        return Refusal::NotOnStartField;
    if (!a || !b || !corner || (!rightSide && !beside))
        return Refusal::NoPath;
    if (!corner->piece())
        return Refusal::NoCornerPiece;
    if (corner->piece()->moved() != 0)
        return Refusal::CornerPieceHasMoved;
    if (a->piece() || b->piece() || (beside && beside->piece()))
        return Refusal::PathBlocked;
    // With NotTested, None says nothing about attacks.
    if (attacks == Attacks::NotTested)
        return Refusal::None;
    if (field->isAttacked(king->owner()))
        return Refusal::KingAttacked;
    if (a->isAttacked(king->owner()) || (!rightSide && b->isAttacked(king->owner())))
        return Refusal::PathAttacked;
    return Refusal::None;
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
