/*
 * Extends the plain game record with clocks and a move list, building one record per move element.
 */
#include "net/commands/data/GameRestoreCommandData.h"

#include "net/commands/CommandConversion.h"

void GameRestoreCommandData::parseXML(const XmlElement& element)
{
    GameCommandData::parseXML(element);
    whiteTimeLeft = CommandConversion::integerAttribute(element, QStringLiteral("whiteTimeLeft"));
    blackTimeLeft = CommandConversion::integerAttribute(element, QStringLiteral("blackTimeLeft"));
    greenTimeLeft = CommandConversion::integerAttribute(element, QStringLiteral("greenTimeLeft"));
    // Without this, parsing into the same object twice would append the second set of moves to the
    // first.
    moves.clear();
    for (const XmlElement& child : CommandConversion::childElements(element, QStringLiteral("move"))) {
        auto move = std::make_shared<MoveRestoreCommandData>();
        move->parseXML(child);
        moves.append(std::move(move));
    }
}
