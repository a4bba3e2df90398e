#pragma once

#include <optional>
#include <string>

// Piece type names and their one-letter forms (the letter is what move commands carry).
class PieceType
{
public:
    static inline const std::string KING = "King";
    static inline const std::string QUEEN = "Queen";
    static inline const std::string ROOK = "Rook";
    static inline const std::string KNIGHT = "Knight";
    static inline const std::string BISHOP = "Bishop";
    static inline const std::string PAWN = "Pawn";

    static inline const std::string KING_SHORT = "K";
    static inline const std::string QUEEN_SHORT = "Q";
    static inline const std::string ROOK_SHORT = "R";
    static inline const std::string KNIGHT_SHORT = "N";
    static inline const std::string BISHOP_SHORT = "B";
    static inline const std::string PAWN_SHORT = "P";

    // The long name of a letter; none for any other text.
    static std::optional<std::string> shortToLong(const std::string& letter);
};
