#pragma once

#include "game/dataStructures/BoardGraphNode.h"

#include <array>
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

    int rotationShift() const { return _rotationShift; }

    // The display container the drawn sixths go into (opaque here). Returns true when the value
    // changed, so the view layer knows to pair the fields with a new set of sixths.
    void* preview() const { return _preview; }
    bool setPreview(void* preview);

private:
    void link(BoardGraphNode& n);

    void* _preview;
    std::array<std::unique_ptr<BoardGraphNode>, 96> _nodes;
    int _rotationShift = 0;
    bool _built = false;
};
