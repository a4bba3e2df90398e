/*
 * Turns a seat number into its colour name; seat 3 gives the text "3".
 */
#include "data/Player.h"

std::string Player::playerColor(int position)
{
    switch (position) {
    case 0: return "White";
    case 1: return "Black";
    case 2: return "Green";
    default: return std::to_string(position);
    }
}
