#pragma once

#include "net/commands/CommandConversion.h"

// "ChatLeft": a user has left a room.
class ChatLeftCommand : public Command
{
public:
    static inline const QString CHAT_LEFT = QStringLiteral("ChatLeft");

    QString chatID() const { return CommandConversion::text(params(), 0); }
    QString userId() const { return CommandConversion::text(params(), 1); }
};
