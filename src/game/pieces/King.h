#pragma once

#include "game/Piece.h"

#include <vector>

class King final : public Piece
{
public:
    static constexpr double VALUE_UNMOVED = 16;
    static constexpr double VALUE_AFTER_STEP = 15;
    static constexpr double VALUE_AFTER_CASTLING = 16.5;

    King();
    // The king's steps, then up to two castling targets (right side first) in available.
    void appendMoves(Moves& out) const override;
    // Castling targets are never takes: the steps' takes alone.
    void appendTakes(NodeList& out) const override;
    // True when the king has no field or its field is attacked by another seat.
    bool isAtChess() const;

protected:
    void afterMove(BoardGraphNode* from, int increment) override;

private:
    // One entry per net move made: whether that move was a castling (its target not a neighbour
    // of the field it left). Undo pops, so the value follows the move now last.
    std::vector<bool> _castlings;
};
