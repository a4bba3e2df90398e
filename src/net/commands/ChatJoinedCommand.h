#pragma once

#include "net/commands/CommandConversion.h"

// "ChatJoined": a user has entered a room.
class ChatJoinedCommand : public Command
{
public:
    static inline const QString CHAT_JOINED = QStringLiteral("ChatJoined");

    QString chatID() const { return CommandConversion::text(params(), 0); }
    QString userId() const { return CommandConversion::text(params(), 1); }
};
