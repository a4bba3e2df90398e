#pragma once

#include "game/dataStructures/Coordinates.h"

#include "net/commands/XmlElement.h"
#include <QString>

// One move of a piece. The fields are handed on as they arrive: coordinates are not range
// checked here (the games controller checks them before they touch a board).
class PieceMoveCommandData
{
public:
    virtual ~PieceMoveCommandData() = default;

    QString gameId;
    int pieceColor = 0;     // seat of the player who moved, a PlayerPosition value
    QString pieceTypeShort; // letter of the moved piece
    int moveSequence = 0;
    Coordinates form; // the field the piece leaves
    Coordinates to;   // the field the piece reaches

    // Fills all six fields from a `move` element; each coordinate attribute converts on its own
    // (a missing one gives 0).
    virtual void parseXML(const XmlElement& element);
};
