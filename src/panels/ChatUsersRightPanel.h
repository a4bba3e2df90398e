#pragma once

#include "panels/VtPanel.h"

// The side panel beside the main chat screen: the room's members.
class ChatUsersRightPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit ChatUsersRightPanel(QWidget* parent = nullptr);
    ~ChatUsersRightPanel() override;

protected:
    void bindChatRoomData(const std::shared_ptr<ChatRoom>& room) override;
};
