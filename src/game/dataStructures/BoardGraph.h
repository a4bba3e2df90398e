#pragma once

#include "game/Piece.h"
#include "game/dataStructures/BoardGraphNode.h"

#include <array>
#include <bitset>
#include <memory>

// The 96 linked fields of one board. The graph owns its fields; they live as long as it does.
class BoardGraph
{
public:
    explicit BoardGraph(void* preview = nullptr);
    BoardGraph(const BoardGraph&) = delete;
    BoardGraph& operator=(const BoardGraph&) = delete;

    // Creates and links the fields (once); remembers the view rotation shift.
    void buildBoard(int rotationShift);

    // The field at (k, i, j); none unless 0 <= k <= 5 and 0 <= i, j <= 3 (or before building).
    BoardGraphNode* node(int k, int i, int j) const;
    BoardGraphNode* node(const Coordinates& c) const { return node(c.k, c.i, c.j); }
    // The field by its index k * 16 + i * 4 + j.
    BoardGraphNode* nodeAt(int index) const
    {
        return (index >= 0 && index < 96) ? _nodes[static_cast<std::size_t>(index)].get() : nullptr;
    }
    bool isBuilt() const { return _built; }
    // The fields of the rooks and queens (straight), or of the bishops and queens (diagonal),
    // of every seat other than owner.
    std::bitset<96> enemySliders(int owner, bool diagonal) const
    {
        return enemies(owner, Piece::Kind::Queen) | enemies(owner, diagonal ? Piece::Kind::Bishop : Piece::Kind::Rook);
    }
    // The fields of the pieces of one kind of every seat.
    std::bitset<96> all(Piece::Kind kind) const
    {
        const auto& bySeat = _byKind[static_cast<std::size_t>(kind)];
        return bySeat[0] | bySeat[1] | bySeat[2];
    }
    // The fields of the pieces of one kind of every seat other than owner.
    std::bitset<96> enemies(int owner, Piece::Kind kind) const
    {
        const auto& bySeat = _byKind[static_cast<std::size_t>(kind)];
        std::bitset<96> all = bySeat[0] | bySeat[1] | bySeat[2];
        if (owner >= 0 && owner < 3)
            all &= ~bySeat[static_cast<std::size_t>(owner)];
        return all;
    }

    int rotationShift() const { return _rotationShift; }

    // The display container the drawn sixths go into (opaque here). Returns true when the value
    // changed, so the view layer knows to pair the fields with a new set of sixths.
    void* preview() const { return _preview; }
    bool setPreview(void* preview);

private:
    void link(BoardGraphNode& n);

    friend class BoardGraphNode;

    void* _preview;
    std::array<std::unique_ptr<BoardGraphNode>, 96> _nodes;
    // Kept by the fields (BoardGraphNode::setPiece) as pieces come and go: the piece on each
    // field by index, and by kind and seat (0 to 2) the fields of the pieces on the board.
    std::array<Piece*, 96> _squares{};
    std::array<std::array<std::bitset<96>, 3>, 6> _byKind{};
    // The fields by index (the same as _nodes).
    std::array<BoardGraphNode*, 96> _fields{};
    int _rotationShift = 0;
    bool _built = false;
};
