#pragma once

// How a game ended.
struct GameEndType
{
    static constexpr int NORMAL = 0; // a king was captured
    static constexpr int DRAW = 1;
    static constexpr int STALEMATE = 2;
    static constexpr int TIMEOUT = 3;    // that player is third
    static constexpr int DISCONNECT = 4; // that player is third
    static constexpr int USER_LEFT = 5;  // resigned; that player is third

    static bool isValid(int type) { return type >= NORMAL && type <= USER_LEFT; }
};
