/*
 * Fills a chat room record from positional text parameters and one XML parameter that lists the
 * members.
 */
#include "net/commands/data/ChatCommandData.h"

#include "net/commands/CommandConversion.h"

void ChatCommandData::parseParams(const Command::Params& params, int usersDataIndex)
{
    id = CommandConversion::text(params, 0);
    chatName = CommandConversion::text(params, 1);
    password = CommandConversion::text(params, 2);
    topic = CommandConversion::text(params, 3);
    // The XML position is the caller's choice because commands may carry the member list elsewhere
    // than at 4.
    const XmlDocument members = CommandConversion::parseXML(CommandConversion::text(params, usersDataIndex),
                                                            QStringLiteral("ChatCommandData > parseParams"));
    parseUsersXML(members.documentElement());
}

void ChatCommandData::parseUsersXML(const XmlElement& root)
{
    // Collected apart and then assigned, so a repeated call replaces the old members; duplicates
    // are kept.
    QStringList ids;
    for (const XmlElement& user : CommandConversion::childElements(root, QStringLiteral("user")))
        ids.append(CommandConversion::textAttribute(user, QStringLiteral("id")));
    users = ids;
}
