/*
 * Builds a picture address by putting the received value into the template of the login type. The
 * value is checked twice: its characters before it is inserted, then the finished address, parsed
 * and compared with the same template filled with a plain "x". A failure at either point is logged
 * and gives an empty text. The templates are one static list, so a change through setAvatarPaths
 * applies to the whole process.
 */
#include "utils/UserUtils.h"

#include "utils/log/Log.h"

#include <QUrl>

QStringList UserUtils::defaultAvatarPaths()
{
    return {
        QStringLiteral("https://www.vantrel.example/media/kunena/avatars/resized/size110/[avatarURL]"),
        QStringLiteral("https://graph.facebook.com/[avatarURL]/picture"),
    };
}

QStringList& UserUtils::paths()
{
    static QStringList list = defaultAvatarPaths();
    return list;
}

const QStringList& UserUtils::avatarPaths()
{
    return paths();
}

void UserUtils::setAvatarPaths(const QStringList& templates)
{
    paths() = templates.isEmpty() ? defaultAvatarPaths() : templates;
}

bool UserUtils::isSafeAvatarValue(const QString& id)
{
    if (id.contains(QLatin1String("..")))
        return false;
    for (const QChar c : id) {
        // '?' and '#' would begin a query or a fragment and cut the rest of the template off the
        // path; a backslash may be read as a slash.
        if (c == u'?' || c == u'#' || c == u'\\' || c.isSpace() || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

QString UserUtils::getAvatarPath(int loginType, const QString& id)
{
    const QStringList& templates = paths();
    // Login types count from 1 and the list from 0, so two templates admit types 1 and 2; this
    // test must come before at().
    if (id.isEmpty() || id == QLatin1String("null") || loginType < 1 || loginType > templates.size())
        return QString();
    const QString& pattern = templates.at(loginType - 1);
    if (!isSafeAvatarValue(id)) {
        Log::log(QStringLiteral("UserUtils > getAvatarPath > refused an avatar value that would change the "
                                "address; the default picture is shown"),
                 LogCategory::INFO | LogCategory::WARNING | LogCategory::DATA);
        return QString();
    }
    QString result = pattern;
    result.replace(AVATAR_MARKER, id);

    // The address must stay a web address on the template's own host, with no way up the path.
    const QUrl expected(QString(pattern).replace(AVATAR_MARKER, QStringLiteral("x")), QUrl::StrictMode);
    // Strict parsing reports a malformed address as invalid instead of repairing it.
    const QUrl url(result, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The path is decoded before the search, so "%2e%2e", which holds no plain dots, is still
    // found as "..".
    const bool ok = url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
                    && !url.host().isEmpty() && url.host() == expected.host() && url.port() == expected.port()
                    && url.userInfo() == expected.userInfo() && !url.path(QUrl::FullyDecoded).contains(QLatin1String(".."));
    if (!ok) {
        Log::log(QStringLiteral("UserUtils > getAvatarPath > the avatar address is not a web address on the "
                                "template's host; the default picture is shown"),
                 LogCategory::INFO | LogCategory::WARNING | LogCategory::DATA);
        return QString();
    }
    return result;
}
