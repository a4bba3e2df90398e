#pragma once

#include "net/commands/CommandConversion.h"

// "UserLoggedOut": another user has gone offline.
class UserLoggedOutCommand : public Command
{
public:
    static inline const QString USER_LOGGED_OUT = QStringLiteral("UserLoggedOut");

    QString userId() const { return CommandConversion::text(params(), 0); }
};
