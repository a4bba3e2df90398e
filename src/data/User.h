#pragma once

#include "data/Data.h"

#include <QString>
#include <memory>
#include <optional>

using OptionalText = std::optional<QString>;

// Any player the client knows. Users are shared by the holders that know them and compared by
// identity; the users controller keeps one object per user id.
class User : public Data
{
public:
    static inline const QString GENDER_MALE = QStringLiteral("male");
    static inline const QString GENDER_FEMALE = QStringLiteral("female");

    explicit User(QString id = QString(), QString nickname = QString(), int loginType = 0,
                  OptionalText avatarURL = QString(), int rating = 1000, QString gender = GENDER_MALE, bool online = true,
                  OptionalText userType = std::nullopt);

    const QString& id() const { return _id; }
    void setId(QString value) { assign(QStringLiteral("id"), _id, std::move(value)); }

    const QString& nickname() const { return _nickname; }
    void setNickname(QString value) { assign(QStringLiteral("nickname"), _nickname, std::move(value)); }

    int loginType() const { return _loginType; }
    void setLoginType(int value) { assign(QStringLiteral("loginType"), _loginType, value); }

    const QString& gender() const { return _gender; }
    void setGender(QString value) { assign(QStringLiteral("gender"), _gender, std::move(value)); }

    bool online() const { return _online; }
    void setOnline(bool value) { assign(QStringLiteral("online"), _online, value); }

    // The complete picture address, "" for none, absent for a computer player.
    const OptionalText& avatarURL() const { return _avatarURL; }
    void setAvatarURL(OptionalText value) { assign(QStringLiteral("avatarURL"), _avatarURL, std::move(value)); }

    int rating() const { return _rating; }
    void setRating(int value) { assign(QStringLiteral("rating"), _rating, value); }

    const OptionalText& fullName() const { return _fullName; }
    void setFullName(OptionalText value) { assign(QStringLiteral("fullName"), _fullName, std::move(value)); }

    const OptionalText& email() const { return _email; }
    void setEmail(OptionalText value) { assign(QStringLiteral("email"), _email, std::move(value)); }

    const QString& userType() const { return _userType; }
    void setUserType(QString value) { assign(QStringLiteral("userType"), _userType, std::move(value)); }

    // "{ User: <nickname> <id> }"
    virtual QString toString() const;

protected:
    bool setField(const QString& name, const QVariant& value) override;
    // A field value for an optional text: null is absent, anything else its text.
    static OptionalText optionalText(const QVariant& value);

private:
    QString _id;
    QString _nickname;
    int _loginType = 0;
    QString _gender = GENDER_MALE;
    bool _online = true;
    OptionalText _avatarURL = QString();
    int _rating = 1000;
    OptionalText _fullName;
    OptionalText _email;
    QString _userType = QStringLiteral("1");
};

using UserPtr = std::shared_ptr<User>;
