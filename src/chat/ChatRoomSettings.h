/*
 * Holds the two switches a ChatRoom checks before it posts a join or leave notice; both are off by
 * default.
 */
#pragma once

#include <QMetaType>

// Which system messages a chat room adds.
struct ChatRoomSettings
{
    explicit ChatRoomSettings(bool showUserJoinMessage_ = false, bool showUserLeaveMessage_ = false)
        : showUserJoinMessage(showUserJoinMessage_), showUserLeaveMessage(showUserLeaveMessage_)
    {
    }

    bool showUserJoinMessage = false;
    bool showUserLeaveMessage = false;

    bool operator==(const ChatRoomSettings&) const = default;
};

Q_DECLARE_METATYPE(ChatRoomSettings)
