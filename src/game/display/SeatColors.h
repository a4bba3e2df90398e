#pragma once

#include <QColor>

// The colours of the three seats on the board: the pieces' fill and outline, and the frame of
// each seat's half with the colour of its labels.
struct SeatColors
{
    static QColor pieceFill(int seat)
    {
        switch (seat) {
        case 1: return QColor(0x26, 0x26, 0x2B);
        case 2: return QColor(0x2E, 0x9E, 0x48);
        default: return QColor(0xFA, 0xF7, 0xEE);
        }
    }
    static QColor pieceOutline(int seat)
    {
        switch (seat) {
        case 1: return QColor(0xD8, 0xD8, 0xD8);
        case 2: return QColor(0x0C, 0x33, 0x14);
        default: return QColor(0x22, 0x1A, 0x12);
        }
    }
    static QColor frame(int seat)
    {
        switch (seat) {
        case 1: return QColor(0x33, 0x33, 0x38);
        case 2: return QColor(0x2B, 0x7A, 0x3B);
        default: return QColor(0xE6, 0xE0, 0xD0);
        }
    }
    static QColor label(int seat) { return seat == 0 ? QColor(0x3A, 0x2A, 0x1A) : QColor(0xF4, 0xF1, 0xEA); }
};
