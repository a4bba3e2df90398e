#pragma once

#include "AI/PieceNodePair.h"

// One candidate move of the computer: the piece, its target field and the move's rating.
struct AIMove : PieceNodePair
{
    double rating = 0;

    AIMove() = default;
    AIMove(Piece* piece_, BoardGraphNode* node_, double rating_) : PieceNodePair(piece_, node_), rating(rating_) {}
};
