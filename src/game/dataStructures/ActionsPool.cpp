/*
 * Stocks action steps in batches and hands them out from the back of a vector, refilling when it
 * runs empty.
 */
#include "game/dataStructures/ActionsPool.h"

// The batch size is kept at 1 or more because getAction takes the last element right after a
// refill, which must not leave the vector empty.
ActionsPool::ActionsPool(int initialNumActions, int generationCount)
    : _generationCount(generationCount > 0 ? generationCount : 1)
{
    generateActions(initialNumActions);
}

PieceActionPtr ActionsPool::getAction()
{
    if (_actions.empty())
        generateActions(_generationCount);
    PieceActionPtr action = std::move(_actions.back());
    _actions.pop_back();
    return action;
}

void ActionsPool::generateActions(int count)
{
    _actions.reserve(_actions.size() + static_cast<std::size_t>(count > 0 ? count : 0));
    for (int n = 0; n < count; ++n)
        _actions.push_back(std::make_shared<PieceAction>());
}
