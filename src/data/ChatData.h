#pragma once

#include "chat/ChatRoom.h"
#include "data/Data.h"
#include "events/ObservableList.h"

// Every chat room the client knows, and the main room. Filled by the chat controller.
class ChatData : public Data
{
public:
    ChatData();

    ObservableList<ChatRoomPtr>& chatRooms() { return _chatRooms; }
    const ObservableList<ChatRoomPtr>& chatRooms() const { return _chatRooms; }

    // Absent until the chat controller creates the main room.
    const ChatRoomPtr& mainChatRoom() const { return _mainChatRoom; }
    void setMainChatRoom(ChatRoomPtr value) { _mainChatRoom = std::move(value); }

private:
    ObservableList<ChatRoomPtr> _chatRooms;
    ChatRoomPtr _mainChatRoom;
};

using ChatDataPtr = std::shared_ptr<ChatData>;
