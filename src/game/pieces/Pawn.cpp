/*
 * Works out a pawn's steps and takes from its forward direction, which afterMove() renews from the
 * sixth it stands in. appendMoves() sorts fields into available, take and unavailable, while
 * countTargets() and appendTakes() follow the same rules without building the full lists. A change
 * to one of the three therefore has to be made in the others too.
 */
#include "game/pieces/Pawn.h"

#include "data/PieceType.h"
#include "game/dataStructures/BoardGraphNode.h"

Pawn::Pawn() : Piece(Kind::Pawn, PieceType::PAWN, PieceType::PAWN_SHORT, 1) {}

int Pawn::directionForRelativeSixth(int relativeSixth)
{
    static constexpr int TABLE[6] = {6, 4, 2, 0, 2, 0};
    // The remainder of a negative number is negative in C++, so 6 is added and the remainder taken
    // again: -1 becomes index 5 and gives direction 0.
    return TABLE[((relativeSixth % 6) + 6) % 6];
}

bool Pawn::onProducePosition() const
{
    if (!node())
        return false;
    const Coordinates& c = node()->coordinates();
    // Only directions 0 and 2 can answer true; a pawn heading 4 or 6 is still on its way.
    return (_movementDirection == 0 && c.i == 1) || (_movementDirection == 2 && c.j == 2);
}

void Pawn::appendMoves(Moves& out) const
{
    BoardGraphNode* field = node();
    if (!field)
        return;
    const int d = _movementDirection;

    BoardGraphNode* forward = field->direction(d);
    if (forward) {
        if (forward->piece())
            out.unavailable.push_back(forward);
        else
            out.available.push_back(forward);
    }
    // The double step needs an unmoved pawn and an empty first field; a piece on the first field
    // hides the second altogether.
    if (moved() == 0 && forward && !forward->piece()) {
        BoardGraphNode* second = forward->direction(d);
        if (second) {
            if (second->piece())
                out.unavailable.push_back(second);
            else
                out.available.push_back(second);
        }
    }
    // The two diagonals next to forward; adding 7 modulo 8 is one step back, so direction 0 gives
    // 1 and 7. An empty diagonal is not listed, since pawns only capture there.
    for (int side : {(d + 1) % 8, (d + 7) % 8}) {
        BoardGraphNode* target = field->direction(side);
        if (target && target->piece()) {
            if (target->piece()->owner() != owner())
                out.take.push_back(target);
            else
                out.unavailable.push_back(target);
        }
    }
    // A centre field has two further links, 8 and 9. For a pawn heading 4 or 6, link 8 is a second
    // way forward, open only when empty, and link 9 is a further capture.
    if (field->isCenter() && (d == 4 || d == 6)) {
        BoardGraphNode* opposite = field->direction(8);
        if (opposite) {
            if (opposite->piece())
                out.unavailable.push_back(opposite);
            else
                out.available.push_back(opposite);
        }
        BoardGraphNode* beside = field->direction(9);
        if (beside && beside->piece() && beside->piece()->owner() != owner())
            out.take.push_back(beside);
    }
}

// Must equal the available and take entries of appendMoves() together; unavailable fields are not
// counted.
std::size_t Pawn::countTargets() const
{
    const BoardGraphNode* field = node();
    if (!field)
        return 0;
    const int d = _movementDirection;
    const int own = owner();
    std::size_t count = 0;
    if (field->hasLink(d) && !field->pieceToward(d)) {
        ++count;
        if (moved() == 0) {
            // Not null here, because hasLink(d) was tested above.
            const BoardGraphNode* forward = field->direction(d);
            if (forward->hasLink(d) && !forward->pieceToward(d))
                ++count;
        }
    }
    const Piece* left = field->pieceToward((d + 1) % 8);
    if (left && left->owner() != own)
        ++count;
    const Piece* right = field->pieceToward((d + 7) % 8);
    if (right && right->owner() != own)
        ++count;
    if ((d == 4 || d == 6) && field->isCenter()) {
        if (field->hasLink(8) && !field->pieceToward(8))
            ++count;
        const Piece* beside = field->pieceToward(9);
        if (beside && beside->owner() != own)
            ++count;
    }
    return count;
}

void Pawn::appendTakes(NodeList& out) const
{
    BoardGraphNode* field = node();
    if (!field)
        return;
    const int d = _movementDirection;
    for (int side : {(d + 1) % 8, (d + 7) % 8}) {
        BoardGraphNode* target = field->direction(side);
        if (target && target->piece() && target->piece()->owner() != owner())
            out.push_back(target);
    }
    if (field->isCenter() && (d == 4 || d == 6)) {
        BoardGraphNode* beside = field->direction(9);
        if (beside && beside->piece() && beside->piece()->owner() != owner())
            out.push_back(beside);
    }
}

void Pawn::afterMove(BoardGraphNode*, int)
{
    // The value depends on the move count alone, so undoing a move restores it: 1.1 after three
    // moves, 1.2 after four, 1.4 after five, and 1 for any other count.
    switch (moved()) {
    case 3: _value = 1.1; break;
    case 4: _value = 1.2; break;
    case 5: _value = 1.4; break;
    default: _value = 1; break;
    }
    // For owner 2 in sixth 1 this is 6 + 1 - 4 = 3, so direction 0. Without a field the last
    // direction is kept.
    if (node())
        _movementDirection = directionForRelativeSixth(6 + node()->coordinates().k - 2 * owner());
}
