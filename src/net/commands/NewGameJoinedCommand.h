#pragma once

#include "net/commands/CommandConversion.h"

// "NewGameJoined": a user has joined a custom game.
class NewGameJoinedCommand : public Command
{
public:
    static inline const QString NEW_GAME_JOINED = QStringLiteral("NewGameJoined");

    QString gameId() const { return CommandConversion::text(params(), 0); }
    QString userId() const { return CommandConversion::text(params(), 1); }
};
