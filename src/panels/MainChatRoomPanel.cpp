#include "panels/MainChatRoomPanel.h"

#include "chat/ChatRoom.h"

MainChatRoomPanel::MainChatRoomPanel(QWidget* parent) : VtPanel(Binds::ChatRoomData, parent)
{
    setObjectName(QStringLiteral("mainChatRoomPanel"));
}

MainChatRoomPanel::~MainChatRoomPanel() = default;

void MainChatRoomPanel::bindChatRoomData(const std::shared_ptr<ChatRoom>& room)
{
    Q_UNUSED(room)
}
