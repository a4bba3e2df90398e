#pragma once

#include "panels/QueueGamePanel.h"

class QListView;
class SeatListModel;

// The quick game queue screen: the waiting count and the three seat cards.
class QuickGamePanel : public QueueGamePanel
{
    Q_OBJECT
public:
    explicit QuickGamePanel(QWidget* parent = nullptr);
    ~QuickGamePanel() override;

    QListView* userList() const { return _userList; }
    SeatListModel* seats() const { return _seats; }

protected:
    void leaveQueue() override;
    void gameBound(const std::shared_ptr<Game>& game) override;

private:
    QListView* _userList = nullptr;
    SeatListModel* _seats = nullptr;
};
