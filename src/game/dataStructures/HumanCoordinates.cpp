/*
 * Holds the label table and finds the field of a name by building the names of the 96 fields until
 * one matches, so reading and writing names share one table.
 */
#include "game/dataStructures/HumanCoordinates.h"

#include <cctype>

// Even sixths have numbers in entries 0 to 3 and odd ones letters; Coordinates::getHumanCoordinats
// relies on this alternation.
const std::array<std::array<const char*, 8>, 6> HumanCoordinates::COORDINATES_ARRAY = {{
    {"4", "3", "2", "1", "H", "G", "F", "E"},
    {"D", "C", "B", "A", "1", "2", "3", "4"},
    {"5", "6", "7", "8", "A", "B", "C", "D"},
    {"I", "J", "K", "L", "8", "7", "6", "5"},
    {"9", "10", "11", "12", "L", "K", "J", "I"},
    {"E", "F", "G", "H", "12", "11", "10", "9"},
}};

std::optional<Coordinates> HumanCoordinates::toCoordinates(const std::string& name)
{
    if (name.size() < 2 || name.size() > 3)
        return std::nullopt;
    std::string upper;
    // The cast matters because std::toupper is undefined for negative char values.
    for (char c : name)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int k = 0; k < 6; ++k) {
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                if (Coordinates(k, i, j).getHumanCoordinats().toString() == upper)
                    return Coordinates(k, i, j);
            }
        }
    }
    return std::nullopt;
}
