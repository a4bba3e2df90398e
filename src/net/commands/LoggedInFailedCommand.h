/*
 * Offers the reason as text, read from the stored parameters at each call, so no setParams()
 * override is needed.
 */
#pragma once

#include "net/commands/CommandConversion.h"

// "LoggedInFailed": the login was refused.
class LoggedInFailedCommand : public Command
{
public:
    static inline const QString LOGGED_IN_FAILED = QStringLiteral("LoggedInFailed");

    QString reasonID() const { return CommandConversion::text(params(), 0); }
};
