#pragma once

// One player's answer to a draw proposal, and the proposal's overall state.
struct DrawOpinion
{
    static constexpr int UNKNOWN = 0;
    static constexpr int ACCEPTED = 1;
    static constexpr int REJECTED = 2;
};
