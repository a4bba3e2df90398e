/*
 * Sets a user's fields from constructor arguments or, by name, from loosely typed values. Both
 * ways end in the setters of User.h, so each change passes through assign().
 */
#include "data/User.h"

#include "data/UserType.h"

User::User(QString id, QString nickname, int loginType, OptionalText avatarURL, int rating, QString gender, bool online,
           OptionalText userType)
{
    // Runs before the setters, so the arguments overwrite whatever it leaves in the fields.
    init();
    setId(std::move(id));
    setNickname(std::move(nickname));
    setLoginType(loginType);
    setGender(std::move(gender));
    setOnline(online);
    setRating(rating);
    setAvatarURL(std::move(avatarURL));
    // Only the constructor turns an absent or empty type into GUEST; setField() stores the text as
    // given.
    setUserType(userType && !userType->isEmpty() ? *userType : UserType::GUEST);
}

QString User::toString() const
{
    return QStringLiteral("{ User: ") + _nickname + QStringLiteral(" ") + _id + QStringLiteral(" }");
}

OptionalText User::optionalText(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

// Returns true for a known name even if the value does not convert: a rating of "abc" becomes 0.
// Other names get the base class's answer.
bool User::setField(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("id"))
        setId(value.toString());
    else if (name == QLatin1String("nickname"))
        setNickname(value.toString());
    else if (name == QLatin1String("loginType"))
        setLoginType(value.toInt());
    else if (name == QLatin1String("gender"))
        setGender(value.toString());
    else if (name == QLatin1String("online"))
        setOnline(value.toBool());
    else if (name == QLatin1String("avatarURL"))
        setAvatarURL(optionalText(value));
    else if (name == QLatin1String("rating"))
        setRating(value.toInt());
    else if (name == QLatin1String("fullName"))
        setFullName(optionalText(value));
    else if (name == QLatin1String("email"))
        setEmail(optionalText(value));
    else if (name == QLatin1String("userType"))
        setUserType(value.toString());
    else
        return Data::setField(name, value);
    return true;
}
