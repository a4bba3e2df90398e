#pragma once

#include "net/commands/data/PieceMoveCommandData.h"

// A pawn's move onto its promotion field together with the piece it becomes.
class PieceProduceCommandData : public PieceMoveCommandData
{
public:
    QString producedPieceTypeSort; // letter of the piece the pawn becomes
};
