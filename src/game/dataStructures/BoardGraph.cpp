/*
 * Builds a board of six 16-field sections and wires each field to its neighbours by direction
 * number. Construction leaves the node slots unfilled, so buildBoard has to run before node can
 * return a field. It creates all nodes first, then links them, then derives return indices from
 * the finished links.
 */
#include "game/dataStructures/BoardGraph.h"

#include "game/dataStructures/BoardGraphNodeCenter.h"

BoardGraph::BoardGraph(void* preview) : _preview(preview) {}

BoardGraphNode* BoardGraph::node(int k, int i, int j) const
{
    if (k < 0 || k > 5 || i < 0 || i > 3 || j < 0 || j > 3)
        return nullptr;
    // Section, row and column pack into one slot: (2, 3, 1) gives 32 + 12 + 1 = 45.
    return _nodes[static_cast<std::size_t>(k * 16 + i * 4 + j)].get();
}

// Returns true only when the pointer changed.
bool BoardGraph::setPreview(void* preview)
{
    if (preview == _preview)
        return false;
    _preview = preview;
    return true;
}

void BoardGraph::buildBoard(int rotationShift)
{
    // A repeated call still updates the shift but keeps the existing nodes, so pointers to them
    // stay valid.
    _rotationShift = rotationShift;
    if (_built)
        return;
    for (int k = 0; k < 6; ++k) {
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                auto& slot = _nodes[static_cast<std::size_t>(k * 16 + i * 4 + j)];
                if (i == 3 && j == 0)
                    slot = std::make_unique<BoardGraphNodeCenter>(Coordinates(k, i, j), this);
                else
                    slot = std::make_unique<BoardGraphNode>(Coordinates(k, i, j), this);
            }
        }
    }
    for (std::size_t n = 0; n < _nodes.size(); ++n)
        _fields[n] = _nodes[n].get();
    for (auto& n : _nodes)
        link(*n);
    // Needs a separate pass, because a neighbour's links must be set before it can be searched for
    // the way back.
    for (auto& n : _nodes) {
        for (int d = 0; d < n->_numLinks; ++d) {
            BoardGraphNode* other = n->_directions[static_cast<std::size_t>(d)];
            n->_returnIndex[static_cast<std::size_t>(d)] = other ? other->linkIndexOf(n.get()) : -1;
            n->_linkAt[static_cast<std::size_t>(d)] = static_cast<std::int8_t>(other ? other->index() : -1);
        }
    }
    _built = true;
    // The graph is still empty here, so every line runs its full length.
    for (auto& n : _nodes)
        n->recordScans();
}

void BoardGraph::link(BoardGraphNode& n)
{
    const int k = n.coordinates().k;
    const int i = n.coordinates().i;
    const int j = n.coordinates().j;
    // Only the section wraps around; k + 5 therefore means the previous section.
    auto at = [this](int kk, int ii, int jj) { return node((kk % 6 + 6) % 6, ii, jj); };
    auto& dir = n._directions;

    dir[0] = i == 0 ? nullptr : at(k, i - 1, j);
    dir[1] = (i == 0 || j == 3) ? nullptr : at(k, i - 1, j + 1);
    dir[2] = j == 3 ? nullptr : at(k, i, j + 1);
    dir[3] = j == 3 ? nullptr : (i == 3 ? at(k + 1, 2 - j, 0) : at(k, i + 1, j + 1));
    // Row 3 borders column 0 of the next section: (0, 3, 1) leads to (1, 2, 0), whose direction 6
    // leads back.
    dir[4] = i == 3 ? at(k + 1, 3 - j, 0) : at(k, i + 1, j);
    if (i == 3 && j == 0)
        dir[5] = at(k + 2, 3, 0);
    else if (i == 3)
        dir[5] = at(k + 1, 4 - j, 0);
    else if (j == 0)
        dir[5] = at(k + 5, 3, 2 - i);
    else
        dir[5] = at(k, i + 1, j - 1);
    dir[6] = j == 0 ? at(k + 5, 3, 3 - i) : at(k, i, j - 1);
    dir[7] = i == 0 ? nullptr : (j == 0 ? at(k + 5, 3, 4 - i) : at(k, i - 1, j - 1));
    // With directions 4, 5 and 6, these two link a centre to all five others.
    if (n.isCenter()) {
        dir[8] = at(k + 3, 3, 0);
        dir[9] = at(k + 4, 3, 0);
    }
}
