#pragma once

#include "game/FrameTicker.h"

#include <memory>

// The application's one frame clock at the stage frame rate: everything that counts frames (the
// preloading display's fade, every board view and the computer opponent's delays) runs on it.
// The application object installs it; before that, and after it is gone, shared() makes one.
class FrameClock
{
public:
    static std::shared_ptr<FrameTicker> shared();
    static void install(std::shared_ptr<FrameTicker> clock);
    static void uninstall(const FrameTicker* clock);
};
