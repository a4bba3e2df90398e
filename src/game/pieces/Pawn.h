#pragma once

#include "game/Piece.h"

class Pawn final : public Piece
{
public:
    Pawn();
    void appendMoves(Moves& out) const override;
    std::size_t countTargets() const override;
    void appendTakes(NodeList& out) const override;

    // The index of the link that is the pawn's forward step.
    int movementDirection() const { return _movementDirection; }
    void setMovementDirection(int direction) { _movementDirection = direction; }
    // True on a field from which every target lies on an opponent's back rank.
    bool onProducePosition() const;

    // The forward direction in a sixth, by the sixth's number relative to the owner's half.
    static int directionForRelativeSixth(int relativeSixth);

protected:
    void afterMove(BoardGraphNode* from, int increment) override;

private:
    int _movementDirection = 6;
};
