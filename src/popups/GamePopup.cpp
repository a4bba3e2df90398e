/*
 * Holds the game a dialog is about and redraws the dialog on every write, with helpers for the
 * current user and the state of play.
 */
#include "popups/GamePopup.h"

#include "controllers/UsersController.h"
#include "data/CurrentUser.h"
#include "data/Game.h"
#include "data/Globals.h"

GamePopup::GamePopup(QWidget* parent) : Popup(parent) {}

GamePopup::~GamePopup() = default;

void GamePopup::setGameData(std::shared_ptr<Game> game)
{
    if (game.get() != _gameData.get()) {
        // Old subscriptions go while the old game is still held, and before gameDataChanged can
        // add new ones.
        _bindings.clear();
        _gameData = std::move(game);
        gameDataChanged();
    }
    refresh();
}

std::shared_ptr<User> GamePopup::currentUser()
{
    const auto users = Globals::usersController();
    return users ? std::static_pointer_cast<User>(users->currentUser()) : nullptr;
}

bool GamePopup::isPlaying(const Game* game)
{
    return game && game->isRunning() && !game->gameEndData();
}
