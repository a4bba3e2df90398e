/*
 * Copies the attributes of a game element into the record, one conversion per field. Derived
 * records call this first and then read their own additions.
 */
#include "net/commands/data/GameCommandData.h"

#include "net/commands/CommandConversion.h"

void GameCommandData::parseXML(const XmlElement& element)
{
    // Attribute names can differ from the field names: `id`, `type` and `name` feed gameId,
    // gameType and gameName. Renaming a field must leave the attribute string alone.
    gameId = CommandConversion::textAttribute(element, QStringLiteral("id"));
    gameType = CommandConversion::integerAttribute(element, QStringLiteral("type"));
    gameName = CommandConversion::textAttribute(element, QStringLiteral("name"));
    duration = CommandConversion::integerAttribute(element, QStringLiteral("duration"));
    minRating = CommandConversion::integerAttribute(element, QStringLiteral("minRating"));
    maxRating = CommandConversion::integerAttribute(element, QStringLiteral("maxRating"));
    password = CommandConversion::textAttribute(element, QStringLiteral("password"));
    creatorId = CommandConversion::textAttribute(element, QStringLiteral("creatorId"));
    whiteId = CommandConversion::textAttribute(element, QStringLiteral("whiteId"));
    blackId = CommandConversion::textAttribute(element, QStringLiteral("blackId"));
    greenId = CommandConversion::textAttribute(element, QStringLiteral("greenId"));
}
