/*
 * Needs no conversion step, because its single value is text, read from position 0 on request.
 */
#pragma once

#include "net/commands/CommandConversion.h"

// "NewGameStarted": a custom game starts.
class NewGameStartedCommand : public Command
{
public:
    static inline const QString NEW_GAME_STARTED = QStringLiteral("NewGameStarted");

    QString gameId() const { return CommandConversion::text(params(), 0); }
};
