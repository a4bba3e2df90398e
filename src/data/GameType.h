#pragma once

// The kinds of game; 0 means not yet known.
struct GameType
{
    static constexpr int QUICK_PLAY = 1;
    static constexpr int ANONYMOUS = 2;
    static constexpr int FRIEND = 3; // a custom game; also the game against the computer
};
