#include "panels/ChatUsersRightPanel.h"

#include "chat/ChatRoom.h"

ChatUsersRightPanel::ChatUsersRightPanel(QWidget* parent) : VtPanel(Binds::ChatRoomData, parent)
{
    setObjectName(QStringLiteral("chatUsersRightPanel"));
}

ChatUsersRightPanel::~ChatUsersRightPanel() = default;

void ChatUsersRightPanel::bindChatRoomData(const std::shared_ptr<ChatRoom>& room)
{
    Q_UNUSED(room)
}
