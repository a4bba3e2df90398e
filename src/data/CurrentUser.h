#pragma once

#include "data/User.h"
#include "utils/log/HeldSecret.h"

// The local player: what the client needs to log in again by itself. The password and the login
// key live in memory only; their change notifications carry no values and no log line shows them.
class CurrentUser : public User
{
public:
    explicit CurrentUser(QString id, QString nickname = QString(), int loginType = 0, OptionalText avatarURL = QString(),
                         int rating = 1000, QString gender = GENDER_MALE, bool online = true);

    bool isAuthenticated() const { return _isAuthenticated; }
    void setIsAuthenticated(bool value) { assign(QStringLiteral("isAuthenticated"), _isAuthenticated, value); }

    const OptionalText& username() const { return _username; }
    void setUsername(OptionalText value) { assign(QStringLiteral("username"), _username, std::move(value)); }

    const OptionalText& pass() const { return _pass.value(); }
    void setPass(OptionalText value);

    const OptionalText& identifierKey() const { return _identifierKey.value(); }
    void setIdentifierKey(OptionalText value);

    bool isLogged() const { return _isLogged; }
    void setIsLogged(bool value) { assign(QStringLiteral("isLogged"), _isLogged, value); }

protected:
    bool setField(const QString& name, const QVariant& value) override;

private:
    bool _isAuthenticated = false;
    OptionalText _username;
    HeldSecret _pass;
    HeldSecret _identifierKey;
    bool _isLogged = false;
};

using CurrentUserPtr = std::shared_ptr<CurrentUser>;
