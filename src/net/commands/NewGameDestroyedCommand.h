#pragma once

#include "net/commands/CommandConversion.h"

// "NewGameDestroyed": a custom game has been removed.
class NewGameDestroyedCommand : public Command
{
public:
    static inline const QString NEW_GAME_DESTROYED = QStringLiteral("NewGameDestroyed");

    QString gameId() const { return CommandConversion::text(params(), 0); }
};
