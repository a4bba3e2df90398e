#pragma once

#include <string>

class Player
{
public:
    // "White", "Black", "Green" for the seats 0, 1, 2; any other seat as its number.
    static std::string playerColor(int position);
};
