#pragma once

#include "data/GameEndUserData.h"
#include "events/ObservableList.h"
#include "events/Observable.h"

#include <QStringList>
#include <array>

// The result of a game: the three players by place with their verdicts and rating changes,
// and the same rows in seat order (White, Black, Green). Built once; nothing changes it after.
class GameEndData : public Observable
{
public:
    // Verdicts for the first, second and third place, indexed by GameEndType.
    static const std::array<QStringList, 6>& GAME_END_TYPE_POSITIONING();

    GameEndData(UserPtr white, UserPtr black, UserPtr green, int gameEndType, UserPtr first, UserPtr second, UserPtr third,
                int firstScoreDiff, int secondScoreDiff, int thirdScoreDiff);

    int gameEndType() const { return _gameEndType; }
    const GameEndUserDataPtr& first() const { return _first; }
    const GameEndUserDataPtr& second() const { return _second; }
    const GameEndUserDataPtr& third() const { return _third; }
    // White's, Black's and Green's rows; the same objects as the place rows.
    const ObservableList<GameEndUserDataPtr>& scores() const { return _scores; }

private:
    int _gameEndType;
    GameEndUserDataPtr _first;
    GameEndUserDataPtr _second;
    GameEndUserDataPtr _third;
    ObservableList<GameEndUserDataPtr> _scores;
};

using GameEndDataPtr = std::shared_ptr<GameEndData>;
