#pragma once

#include "game/Piece.h"

class Bishop : public Piece
{
public:
    Bishop();
    void appendMoves(Moves& out) const override;
};
