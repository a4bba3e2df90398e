/*
 * Fills a chat message from its first four parameters; the positions here must match the order of
 * sending.
 */
#include "net/commands/data/ChatMessageCommandData.h"

#include "net/commands/CommandConversion.h"

void ChatMessageCommandData::parseParams(const Command::Params& params)
{
    chatID = CommandConversion::text(params, 0);
    senderID = CommandConversion::text(params, 1);
    messageID = CommandConversion::text(params, 2);
    messageText = CommandConversion::text(params, 3);
}
