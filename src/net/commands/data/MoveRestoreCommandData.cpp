/*
 * Reads the shared move attributes through the base class, then adds the produced piece.
 */
#include "net/commands/data/MoveRestoreCommandData.h"

#include "net/commands/CommandConversion.h"

void MoveRestoreCommandData::parseXML(const XmlElement& element)
{
    PieceMoveCommandData::parseXML(element);
    producedPiece = CommandConversion::textAttribute(element, QStringLiteral("producedPiece"));
}
