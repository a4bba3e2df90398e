/*
 * Converts a move element into a record with two board positions, each built from three separate
 * integer attributes.
 */
#include "net/commands/data/PieceMoveCommandData.h"

#include "net/commands/CommandConversion.h"

void PieceMoveCommandData::parseXML(const XmlElement& element)
{
    gameId = CommandConversion::textAttribute(element, QStringLiteral("gameId"));
    // The attribute is called playerColor although the field is pieceColor.
    pieceColor = CommandConversion::integerAttribute(element, QStringLiteral("playerColor"));
    pieceTypeShort = CommandConversion::textAttribute(element, QStringLiteral("pieceType"));
    moveSequence = CommandConversion::integerAttribute(element, QStringLiteral("moveSequence"));
    // The arguments go in the order K, I, J: fromK 1, fromI 2 and fromJ 3 give Coordinates(1, 2,
    // 3). Swapping two would still compile but name another field.
    form = Coordinates(CommandConversion::integerAttribute(element, QStringLiteral("fromK")),
                       CommandConversion::integerAttribute(element, QStringLiteral("fromI")),
                       CommandConversion::integerAttribute(element, QStringLiteral("fromJ")));
    to = Coordinates(CommandConversion::integerAttribute(element, QStringLiteral("toK")),
                     CommandConversion::integerAttribute(element, QStringLiteral("toI")),
                     CommandConversion::integerAttribute(element, QStringLiteral("toJ")));
}
