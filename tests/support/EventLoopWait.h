#pragma once

#include <functional>

// Helpers for tests that run the Qt event loop: sockets, timers and queued calls are delivered
// while they wait.

// Spins the event loop until condition() holds or timeoutMs passes; returns condition().
bool spinUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Spins the event loop for about ms milliseconds.
void spinFor(int ms);
