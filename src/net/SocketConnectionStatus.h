#pragma once

// The states of the server connection.
class SocketConnectionStatus
{
public:
    static constexpr int DISCONNECTED = 0; // no connection and no attempt under way
    static constexpr int CONNECTING = 1;   // an attempt is under way; packets are queued
    static constexpr int CONNECTED = 2;    // the connection is open; packets are written at once
};
