/*
 * Piece that slides along the even link directions and is worth slightly more, 5.3 against 5,
 * until it first moves.
 */
#pragma once

#include "game/Piece.h"

class Rook final : public Piece
{
public:
    static constexpr double VALUE_UNMOVED = 5.3;
    static constexpr double VALUE_MOVED = 5;

    Rook();
    void appendMoves(Moves& out) const override;
    std::size_t countTargets() const override;
    void appendTakes(NodeList& out) const override;

protected:
    void afterMove(BoardGraphNode* from, int increment) override;
};
