#pragma once

#include "data/UserPtr.h"
#include "panels/VtPanel.h"

#include <QPointer>

class QLabel;
class QListView;
class QPushButton;
class SeatListModel;
#include "ui/TickTimer.h"

// The waiting room of a custom game: its seats, its settings, and a five-second countdown once
// all three seats are taken, after which the creator's client asks the server to start.
class CustomGamePanel : public VtPanel
{
    Q_OBJECT
public:
    static constexpr int COUNTDOWN_TICKS = 5;

    explicit CustomGamePanel(QWidget* parent = nullptr);
    ~CustomGamePanel() override;

    static QString getWaitingText(int numPlayers);
    static QString getTimerExplanationText(int numPlayers);
    static QString getTmieText(int time);
    static QString getRatingsText(int minRating, int maxRating);
    static QString getPasswordText(const QString& pass);
    // The game may still be asked to start (created, waiting or ready; not being destroyed).
    static bool mayStart(int gameState);

    TickTimer* autoStartTimer() const { return _autoStartTimer; }
    QLabel* timerTextFiled() const { return _timerTextFiled; }
    QListView* userList() const { return _userList; }
    QPushButton* leaveGameButton() const { return _leaveGameButton; }
    QPushButton* destroyGameButton() const { return _destroyGameButton; }
    QPushButton* startGameButton() const { return _startGameButton; }

    void onLeaveGameButtonClick();
    void onDestroyGameButtonClick();
    void onStartGameButtonClick();

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;

    void tryToStatAutoStartTimer();
    void statAutoStartTimer();
    void onAutoStartTimerTimer();
    void onAutoStartTimerTimerComplete();
    void clearAutoStartTimer();
    void updateStartText();

private:
    bool isCurrentUser(const UserPtr& user) const;
    void refreshTexts();
    void requestStart();

    QPointer<TickTimer> _autoStartTimer;
    QLabel* _titleLabel = nullptr;
    QLabel* _timerTextFiled = nullptr;
    QLabel* _waitingLabel = nullptr;
    QLabel* _explanationLabel = nullptr;
    QLabel* _timeValue = nullptr;
    QLabel* _ratingsValue = nullptr;
    QLabel* _passwordValue = nullptr;
    QListView* _userList = nullptr;
    SeatListModel* _seats = nullptr;
    QPushButton* _leaveGameButton = nullptr;
    QPushButton* _destroyGameButton = nullptr;
    QPushButton* _startGameButton = nullptr;
};
