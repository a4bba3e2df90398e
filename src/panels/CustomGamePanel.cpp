/*
 * Shows one custom game before it starts and drives the automatic start once three players are
 * seated. Events from the bound game lead to refreshTexts, which rebuilds labels and buttons from
 * the game's current state, so no handler has to patch a single widget. A join that fills the room
 * also starts a TickTimer, while a departure, a start or an unbinding clears it. A client showing
 * the room counts down whoever its user is, but at the end only the creator's goes on to
 * requestStart, which the START button uses too.
 */
#include "panels/CustomGamePanel.h"

#include "MainView.h"
#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/Game.h"
#include "data/GameState.h"
#include "data/Globals.h"
#include "data/User.h"
#include "events/GameEvent.h"
#include "events/GameUserEvent.h"
#include "events/PropertyChangeEvent.h"
#include "panels/LobbyLook.h"
#include "renderers/SeatListModel.h"
#include "renderers/UserItemRenderer.h"
#include "ui/TickTimer.h"
#include "utils/Formatters.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

CustomGamePanel::CustomGamePanel(QWidget* parent) : VtPanel(Binds::GameData, parent)
{
    setObjectName(QStringLiteral("customGamePanel"));
    setShowInTabBar(true);
    setTitle(QStringLiteral("Custom game"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    _titleLabel = LobbyLook::title(title(), this);
    outer->addWidget(_titleLabel);
    QWidget* box = LobbyLook::box(this);
    outer->addWidget(box, 1);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(24, 16, 24, 16);
    col->setSpacing(8);

    _seats = new SeatListModel(this);
    _userList = UserItemRenderer::makeSeatList(_seats, box);
    col->addWidget(_userList, 0, Qt::AlignHCenter);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    _timeValue = LobbyLook::value(QString(), box, QStringLiteral("timeValue"));
    _ratingsValue = LobbyLook::value(QString(), box, QStringLiteral("ratingsValue"));
    _passwordValue = LobbyLook::value(QString(), box, QStringLiteral("passwordValue"));
    form->addRow(LobbyLook::caption(QStringLiteral("Time:"), box), _timeValue);
    form->addRow(LobbyLook::caption(QStringLiteral("Ratings:"), box), _ratingsValue);
    form->addRow(LobbyLook::caption(QStringLiteral("Password:"), box), _passwordValue);
    auto* formRow = new QHBoxLayout;
    formRow->addStretch();
    formRow->addLayout(form);
    formRow->addStretch();
    col->addLayout(formRow);

    _waitingLabel = LobbyLook::value(QString(), box, QStringLiteral("waitingText"));
    _waitingLabel->setAlignment(Qt::AlignHCenter);
    _explanationLabel = LobbyLook::caption(QString(), box);
    _explanationLabel->setObjectName(QStringLiteral("timerExplanation"));
    _explanationLabel->setAlignment(Qt::AlignHCenter);
    _timerTextFiled = new QLabel(box);
    _timerTextFiled->setTextFormat(Qt::PlainText);
    _timerTextFiled->setObjectName(QStringLiteral("timerTextFiled"));
    _timerTextFiled->setAlignment(Qt::AlignHCenter);
    _timerTextFiled->setStyleSheet(QStringLiteral("color:#7E8A10;font-size:28px;font-weight:bold;"));
    col->addWidget(_waitingLabel);
    col->addWidget(_explanationLabel);
    col->addWidget(_timerTextFiled);
    col->addStretch(1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    _leaveGameButton = LobbyLook::button(QStringLiteral("LEAVE"), box, QStringLiteral("leaveGameButton"),
                                         QStringLiteral("grey"));
    _destroyGameButton = LobbyLook::button(QStringLiteral("DESTROY"), box, QStringLiteral("destroyGameButton"),
                                           QStringLiteral("red"));
    _startGameButton = LobbyLook::button(QStringLiteral("START"), box, QStringLiteral("startGameButton"));
    row->addWidget(_leaveGameButton);
    row->addWidget(_destroyGameButton);
    row->addWidget(_startGameButton);
    row->addStretch();
    col->addLayout(row);
    connect(_leaveGameButton, &QPushButton::clicked, this, &CustomGamePanel::onLeaveGameButtonClick);
    connect(_destroyGameButton, &QPushButton::clicked, this, &CustomGamePanel::onDestroyGameButtonClick);
    connect(_startGameButton, &QPushButton::clicked, this, &CustomGamePanel::onStartGameButtonClick);
    // Must come after the widgets are built, since it writes to them. With no game bound yet it
    // sets the state of an empty room: waiting text, LEAVE visible, START disabled.
    refreshTexts();
}

CustomGamePanel::~CustomGamePanel()
{
    // Stops and disconnects the countdown while the panel is still whole, so no tick can reach a
    // half-destroyed object.
    clearAutoStartTimer();
}

QString CustomGamePanel::getWaitingText(int numPlayers)
{
    // Three seats make a full room: 2 players still read as waiting, 3 as found.
    return numPlayers < 3 ? QStringLiteral("Waiting for other players...") : QStringLiteral("Players found");
}

QString CustomGamePanel::getTimerExplanationText(int numPlayers)
{
    return numPlayers < 3 ? QString() : QStringLiteral("The game will start automatically in:");
}

QString CustomGamePanel::getTmieText(int time)
{
    return Formatters::init()->stopwatchFormatter.format(qint64(time));
}

// Equal bounds mean no limit, the same rule CustomGamesPanel::ratingFits applies on joining: 1500
// and 1500 give "Everyone", 1000 and 1500 give "1000-1500".
QString CustomGamePanel::getRatingsText(int minRating, int maxRating)
{
    if (minRating == maxRating)
        return QStringLiteral("Everyone");
    return QString::number(minRating) + QStringLiteral("-") + QString::number(maxRating);
}

// Looks only at whether the string is empty, so a caller can pass a placeholder such as "*".
QString CustomGamePanel::getPasswordText(const QString& pass)
{
    return pass.isEmpty() ? QStringLiteral("None") : QStringLiteral("Required");
}

bool CustomGamePanel::mayStart(int gameState)
{
    return gameState == GameState::CREATED || gameState == GameState::WAITING_PALYERS
           || gameState == GameState::PALYERS_READY;
}

// Compares object identity, not a name or id, so it holds only if the game and the users
// controller share the same User object. Without a user, a controller or a current user the answer
// is false.
bool CustomGamePanel::isCurrentUser(const UserPtr& user) const
{
    const auto users = Globals::usersController();
    return user && users && users->currentUser() && user.get() == users->currentUser().get();
}

void CustomGamePanel::bindGameData(const std::shared_ptr<Game>& game)
{
    // Runs before the null check, so the seat list is told about an unbinding as well.
    _seats->setGame(game);
    if (!game) {
        clearAutoStartTimer();
        refreshTexts();
        return;
    }
    keep(game->listen(GameUserEvent::USER_JOINED, [this](Event&) {
        refreshTexts();
        tryToStatAutoStartTimer();
    }));
    keep(game->listen(GameUserEvent::USER_LEFT, [this](Event&) {
        // A departure cancels the countdown; the next join that brings the room back to three
        // starts a new one from five instead of resuming.
        clearAutoStartTimer();
        refreshTexts();
    }));
    keep(game->listen(GameEvent::GAME_STARTED, [this](Event&) { clearAutoStartTimer(); }));
    keep(game->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event&) { refreshTexts(); }));
    refreshTexts();
    // The room may already be full when the panel is bound, with no further join event to come, so
    // the countdown is tried here as well.
    tryToStatAutoStartTimer();
}

void CustomGamePanel::refreshTexts()
{
    const auto& game = gameData();
    const int n = game ? game->numPlayers() : 0;
    if (game) {
        setTitle(game->name());
        _titleLabel->setText(game->name());
        _timeValue->setText(getTmieText(game->duration()));
        _ratingsValue->setText(getRatingsText(game->minRating(), game->maxRating()));
        // Whether a password is set, never the password.
        _passwordValue->setText(
            getPasswordText(game->hasPassword() || !game->password().isEmpty() ? QStringLiteral("*") : QString()));
    }
    _waitingLabel->setText(getWaitingText(n));
    _explanationLabel->setText(getTimerExplanationText(n));
    // The creator gets DESTROY and START, anyone else LEAVE. Without a game this is false, so
    // LEAVE shows.
    const bool creator = game && isCurrentUser(game->creator());
    _leaveGameButton->setVisible(!creator);
    _destroyGameButton->setVisible(creator);
    _startGameButton->setVisible(creator);
    _startGameButton->setEnabled(n == 3);
}

void CustomGamePanel::tryToStatAutoStartTimer()
{
    if (gameData() && gameData()->numPlayers() == 3)
        statAutoStartTimer();
}

void CustomGamePanel::statAutoStartTimer()
{
    clearAutoStartTimer(); // one countdown at a time
    _autoStartTimer = new TickTimer(1000, COUNTDOWN_TICKS, this);
    connect(_autoStartTimer, &TickTimer::ticked, this, &CustomGamePanel::onAutoStartTimerTimer);
    connect(_autoStartTimer, &TickTimer::completed, this, &CustomGamePanel::onAutoStartTimerTimerComplete);
    _autoStartTimer->start();
    // Writes the full count at once; otherwise the label would keep its old text until the first
    // tick, a second later.
    updateStartText();
}

void CustomGamePanel::onAutoStartTimerTimer()
{
    updateStartText();
}

void CustomGamePanel::onAutoStartTimerTimerComplete()
{
    // The finished timer is dropped first, so the panel holds no countdown while the start request
    // runs. The creator test below keeps a full room from sending one request per player.
    clearAutoStartTimer();
    const auto& game = gameData();
    if (game && isCurrentUser(game->creator()))
        requestStart();
}

void CustomGamePanel::clearAutoStartTimer()
{
    if (!_autoStartTimer)
        return;
    TickTimer* timer = _autoStartTimer;
    // The member is emptied first, so anything stop() sets off already sees no countdown.
    _autoStartTimer = nullptr;
    timer->stop();
    timer->disconnect(this);
    // Deletion is deferred because this can run inside the timer's own completed signal, where
    // destroying the sender would pull it from under the running emission.
    timer->deleteLater();
}

void CustomGamePanel::updateStartText()
{
    if (!_autoStartTimer) {
        _timerTextFiled->setText(QString());
        return;
    }
    // Ticks left out of 5: a count of 0 gives "5 seconds", 2 gives "3 seconds", and 5 leaves 0,
    // shown as "Starting ...".
    const int n = COUNTDOWN_TICKS - _autoStartTimer->currentCount();
    _timerTextFiled->setText(n != 0 ? QString::number(n) + QStringLiteral(" seconds") : QStringLiteral("Starting ..."));
}

void CustomGamePanel::requestStart()
{
    // The copied pointer keeps the game alive through the controller call even if the panel is
    // bound to another game meanwhile. The state is tested here because a click or the last tick
    // can come after the game has moved on.
    const auto game = gameData();
    if (!game || !mayStart(game->state()))
        return;
    if (const auto games = Globals::gamesController())
        games->startCustomGame(game);
}

void CustomGamePanel::onLeaveGameButtonClick()
{
    if (const auto games = Globals::gamesController(); games && gameData())
        games->leaveCustomGame(gameData());
}

void CustomGamePanel::onDestroyGameButtonClick()
{
    // Only opens the confirmation screen, whereas LEAVE goes straight to the controller.
    if (auto* view = MainView::instance(); view && gameData())
        view->showDestroyCustomGameConfirmationScreen(gameData());
}

void CustomGamePanel::onStartGameButtonClick()
{
    // Without this the countdown would run on, and its completion could send a second start
    // request.
    clearAutoStartTimer();
    requestStart();
}
