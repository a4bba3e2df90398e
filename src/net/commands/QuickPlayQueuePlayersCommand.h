#pragma once

#include "net/commands/CommandConversion.h"

// "QuickPlayQueuePlayers": the players of the quick play queue's game, by seat.
class QuickPlayQueuePlayersCommand : public Command
{
public:
    static inline const QString QUICK_PLAY_QUEUE_PLAYERS = QStringLiteral("QuickPlayQueuePlayers");

    QString gameId() const { return CommandConversion::text(params(), 0); }
    QString whitePlayerId() const { return CommandConversion::text(params(), 1); }
    QString blackPlayerId() const { return CommandConversion::text(params(), 2); }
    QString greenPlayerId() const { return CommandConversion::text(params(), 3); }
};

// "AnonymousPlayQueuePlayers": the same for the anonymous play queue.
class AnonymousPlayQueuePlayersCommand : public QuickPlayQueuePlayersCommand
{
public:
    static inline const QString ANONYMOUS_PLAY_QUEUE_PLAYERS = QStringLiteral("AnonymousPlayQueuePlayers");
};
