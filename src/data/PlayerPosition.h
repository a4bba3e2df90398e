#pragma once

// The three seats, in turn order.
class PlayerPosition
{
public:
    static constexpr int WHITE = 0;
    static constexpr int BLACK = 1;
    static constexpr int GREEN = 2;
};
