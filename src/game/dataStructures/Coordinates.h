#pragma once

#include <string>

class HumanCoordinates;

// The address of a field: k the sixth (0 to 5), i the row and j the column inside it (0 to 3).
// No range is tested here; the board's look-up checks it.
struct Coordinates
{
    int k = 0;
    int i = 0;
    int j = 0;

    Coordinates() = default;
    Coordinates(int k_, int i_, int j_) : k(k_), i(i_), j(j_) {}

    bool isValid() const { return k >= 0 && k <= 5 && i >= 0 && i <= 3 && j >= 0 && j <= 3; }

    // "k : i : j"
    std::string toString() const;
    // The field's name (E4, L12); requires a valid address, else letter and number are empty.
    HumanCoordinates getHumanCoordinats() const;

    bool operator==(const Coordinates&) const = default;
};
