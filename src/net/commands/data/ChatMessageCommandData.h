#pragma once

#include "net/commands/Command.h"

#include <QString>

// One chat message. messageText is plain text exactly as received: whoever shows it must not
// read it as markup.
class ChatMessageCommandData
{
public:
    QString chatID;
    QString senderID;
    QString messageID;
    QString messageText;

    // The four fields from positions 0 to 3, in this order.
    void parseParams(const Command::Params& params);
};
