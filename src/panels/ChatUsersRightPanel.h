#pragma once

#include "panels/VtPanel.h"

class ChatUserListDelegate;
class QListView;
class User;
template <class T> class ObservableListModel;

// The side panel beside the main chat screen: the members of its room, one row each, in the
// room's own order; they come and go as the room's members change.
class ChatUsersRightPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit ChatUsersRightPanel(QWidget* parent = nullptr);
    ~ChatUsersRightPanel() override;

    QListView* usersList() const { return _usersList; }
    ObservableListModel<std::shared_ptr<User>>* usersModel() const { return _users; }

protected:
    void bindChatRoomData(const std::shared_ptr<ChatRoom>& room) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ObservableListModel<std::shared_ptr<User>>* _users;
    ChatUserListDelegate* _delegate;
    QListView* _usersList;
};
