/*
 * Shows a player waiting for a three-player game how long the wait has lasted and how many seats
 * are taken. The bound game's join, leave, start and state events drive two things: the texts,
 * refreshed from the seat count, and a one-second timer that exists only while a wait is counted.
 * A wait begins when a game is bound, or when the current user is seated again with no timer
 * running. It ends when the game starts, the user is gone from the seats or the game is unbound.
 */
#include "panels/QueueGamePanel.h"

#include "MainView.h"
#include "controllers/UsersController.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "data/User.h"
#include "data/GameState.h"
#include "events/GameEvent.h"
#include "events/PropertyChangeEvent.h"
#include "events/GameUserEvent.h"
#include "panels/LobbyLook.h"
#include "ui/TickTimer.h"
#include "utils/StringUtil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

QueueGamePanel::QueueGamePanel(const QString& title, const QString& objectName, QWidget* parent)
    : VtPanel(Binds::GameData, parent)
{
    setObjectName(objectName);
    setTitle(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    outer->addWidget(LobbyLook::title(title, this));
    QWidget* box = LobbyLook::box(this);
    outer->addWidget(box, 1);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(10);
    _waitingLabel = LobbyLook::value(getWaitingText(0), box, QStringLiteral("waitingText"));
    _waitingLabel->setAlignment(Qt::AlignHCenter);
    _numPlayersLabel = LobbyLook::caption(getNumPlayersText(0), box);
    _numPlayersLabel->setObjectName(QStringLiteral("numPlayersText"));
    _numPlayersLabel->setAlignment(Qt::AlignHCenter);
    _timeLabel = new QLabel(timeText(0), box);
    _timeLabel->setTextFormat(Qt::PlainText);
    _timeLabel->setObjectName(QStringLiteral("timeLabel"));
    _timeLabel->setAlignment(Qt::AlignHCenter);
    _timeLabel->setStyleSheet(QStringLiteral("color:#7E8A10;font-size:40px;font-weight:bold;"));
    col->addWidget(_waitingLabel);
    col->addWidget(_timeLabel);
    col->addWidget(_numPlayersLabel);
    _seatsLayout = new QVBoxLayout;
    col->addLayout(_seatsLayout, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    _closeButton = LobbyLook::button(QStringLiteral("CLOSE"), box, QStringLiteral("closeButton"), QStringLiteral("grey"));
    row->addWidget(_closeButton);
    row->addStretch();
    col->addLayout(row);
    connect(_closeButton, &QPushButton::clicked, this, &QueueGamePanel::onCloseButtonClick);
}

QueueGamePanel::~QueueGamePanel() = default;

QString QueueGamePanel::getWaitingText(int numPlayers)
{
    return numPlayers < 3 ? QStringLiteral("Waiting for other players...") : QStringLiteral("Players found");
}

// With 2 players the text is "Players: 2 of 3"; from 3 on it is empty, as the waiting text then
// says they are found.
QString QueueGamePanel::getNumPlayersText(int numPlayers)
{
    if (numPlayers >= 3)
        return QString();
    return QStringLiteral("Players: ") + QString::number(numPlayers) + QStringLiteral(" of 3");
}

// 75 gives "01 : 15" and a negative value counts as 0. Minutes are not turned into hours, so 3600
// gives "60 : 00".
QString QueueGamePanel::timeText(int seconds)
{
    const int c = std::max(0, seconds);
    const QString zero = QStringLiteral("0");
    return StringUtil::padLeft(QString::number(c / 60), 2, zero) + QStringLiteral(" : ")
           + StringUtil::padLeft(QString::number(c % 60), 2, zero);
}

void QueueGamePanel::bindGameData(const std::shared_ptr<Game>& game)
{
    if (!game) {
        stopTimer();
        updateTexts();
        gameBound(game);
        return;
    }
    keep(game->listen(GameUserEvent::USER_JOINED, [this](Event& e) {
        if (auto* ue = dynamic_cast<GameUserEvent*>(&e))
            onGameDataUserJoined(ue->user());
        updateTexts();
    }));
    keep(game->listen(GameUserEvent::USER_LEFT, [this](Event& e) {
        if (auto* ue = dynamic_cast<GameUserEvent*>(&e))
            onGameDataUserLeft(ue->user());
        updateTexts();
    }));
    // The wait is over once the game starts; the next wait counts from the beginning.
    keep(game->listen(GameEvent::GAME_STARTED, [this](Event&) { stopTimer(); }));
    // After a game the record keeps its seats, so the server's next seating of the player shows
    // only as the record waiting for players again.
    keep(game->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event& e) {
        auto* pe = dynamic_cast<PropertyChangeEvent*>(&e);
        if (!pe || pe->property() != QLatin1String("state") || !gameData())
            return;
        // A running timer is left alone, so a state change during a wait does not reset the count.
        const auto users = Globals::usersController();
        if (gameData()->state() == GameState::WAITING_PALYERS && users && users->currentUser()
            && gameData()->hasPlayer(users->currentUser()) && (!_timer || !_timer->running()))
            restartTimer();
    }));
    // Binding a game starts the count from zero. gameBound comes last with or without a game, so
    // it finds the timer and texts already settled.
    restartTimer();
    updateTexts();
    gameBound(game);
}

bool QueueGamePanel::isCurrentUser(const UserPtr& user) const
{
    const auto users = Globals::usersController();
    return user && users && users->currentUser() && user.get() == users->currentUser().get();
}

// While the timer runs, a new seating of the current user is part of the same wait. If a list
// frees the seat at 42 seconds and fills it again at once, the count goes on from 42.
void QueueGamePanel::onGameDataUserJoined(const UserPtr& user)
{
    if (!isCurrentUser(user))
        return;
    if (!_timer || !_timer->running())
        restartTimer();
}

void QueueGamePanel::onGameDataUserLeft(const UserPtr& user)
{
    if (!isCurrentUser(user))
        return;
    // A list of queue players frees every seat and fills it again at once: whether the
    // current user is still seated is known only after the whole list, so the check waits
    // for the end of the packet's handling.
    const std::weak_ptr<Game> weak = gameData();
    // The weak pointer does not keep the game alive, and a different game bound in the meantime
    // makes the check void.
    QTimer::singleShot(0, this, [this, weak] {
        const auto game = weak.lock();
        const auto users = Globals::usersController();
        if (!game || game != gameData())
            return;
        if (!users || !users->currentUser() || !game->hasPlayer(users->currentUser()))
            stopTimer();
    });
}

// Drops any earlier count and starts a fresh one; the label is set at once and not only at the
// first tick.
void QueueGamePanel::restartTimer()
{
    stopTimer();
    _timer = new TickTimer(1000, 0, this);
    connect(_timer, &TickTimer::ticked, this, &QueueGamePanel::updateTimeLabel);
    _timer->start();
    updateTimeLabel();
}

// The label keeps the last time, since nothing here rewrites it. deleteLater keeps the timer
// object alive until control is back in the event loop, which matters if the call came from within
// its own signal.
void QueueGamePanel::stopTimer()
{
    if (!_timer)
        return;
    _timer->stop();
    _timer->disconnect(this);
    _timer->deleteLater();
    _timer = nullptr;
}

void QueueGamePanel::updateTimeLabel()
{
    _timeLabel->setText(timeText(_timer ? _timer->currentCount() : 0));
}

void QueueGamePanel::updateTexts()
{
    const int n = gameData() ? gameData()->numPlayers() : 0;
    _waitingLabel->setText(getWaitingText(n));
    _numPlayersLabel->setText(getNumPlayersText(n));
}

// The queue is left first, whether or not there is a main view to change screens.
void QueueGamePanel::onCloseButtonClick()
{
    leaveQueue();
    if (auto* view = MainView::instance())
        view->showCustomGamesScreen();
}
