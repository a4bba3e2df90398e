/*
 * Turns the end of a game into three player rows that can be read by place or by seat. The
 * constructor looks up one verdict per place, builds the rows in place order, then finds each
 * seat's user among them and writes the seat number into the row. Both views share these row
 * objects, so a change made through one shows in the other.
 */
#include "data/GameEndData.h"

#include "data/FinalPositioning.h"
#include "data/GameEndType.h"
#include "utils/log/Log.h"

const std::array<QStringList, 6>& GameEndData::GAME_END_TYPE_POSITIONING()
{
    using F = FinalPositioning;
    // The end type is the index, so the rows must keep the order of the GameEndType values. A
    // timeout (3) gives the first two places a win and the third a loss.
    static const std::array<QStringList, 6> table{{
        {F::WINNER, F::DRAW, F::LOSER},   // NORMAL
        {F::DRAW, F::DRAW, F::DRAW},      // DRAW
        {F::DRAW, F::DRAW, F::DRAW},      // STALEMATE
        {F::WINNER, F::WINNER, F::LOSER}, // TIMEOUT
        {F::WINNER, F::WINNER, F::LOSER}, // DISCONNECT
        {F::WINNER, F::WINNER, F::LOSER}, // USER_LEFT
    }};
    return table;
}

GameEndData::GameEndData(UserPtr white, UserPtr black, UserPtr green, int gameEndType, UserPtr first, UserPtr second,
                         UserPtr third, int firstScoreDiff, int secondScoreDiff, int thirdScoreDiff)
    : _gameEndType(gameEndType)
{
    QStringList verdicts{QString(), QString(), QString()};
    // Guards the table index: type 6 would read past the last row, so it keeps the three blank
    // verdicts and the rows are still built.
    if (GameEndType::isValid(gameEndType)) {
        verdicts = GAME_END_TYPE_POSITIONING()[std::size_t(gameEndType)];
    } else {
        Log::log(QStringLiteral("GameEndData > GameEndData > unknown end type %1: no verdicts").arg(gameEndType),
                 LogCategory::INFO | LogCategory::WARNING);
    }
    // The position passed here is the place, 0 to 2. The seat loop below overwrites it for each
    // row that it matches to a seat.
    _first = std::make_shared<GameEndUserData>(std::move(first), 0, verdicts[0], firstScoreDiff);
    _second = std::make_shared<GameEndUserData>(std::move(second), 1, verdicts[1], secondScoreDiff);
    _third = std::make_shared<GameEndUserData>(std::move(third), 2, verdicts[2], thirdScoreDiff);

    const std::array<GameEndUserDataPtr, 3> places{_first, _second, _third};
    const std::array<UserPtr, 3> seats{white, black, green};
    std::vector<GameEndUserDataPtr> bySeat;
    std::vector<GameEndUserDataPtr> used;
    for (int seat = 0; seat < 3; ++seat) {
        GameEndUserDataPtr row;
        // If Green won, seat 2 matches the first place row and that row's position changes from 0
        // to 2. A seat without a user matches nothing and falls through to the row made below.
        for (const auto& candidate : places) {
            // A row serves one seat only, even if two seats name the same user.
            if (seats[std::size_t(seat)] && candidate->player() == seats[std::size_t(seat)]
                && std::find(used.begin(), used.end(), candidate) == used.end()) {
                row = candidate;
                break;
            }
        }
        if (!row) {
            // The seat holder was not among the placed players: give the seat a row of its own
            // without a verdict, so every seat has a row to show.
            Log::log(QStringLiteral("GameEndData > GameEndData > seat %1 has no placed player").arg(seat),
                     LogCategory::INFO | LogCategory::WARNING);
            row = std::make_shared<GameEndUserData>(seats[std::size_t(seat)], seat, QString(), 0);
        }
        used.push_back(row);
        row->setPosition(seat);
        bySeat.push_back(row);
    }
    _scores.reset(std::move(bySeat));
}
