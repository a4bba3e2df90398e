#pragma once

#include <QString>
#include <QStringList>

// Turns the avatar value the server sends for a user into a picture address.
class UserUtils
{
public:
    static inline const QString AVATAR_MARKER = QStringLiteral("[avatarURL]");

    // One template per login type, starting at type 1 (REGISTERED, then FACEBOOK).
    static QStringList defaultAvatarPaths();
    static const QStringList& avatarPaths();
    // Replaces the templates (from configuration); an empty list restores the built-in ones.
    static void setAvatarPaths(const QStringList& templates);

    // The template of loginType with every marker replaced by id, or "" when id is empty or
    // "null", the type has no template, or the value would lead anywhere but a picture on the
    // template's own host (see isSafeAvatarValue).
    static QString getAvatarPath(int loginType, const QString& id);

private:
    static bool isSafeAvatarValue(const QString& id);
    static QStringList& paths();
};
