/*
 * Piece that slides along the odd link directions, with value 3.
 */
#pragma once

#include "game/Piece.h"

class Bishop final : public Piece
{
public:
    Bishop();
    void appendMoves(Moves& out) const override;
    std::size_t countTargets() const override;
    void appendTakes(NodeList& out) const override;
};
