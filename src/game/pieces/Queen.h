/*
 * Piece that slides along all eight link directions, with value 9.
 */
#pragma once

#include "game/Piece.h"

class Queen final : public Piece
{
public:
    Queen();
    void appendMoves(Moves& out) const override;
    std::size_t countTargets() const override;
    void appendTakes(NodeList& out) const override;
};
