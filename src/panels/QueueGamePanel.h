#pragma once

#include "data/UserPtr.h"
#include "panels/VtPanel.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QVBoxLayout;
#include "ui/TickTimer.h"

// What the two queue screens share: the waiting timer ("00 : 00", one tick a second, without
// end), the waiting and players texts, and the close button that leaves the queue. The count
// starts when the screen gets its game and when the server seats the current user while no
// count runs; it stops when the current user is no longer seated, when the game starts and
// when the screen loses its game. A new list of queue players that seats the current user
// again does not restart a running count.
class QueueGamePanel : public VtPanel
{
    Q_OBJECT
public:
    ~QueueGamePanel() override;

    static QString getWaitingText(int numPlayers);
    static QString getNumPlayersText(int numPlayers);
    // The label text for a count of seconds: minutes and seconds, each at least two digits.
    static QString timeText(int seconds);

    TickTimer* waitingTimer() const { return _timer; }
    QLabel* timeLabel() const { return _timeLabel; }
    QLabel* waitingLabel() const { return _waitingLabel; }
    QLabel* numPlayersLabel() const { return _numPlayersLabel; }
    QPushButton* closeButton() const { return _closeButton; }

protected:
    QueueGamePanel(const QString& title, const QString& objectName, QWidget* parent);

    void bindGameData(const std::shared_ptr<Game>& game) override;
    // Where the subclass puts its seats.
    QVBoxLayout* seatsLayout() const { return _seatsLayout; }
    virtual void leaveQueue() = 0;
    virtual void gameBound(const std::shared_ptr<Game>& game) { Q_UNUSED(game) }

    void restartTimer();
    void stopTimer();
    void updateTimeLabel();
    void onGameDataUserJoined(const UserPtr& user);
    void onGameDataUserLeft(const UserPtr& user);
    void onCloseButtonClick();

private:
    bool isCurrentUser(const UserPtr& user) const;
    void updateTexts();

    QPointer<TickTimer> _timer;
    QLabel* _timeLabel = nullptr;
    QLabel* _waitingLabel = nullptr;
    QLabel* _numPlayersLabel = nullptr;
    QPushButton* _closeButton = nullptr;
    QVBoxLayout* _seatsLayout = nullptr;
};
