/*
 * Looks up the room id and the reason on each call; a missing position gives an empty text.
 */
#pragma once

#include "net/commands/CommandConversion.h"

// "ChatDestroyed": a room has been removed.
class ChatDestroyedCommand : public Command
{
public:
    static inline const QString CHAT_DESTROYED = QStringLiteral("ChatDestroyed");

    QString chatID() const { return CommandConversion::text(params(), 0); }
    QString reason() const { return CommandConversion::text(params(), 1); }
};
