/*
 * Turns a field address into text, either as raw numbers or as the name read from the label table.
 */
#include "game/dataStructures/Coordinates.h"

#include "game/dataStructures/HumanCoordinates.h"

std::string Coordinates::toString() const
{
    return std::to_string(k) + " : " + std::to_string(i) + " : " + std::to_string(j);
}

HumanCoordinates Coordinates::getHumanCoordinats() const
{
    if (!isValid())
        return HumanCoordinates();
    const auto& row = HumanCoordinates::COORDINATES_ARRAY[k];
    // Even sixths take the letter from the row, odd ones from the column: 0 : 3 : 0 is E4, 1 : 3 :
    // 0 is D4.
    if (k % 2 == 0)
        return HumanCoordinates(row[4 + i], row[j]);
    return HumanCoordinates(row[j], row[4 + i]);
}
