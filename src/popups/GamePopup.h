#pragma once

#include "popups/Popup.h"

#include <memory>

class Game;
class User;

// A dialog about one game: the promotion, draw, resign and game-ended dialogs. The opener writes
// its game after the show; when the game ends, the main view closes the dialogs of that game.
class GamePopup : public Popup
{
    Q_OBJECT
public:
    explicit GamePopup(QWidget* parent = nullptr);
    ~GamePopup() override;

    const std::shared_ptr<Game>& gameData() const { return _gameData; }
    // Every write shows the game anew (refresh), also when it is the game already held.
    void setGameData(std::shared_ptr<Game> game);
    // Draws the texts and cards from the game as it is now.
    virtual void refresh() {}

    // The current user of the users controller; null when there is none.
    static std::shared_ptr<User> currentUser();
    // Whether the game still takes moves and answers (an ended game takes none).
    static bool isPlaying(const Game* game);

protected:
    // The game changed (the old one's subscriptions are gone); refresh follows.
    virtual void gameDataChanged() {}
    // Held until the game changes.
    void keep(ScopedListener listener) { _bindings.push_back(std::move(listener)); }

private:
    std::shared_ptr<Game> _gameData;
    std::vector<ScopedListener> _bindings;
};
