#pragma once

#include "panels/VtPanel.h"

// The main chat room screen.
class MainChatRoomPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit MainChatRoomPanel(QWidget* parent = nullptr);
    ~MainChatRoomPanel() override;

protected:
    void bindChatRoomData(const std::shared_ptr<ChatRoom>& room) override;
};
