/*
 * Asks for confirmation and, on yes, passes the bound game to the games controller to be
 * destroyed. The game is set separately through setGameData, which also follows its start event so
 * that the question goes away once the game is running.
 */
#include "popups/DestroyCustomGameConfirmationPopup.h"

#include "controllers/GamesController.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "events/GameEvent.h"
#include "popups/CustomGamePopupLook.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DestroyCustomGameConfirmationPopup::DestroyCustomGameConfirmationPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("destroyCustomGameConfirmationPopup"));
    setTitle(QStringLiteral("Confirmation"));
    contentLayout()->addWidget(
        CustomGamePopupLook::message(QStringLiteral("Do you want to destroy this game?"), contentGroup()));
    auto [yes, no] = CustomGamePopupLook::yesNo(contentGroup(), contentLayout(), QStringLiteral("YES"),
                                                QStringLiteral("NO"));
    _yesButton = yes;
    _noButton = no;
    connect(_yesButton, &QPushButton::clicked, this, [this] {
        // Without a controller or a game nothing is sent, but the dialog still closes.
        if (const auto games = Globals::gamesController(); games && _gameData)
            games->destroyCustomGame(_gameData);
        close();
    });
    connect(_noButton, &QPushButton::clicked, this, [this] { close(); });
}

DestroyCustomGameConfirmationPopup::~DestroyCustomGameConfirmationPopup() = default;

void DestroyCustomGameConfirmationPopup::setGameData(const std::shared_ptr<Game>& game)
{
    // Setting the same game again keeps the existing subscription.
    if (game == _gameData)
        return;
    // Releases the old game's listener first. When null is set no new listener replaces it, and
    // without this line the start of the former game could still close the dialog.
    _started = ScopedListener();
    _gameData = game;
    if (_gameData)
        // The listener holds the dialog weakly: the scoped handle goes with it.
        _started = _gameData->listen(GameEvent::GAME_STARTED, [this](Event&) { close(); });
}
