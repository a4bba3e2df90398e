#pragma once

#include "game/dataStructures/Coordinates.h"

#include <array>
#include <optional>
#include <string>

// The name of a field as people read it: a letter "A" to "L" and a number "1" to "12".
class HumanCoordinates
{
public:
    // One row per sixth: entries 0 to 3 label the columns, 4 to 7 the rows. Numbers are kept
    // as their decimal text.
    static const std::array<std::array<const char*, 8>, 6> COORDINATES_ARRAY;

    HumanCoordinates() = default;
    HumanCoordinates(std::string letter, std::string number) : _letter(std::move(letter)), _number(std::move(number)) {}

    const std::string& letter() const { return _letter; }
    const std::string& number() const { return _number; }

    // The letter immediately followed by the number: "E4".
    std::string toString() const { return _letter + _number; }

    // The field of a name ("E4", letters in either case); none for a text that names no field.
    static std::optional<Coordinates> toCoordinates(const std::string& name);

private:
    std::string _letter;
    std::string _number;
};
