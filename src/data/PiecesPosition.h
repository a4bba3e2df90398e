#pragma once

#include <string>

// One start field of a seat, relative to the seat's half: k is 0 for its first sixth and 1 for
// its second; type is a long piece type name.
struct PiecesPosition
{
    int k = 0;
    int i = 0;
    int j = 0;
    std::string type;
};
