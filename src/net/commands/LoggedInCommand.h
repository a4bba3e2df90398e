#pragma once

#include "net/commands/Command.h"
#include "net/commands/data/UserCommandData.h"

#include <memory>

// "LoggedIn": the server accepts this client's login. Position 0 is XML whose first `user`
// child describes the logged-in user; further `user` elements are ignored. Without a `user`
// child (or with an empty or missing parameter) the command is not built.
class LoggedInCommand : public Command
{
public:
    static inline const QString LOGGED_IN = QStringLiteral("LoggedIn");

    void setParams(Params params) override;

    const std::shared_ptr<UserCommandData>& userData() const { return _userData; }

protected:
    void parseUserData();

    std::shared_ptr<UserCommandData> _userData;
};

// "UserLoggedIn": another user has come online; read exactly as "LoggedIn".
class UserLoggedInCommand : public LoggedInCommand
{
public:
    static inline const QString USER_LOGGED_IN = QStringLiteral("UserLoggedIn");
};
