#pragma once

#include "net/commands/CommandConversion.h"

// "NewGameLeft": a user has left a custom game.
class NewGameLeftCommand : public Command
{
public:
    static inline const QString NEW_GAME_LEFT = QStringLiteral("NewGameLeft");

    QString gameId() const { return CommandConversion::text(params(), 0); }
    QString userId() const { return CommandConversion::text(params(), 1); }
};
