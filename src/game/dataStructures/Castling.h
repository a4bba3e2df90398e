#pragma once

#include "game/Piece.h"
#include "game/dataStructures/BoardGraphNode.h"

#include <array>

class BoardGraph;

// The one castling rule: the path of a castling of a king on one side and whether it may be
// made, with the reason when it may not. The king's move list, the board that carries a
// castling out, and the checks of castlings relayed by the server all ask here.
//
// Right side, along direction 0 from the king's field: the king passes A and lands on B, the
// corner piece stands on the field after B and goes to A. Left side, direction 4 and then 2:
// the king passes A and lands on B, the field C after B must also be empty, the corner piece
// stands on the field after C and goes to A. For White: E1 over F1 to G1 with H1 to F1, and E1
// over D1 to C1 (B1 empty) with A1 to D1.
//
// The castling may be made when the king stands unmoved on its seat's start field, every link
// of the path exists, a piece that has made no move stands on the corner (its kind and seat
// are not looked at) and the fields the king passes and lands on (and C) are empty. As a move
// of the king's own seat it also needs the king's field and A unattacked, and on the left side
// B as well; the right side's landing field is not part of that test (the check filter judges
// it like any other target).
struct Castling
{
    enum class Refusal {
        None,
        NoKing, // no king, or a king off the board or of no seat
        KingHasMoved,
        NotOnStartField,
        NoPath, // a link of the path is missing
        NoCornerPiece,
        CornerPieceHasMoved,
        PathBlocked,
        KingAttacked,
        PathAttacked, // a field the king passes (or, on the left side, lands on)
    };
    // Whether the fields are tested for attacks (a move of the king's own seat) or not (a
    // castling that is only carried out, as one the server relays).
    enum class Attacks { Tested, NotTested };

    bool rightSide = true;
    BoardGraphNode* kingFrom = nullptr;
    BoardGraphNode* kingTo = nullptr;
    BoardGraphNode* cornerFrom = nullptr;
    BoardGraphNode* cornerTo = nullptr;
    // The fields that must be empty, in path order.
    std::array<BoardGraphNode*, 3> empty{};
    int emptyCount = 0;
    // The fields that must not be attacked: the king's own, A and, on the left side, B.
    std::array<BoardGraphNode*, 3> safe{};
    int safeCount = 0;
    Refusal refusal = Refusal::None;

    bool allowed() const { return refusal == Refusal::None; }

    // The castling of king on that side as things stand; the path is filled as far as it
    // exists, also when the castling is refused.
    static Castling of(const Piece* king, bool rightSide, Attacks attacks);
    // The king's landing field when that castling is allowed, else none: the same rule without
    // filling in the path (the king's move list asks this for every unmoved king, so a taken
    // field next to the king or the one after it answers at once).
    static BoardGraphNode* target(const Piece* king, bool rightSide, Attacks attacks)
    {
        const BoardGraphNode* field = king ? king->node() : nullptr;
        const BoardGraphNode* a = field ? field->direction(rightSide ? 0 : 4) : nullptr;
        if (!a || a->piece())
            return nullptr;
        const BoardGraphNode* b = a->direction(rightSide ? 0 : 2);
        if (!b || b->piece())
            return nullptr;
        BoardGraphNode* kingTo = nullptr;
        return judge(king, rightSide, attacks, nullptr, kingTo) == Refusal::None ? kingTo : nullptr;
    }
    // The start field of the king of a seat (0 to 2); none for any other seat.
    static BoardGraphNode* kingStartField(const BoardGraph& graph, int seat);
    // "the king has moved", "the path is blocked", ...; "" for None.
    static const char* reason(Refusal refusal);

private:
    // The rule itself: the refusal, and the landing field; the path goes to out when given.
    static Refusal judge(const Piece* king, bool rightSide, Attacks attacks, Castling* out, BoardGraphNode*& kingTo);
};
