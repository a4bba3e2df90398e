#pragma once

// The states of a game. The game itself sets only CREATED; the games controller makes every
// other change.
struct GameState
{
    static constexpr int IN_CREATION = 0;
    static constexpr int CREATED = 1;
    static constexpr int WAITING_PALYERS = 2;
    static constexpr int PALYERS_READY = 3;
    static constexpr int STARTING = 4;
    static constexpr int RUNNING = 5;
    static constexpr int PAUSED = 6;
    static constexpr int RESULTS = 7;
    static constexpr int ENDED = 8;
    static constexpr int PENDING_DESTROY = 9;
    static constexpr int DESTROYED = 10;
};
