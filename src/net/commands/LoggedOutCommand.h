#pragma once

#include "net/commands/Command.h"

// "LoggedOut": the server has logged this client out, for the reason at position 0.
class LoggedOutCommand : public Command
{
public:
    static inline const QString LOGGED_OUT = QStringLiteral("LoggedOut");

    void setParams(Params params) override;

    int reasonID() const { return _reasonID; }

private:
    int _reasonID = 0;
};
