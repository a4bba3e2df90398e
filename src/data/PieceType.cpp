/*
 * Compares the text with each short form in turn; case matters, so "N" gives "Knight" while "n"
 * gives none.
 */
#include "data/PieceType.h"

std::optional<std::string> PieceType::shortToLong(const std::string& letter)
{
    if (letter == KING_SHORT)
        return KING;
    if (letter == QUEEN_SHORT)
        return QUEEN;
    if (letter == ROOK_SHORT)
        return ROOK;
    if (letter == KNIGHT_SHORT)
        return KNIGHT;
    if (letter == BISHOP_SHORT)
        return BISHOP;
    if (letter == PAWN_SHORT)
        return PAWN;
    return std::nullopt;
}
