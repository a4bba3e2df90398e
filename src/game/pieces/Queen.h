#pragma once

#include "game/Piece.h"

class Queen : public Piece
{
public:
    Queen();
    void appendMoves(Moves& out) const override;
};
