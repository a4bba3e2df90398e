#pragma once

// The three seats, in turn order.
class PlayerPosition
{
public:
    static constexpr int WHITE = 0;
    static constexpr int BLACK = 1;
    static constexpr int GREEN = 2;

    // The seat that is neither of two different seats.
    static constexpr int remaining(int seat, int other) { return 3 - (seat + other); }
};
