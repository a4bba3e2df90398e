#pragma once

#include "data/Data.h"
#include "data/Game.h"
#include "events/ObservableList.h"

// Every game the client knows, with the one quick game and the one anonymous game.
// Filled by the games controller.
class GamesData : public Data
{
public:
    explicit GamesData(RawData rawData = RawData::absent());

    // Holds the quick game and the anonymous game while they are set.
    ObservableList<GamePtr>& allGames() { return _allGames; }
    const ObservableList<GamePtr>& allGames() const { return _allGames; }

    // The source list of the custom games screen.
    ObservableList<GamePtr>& customGames() { return _customGames; }
    const ObservableList<GamePtr>& customGames() const { return _customGames; }

    // Setting another game takes the previous one out of allGames and appends the new one;
    // setting none only takes the previous one out. customGames is never touched.
    const GamePtr& quickGame() const { return _quickGame; }
    void setQuickGame(GamePtr value) { replaceHeld(_quickGame, std::move(value)); }

    const GamePtr& anonymousGame() const { return _anonymousGame; }
    void setAnonymousGame(GamePtr value) { replaceHeld(_anonymousGame, std::move(value)); }

private:
    void replaceHeld(GamePtr& held, GamePtr value);

    ObservableList<GamePtr> _allGames;
    ObservableList<GamePtr> _customGames;
    GamePtr _quickGame;
    GamePtr _anonymousGame;
};

using GamesDataPtr = std::shared_ptr<GamesData>;
