#pragma once

#include "data/PiecesPosition.h"

#include <array>

// The sixteen start fields of one seat, in set-up order: eight pawns, then the back rank.
class StartingPositions
{
public:
    static const std::array<PiecesPosition, 16>& positions();
};
