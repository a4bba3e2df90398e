/*
 * Serves one fixed table of sixteen entries, which all callers share by reference.
 */
#include "data/StartingPositions.h"

#include "data/PieceType.h"

const std::array<PiecesPosition, 16>& StartingPositions::positions()
{
    // Built on the first call and kept until program exit, so callers may hold the reference. A
    // seventeenth row would not compile unless the array size grows too.
    static const std::array<PiecesPosition, 16> table = {{
        {0, 0, 2, PieceType::PAWN},
        {0, 1, 2, PieceType::PAWN},
        {0, 2, 2, PieceType::PAWN},
        {0, 3, 2, PieceType::PAWN},
        {1, 1, 0, PieceType::PAWN},
        {1, 1, 1, PieceType::PAWN},
        {1, 1, 2, PieceType::PAWN},
        {1, 1, 3, PieceType::PAWN},
        {0, 0, 3, PieceType::ROOK},
        {0, 1, 3, PieceType::KNIGHT},
        {0, 2, 3, PieceType::BISHOP},
        {0, 3, 3, PieceType::KING},
        {1, 0, 0, PieceType::QUEEN},
        {1, 0, 1, PieceType::BISHOP},
        {1, 0, 2, PieceType::KNIGHT},
        {1, 0, 3, PieceType::ROOK},
    }};
    return table;
}
