#pragma once

#include "game/dataStructures/PieceAction.h"

#include <vector>

// The supplier of one board's action steps. It makes its steps in batches and hands them out
// last made first; a step handed out is never given back and the pool keeps no reference to
// it: the chain, the history and the callers that hold a step share it, and the step goes away
// with its last holder.
class ActionsPool
{
public:
    explicit ActionsPool(int initialNumActions = 30, int generationCount = 10);

    PieceActionPtr getAction();
    std::size_t available() const { return _actions.size(); }

private:
    void generateActions(int count);

    int _generationCount;
    std::vector<PieceActionPtr> _actions;
};
