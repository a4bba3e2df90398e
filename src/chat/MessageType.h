#pragma once

// Who a chat message comes from.
struct MessageType
{
    static constexpr int SYSTEM = 0;   // the room itself (join and leave notices); no sender
    static constexpr int SENT = 1;     // the local player
    static constexpr int RECEIVED = 2; // any other user
};
