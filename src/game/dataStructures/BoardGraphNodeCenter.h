#pragma once

#include "game/dataStructures/BoardGraphNode.h"

// One of the six centre fields (row 3, column 0 of a sixth): ten links, the extra two (8 and 9)
// to the opposite centre field and to the one after it.
class BoardGraphNodeCenter : public BoardGraphNode
{
public:
    BoardGraphNodeCenter(const Coordinates& coordinates, BoardGraph* boardGraph)
        : BoardGraphNode(coordinates, boardGraph, MAX_LINKS)
    {
    }
};
