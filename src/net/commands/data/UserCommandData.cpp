/*
 * Copies the attributes of a user element into the record, overwriting every field on each call.
 */
#include "net/commands/data/UserCommandData.h"

#include "net/commands/CommandConversion.h"

void UserCommandData::parseXML(const XmlElement& element)
{
    nickname = CommandConversion::textAttribute(element, QStringLiteral("nickname"));
    id = CommandConversion::textAttribute(element, QStringLiteral("id"));
    // The spellings here are part of the message format: `loggedType` fills loginType, and
    // `avatarurl` and `fullname` are all lower case, unlike `userType`. Changing the case would
    // make the lookup miss.
    loginType = CommandConversion::integerAttribute(element, QStringLiteral("loggedType"));
    avatarURL = CommandConversion::textAttribute(element, QStringLiteral("avatarurl"));
    rating = CommandConversion::integerAttribute(element, QStringLiteral("rating"));
    gender = CommandConversion::textAttribute(element, QStringLiteral("gender"));
    fullName = CommandConversion::textAttribute(element, QStringLiteral("fullname"));
    email = CommandConversion::textAttribute(element, QStringLiteral("email"));
    userType = CommandConversion::textAttribute(element, QStringLiteral("userType"));
}
