/*
 * Checks the player classes User, CurrentUser and AIUser: the values their constructors leave
 * behind, the change notifications their setters raise, and how a current user's secrets stay out
 * of notifications and log lines. expectUser compares one object with an Expected record, so a
 * constructor case reads as one row. The log tests swap the shared Log sink for a lambda that
 * fills a local list, and take it out again before asserting on the lines.
 */
#include "data/AIUser.h"
#include "data/CurrentUser.h"
#include "data/User.h"
#include "data/UserLogInType.h"
#include "data/UserType.h"
#include "utils/log/Log.h"

#include <gtest/gtest.h>

namespace {
struct Expected
{
    QString id, nickname;
    int loginType;
    OptionalText avatarURL;
    int rating;
    QString gender;
    bool online;
    QString userType;
};

// Uses EXPECT rather than ASSERT, so one run reports each field that differs, labelled with the
// case name. Full name and email are not part of Expected because no constructor case here sets
// them; both must be absent.
void expectUser(const User& u, const Expected& e, const char* what)
{
    EXPECT_EQ(u.id(), e.id) << what;
    EXPECT_EQ(u.nickname(), e.nickname) << what;
    EXPECT_EQ(u.loginType(), e.loginType) << what;
    EXPECT_EQ(u.avatarURL(), e.avatarURL) << what;
    EXPECT_EQ(u.rating(), e.rating) << what;
    EXPECT_EQ(u.gender(), e.gender) << what;
    EXPECT_EQ(u.online(), e.online) << what;
    EXPECT_EQ(u.userType(), e.userType) << what;
    EXPECT_EQ(u.fullName(), std::nullopt) << what;
    EXPECT_EQ(u.email(), std::nullopt) << what;
}
} // namespace

TEST(User, DefaultsAndConstructorOrder)
{
    // The default picture address is present but empty, which differs from the absent one that a
    // computer player has.
    expectUser(User(), {"", "", 0, QString(""), 1000, "male", true, "1"}, "no arguments");
    // Arguments in order: id, nickname, loginType, avatarURL, rating, gender, online, userType.
    expectUser(User("7", "Ann", 1, QString("http://a/x"), 1500, "female", false, QString("3")),
               {"7", "Ann", 1, QString("http://a/x"), 1500, "female", false, "3"}, "every argument");
    expectUser(User("7", "Ann", 1, QString(""), 1000, "male", true, QString("")),
               {"7", "Ann", 1, QString(""), 1000, "male", true, UserType::GUEST}, "empty account type");
    expectUser(User("7", "Ann", 2, QString(""), 1000, "male", true, std::nullopt),
               {"7", "Ann", 2, QString(""), 1000, "male", true, UserType::GUEST}, "absent account type");

    // CurrentUser takes the first seven in the same order; the account type stays at its default.
    CurrentUser me("9", "Me", UserLogInType::REGISTERED, QString("http://a/me"), 1200, "female", false);
    expectUser(me, {"9", "Me", 1, QString("http://a/me"), 1200, "female", false, "1"}, "current user");
    EXPECT_FALSE(me.isAuthenticated());
    EXPECT_FALSE(me.isLogged());
    EXPECT_EQ(me.username(), std::nullopt);
    EXPECT_EQ(me.pass(), std::nullopt);
    EXPECT_EQ(me.identifierKey(), std::nullopt);
    expectUser(CurrentUser(""), {"", "", 0, QString(""), 1000, "male", true, "1"}, "current user, id only");

    // A computer player: no picture address at all (absent, not "").
    expectUser(AIUser("AI_1"), {"AI_1", "AI", UserLogInType::ANONYMOUS, std::nullopt, 0, "male", true, "1"},
               "computer player");
}

TEST(User, ToStringAndChangeNotifications)
{
    User u("42", "Ann");
    EXPECT_EQ(u.toString(), "{ User: Ann 42 }");

    QStringList seen;
    u.on<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE, [&](PropertyChangeEvent& e) {
        seen << e.property() + "=" + e.oldValue().toString() + ">" + e.newValue().toString();
    });
    // "Ann" came from the constructor and 1000 is the default rating, so neither call changes
    // anything.
    u.setNickname("Ann"); // same value: nothing
    u.setRating(1000);    // same value: nothing
    u.setNickname("Bob");
    u.setFullName(QString("Bob B"));
    u.setAvatarURL(std::nullopt);
    // Absent values turn into empty text, hence "fullName=>Bob B". The picture address goes from
    // "" to absent: both sides print as nothing, yet it still counts as a change.
    EXPECT_EQ(seen, (QStringList{"nickname=Ann>Bob", "fullName=>Bob B", "avatarURL=>"}));
}

TEST(CurrentUser, SecretsNeverReachNotificationsStringsOrLog)
{
    auto me = std::make_shared<CurrentUser>("1", "Me");
    QList<PropertyChangeEvent> changes;
    me->on<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE, [&](PropertyChangeEvent& e) { changes.append(e); });
    me->setPass(QString("hunter2-secret"));
    me->setIdentifierKey(QString("token-XYZ-123"));
    me->setPass(QString("hunter2-secret")); // unchanged: no notification
    // Three setter calls but two changes. The assertion also stops the test before changes[0] and
    // changes[1] are read from a shorter list.
    ASSERT_EQ(changes.size(), 2);
    for (const auto& c : changes) {
        // An invalid QVariant on both sides tells listeners that a secret changed without handing
        // them the old or new value.
        EXPECT_FALSE(c.oldValue().isValid()) << c.property().toStdString();
        EXPECT_FALSE(c.newValue().isValid()) << c.property().toStdString();
    }
    EXPECT_EQ(changes[0].property(), "pass");
    EXPECT_EQ(changes[1].property(), "identifierKey");
    EXPECT_EQ(me->pass(), QString("hunter2-secret"));
    EXPECT_FALSE(me->toString().contains("hunter2"));

    QStringList lines;
    Log::setSink([&](const QString& l) { lines << l; });
    Log::log("sending hunter2-secret and token-XYZ-123", LogCategory::INFO);
    // The identifier key is still held here; just the password is given up, so the next line may
    // show it in plain text.
    me->setPass(std::nullopt); // released: no longer a secret of this holder
    Log::log("after hunter2-secret", LogCategory::INFO);
    // The sink refers to the local list, and a failing ASSERT returns at once, so the sink has to
    // be removed before the first assertion.
    Log::setSink({});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[0].contains("hunter2")) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains("token-XYZ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("hunter2"));

    // A generic by-name fill of a secret goes through the same guarded setter, never into extras.
    me->setRawData(RawData(QVariantMap{{"pass", "p2-secret"}, {"nickname", "Neo"}}));
    EXPECT_EQ(me->pass(), QString("p2-secret"));
    EXPECT_EQ(me->nickname(), "Neo");
    EXPECT_TRUE(me->extras().isEmpty());
}

TEST(CurrentUser, SharedKeyStaysSecretWhileAnyHolderKeepsIt)
{
    CurrentUser a("1");
    auto b = std::make_unique<CurrentUser>("2");
    a.setIdentifierKey(QString("shared-key-777"));
    b->setIdentifierKey(QString("shared-key-777"));
    // Both holders registered the same text. If destroying b simply dropped that text from the
    // secrets, the key that a still holds would appear in the log.
    b.reset();
    QStringList lines;
    Log::setSink([&](const QString& l) { lines << l; });
    Log::log("key shared-key-777", LogCategory::INFO);
    Log::setSink({});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines[0].contains("shared-key-777"));
}
