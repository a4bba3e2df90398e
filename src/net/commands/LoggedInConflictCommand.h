#pragma once

#include "net/commands/CommandConversion.h"

// "LoggedInConflict": the user is already logged in elsewhere; conflictID goes back to the
// server when the conflict is resolved.
class LoggedInConflictCommand : public Command
{
public:
    static inline const QString LOGGED_IN_CONFLICT = QStringLiteral("LoggedInConflict");

    QString conflictID() const { return CommandConversion::text(params(), 0); }
};
