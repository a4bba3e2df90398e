/*
 * Keeps the current clock in one function-local static, which shared() fills whenever it is empty.
 */
#include "ui/FrameClock.h"

namespace {
std::shared_ptr<FrameTicker>& slot()
{
    static std::shared_ptr<FrameTicker> clock;
    return clock;
}
} // namespace

std::shared_ptr<FrameTicker> FrameClock::shared()
{
    if (!slot())
        slot() = std::make_shared<FrameTicker>();
    return slot();
}

void FrameClock::install(std::shared_ptr<FrameTicker> clock)
{
    slot() = std::move(clock);
}

void FrameClock::uninstall(const FrameTicker* clock)
{
    // A clock that install() has already replaced leaves its successor in place.
    if (slot().get() == clock)
        slot().reset();
}
