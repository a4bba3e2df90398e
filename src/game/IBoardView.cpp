/*
 * Holds one process-wide factory and builds board views from it. The headless view is used both
 * when no factory is installed and when the installed one returns null, so create never returns
 * null.
 */
#include "game/IBoardView.h"

namespace {
BoardViewFactory::Factory& factorySlot()
{
    static BoardViewFactory::Factory factory;
    return factory;
}
} // namespace

void BoardViewFactory::install(Factory factory)
{
    factorySlot() = std::move(factory);
}

bool BoardViewFactory::installed()
{
    return static_cast<bool>(factorySlot());
}

std::unique_ptr<IBoardView> BoardViewFactory::create(const std::shared_ptr<Board>& board)
{
    if (factorySlot())
        if (auto view = factorySlot()(board))
            return view;
    return std::make_unique<HeadlessBoardView>(board);
}
