#pragma once

#include "net/commands/Command.h"

// The server's answer codes: errorId at position 0 ("0" alone means success) and
// errorDescription at position 1, both as received.
class ErrorResponceCommandBase : public Command
{
public:

    virtual QString errorId() const;
    virtual QString errorDescription() const;
};

// "UserRegistered": the answer to a registration.
class UserRegisteredCommand : public ErrorResponceCommandBase
{
public:
    static inline const QString USER_REGISTERED = QStringLiteral("UserRegistered");
};

// "UserProfileEdited": the answer to a profile change.
class UserProfileEditedCommand : public ErrorResponceCommandBase
{
public:
    static inline const QString USER_PROFILE_EDITED = QStringLiteral("UserProfileEdited");
};

// "Error": an error the server reports: errorId (0), errorLevel (1, an ErrorLevel value) and
// errorDescription (2).
class ErrorCommand : public ErrorResponceCommandBase
{
public:
    static inline const QString ERROR = QStringLiteral("Error");

    void setParams(Params params) override;

    QString errorDescription() const override;
    int errorLevel() const { return _errorLevel; }

private:
    int _errorLevel = 0;
};
