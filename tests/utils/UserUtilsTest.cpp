#include "utils/UserUtils.h"

#include <gtest/gtest.h>

namespace {
struct TemplatesGuard
{
    ~TemplatesGuard() { UserUtils::setAvatarPaths({}); }
};
} // namespace

TEST(UserUtils, GetAvatarPath)
{
    UserUtils::setAvatarPaths(
        {"https://site.test/media/avatars/size110/[avatarURL]", "https://pics.test/[avatarURL]/picture"});
    TemplatesGuard guard;
    struct Row
    {
        int loginType;
        QString id;
        QString expected;
    };
    const Row rows[] = {
        {1, "42", "https://site.test/media/avatars/size110/42"},
        {1, "users/avatar62.jpg", "https://site.test/media/avatars/size110/users/avatar62.jpg"},
        {2, "abc", "https://pics.test/abc/picture"},
        {1, "", ""},
        {1, "null", ""},
        {0, "42", ""}, // anonymous: no template
        {3, "42", ""}, // past the last template
        {-1, "42", ""},
        // Values that would lead elsewhere give the default picture.
        {1, "../../etc/passwd", ""},
        {1, "a/../b", ""},
        {1, "%2e%2e/admin", ""},
        {1, "x?redirect=evil", ""},
        {1, "x#frag", ""},
        {1, "a\\b", ""},
        {1, "a b", ""},
        {1, "a\nb", ""},
        {1, QString("a") + QChar(0x7f), ""},
        {2, "@evil.test", "https://pics.test/@evil.test/picture"}, // stays on the picture host
    };
    for (const Row& r : rows)
        EXPECT_EQ(UserUtils::getAvatarPath(r.loginType, r.id), r.expected) << r.loginType << " " << r.id.toStdString();
}

TEST(UserUtils, MarkerTwiceAndHostChecks)
{
    TemplatesGuard guard;
    UserUtils::setAvatarPaths({"https://site.test/[avatarURL]/[avatarURL].png", "[avatarURL]"});
    EXPECT_EQ(UserUtils::getAvatarPath(1, "7"), "https://site.test/7/7.png");
    // A template that is nothing but the marker lets the value pick the host: refused.
    EXPECT_EQ(UserUtils::getAvatarPath(2, "https://evil.test/x"), "");
    EXPECT_EQ(UserUtils::getAvatarPath(2, "javascript:alert(1)"), "");

    UserUtils::setAvatarPaths({}); // back to the built-in templates
    EXPECT_EQ(UserUtils::avatarPaths(), UserUtils::defaultAvatarPaths());
    EXPECT_TRUE(UserUtils::getAvatarPath(2, "abc").endsWith("/abc/picture"));
    EXPECT_TRUE(UserUtils::getAvatarPath(1, "42").endsWith("/media/kunena/avatars/resized/size110/42"));
}
