/*
 * Swaps a held game and its allGames entry together; setting the same game again changes nothing.
 */
#include "data/GamesData.h"

GamesData::GamesData(RawData rawData)
{
    init(std::move(rawData));
}

void GamesData::replaceHeld(GamePtr& held, GamePtr value)
{
    if (held == value)
        return;
    if (held)
        _allGames.removeOne(held);
    held = std::move(value);
    if (held)
        _allGames.append(held);
}
