/*
 * Piece whose targets are its field's horse jumps, with value 3.
 */
#pragma once

#include "game/Piece.h"

class Knight final : public Piece
{
public:
    Knight();
    void appendMoves(Moves& out) const override;
    std::size_t countTargets() const override;
    void appendTakes(NodeList& out) const override;
};
