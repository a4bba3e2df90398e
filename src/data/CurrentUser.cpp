/*
 * Routes named raw values to the typed setters of the local player's login state. Data::parse
 * calls setField once per field, and names not matched here go on to User.
 */
#include "data/CurrentUser.h"

CurrentUser::CurrentUser(QString id, QString nickname, int loginType, OptionalText avatarURL, int rating, QString gender,
                         bool online)
    : User(std::move(id), std::move(nickname), loginType, std::move(avatarURL), rating, std::move(gender), online)
{
}

void CurrentUser::setPass(OptionalText value)
{
    // The notification goes out only when the holder's set() returns true, and it passes just the
    // field name.
    if (_pass.set(std::move(value)))
        notifySecretChanged(QStringLiteral("pass"));
}

void CurrentUser::setIdentifierKey(OptionalText value)
{
    if (_identifierKey.set(std::move(value)))
        notifySecretChanged(QStringLiteral("identifierKey"));
}

// Returning true marks the field as taken; a false from User lets Data::parse keep it among the
// extras.
bool CurrentUser::setField(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("isAuthenticated"))
        setIsAuthenticated(value.toBool());
    else if (name == QLatin1String("username"))
        setUsername(optionalText(value));
    else if (name == QLatin1String("pass"))
        setPass(optionalText(value));
    else if (name == QLatin1String("identifierKey"))
        setIdentifierKey(optionalText(value));
    else if (name == QLatin1String("isLogged"))
        setIsLogged(value.toBool());
    else
        return User::setField(name, value);
    return true;
}
