/*
 * Checks how the server's commands about users turn their positional texts into typed values. Each
 * case builds a command by its wire name, mostly through received<T>, which also checks the class,
 * and through CommandFactory directly where a build error or an absent parameter list is wanted.
 * Login and list commands take one XML text whose user elements become records; the others read
 * plain texts by position. Bad input ends in one of two ways: a login without a user or badly
 * nested XML throws CommandBuildError, while other gaps give empty, null or zero values.
 */
#include "net/commands/ErrorResponceCommandBase.h"
#include "net/commands/LoggedInCommand.h"
#include "net/commands/LoggedInConflictCommand.h"
#include "net/commands/LoggedInFailedCommand.h"
#include "net/commands/LoggedOutCommand.h"
#include "net/commands/UserListOnlineCommand.h"
#include "net/commands/UserLoggedOutCommand.h"
#include "net/commands/IncomingCommandSupport.h"

#include <gtest/gtest.h>

TEST(UserCommands, LoggedInReadsTheFirstUserWithEveryAttribute)
{
    // The escaped ampersand, the padded rating and the second user are there on purpose: entities
    // are decoded, " 1450 " is trimmed to 1450, and Bob must not replace Ann.
    const QString xml = "<users>"
                        "<user nickname=\"Ann &amp; co\" id=\"u1\" loggedType=\"1\" avatarurl=\"a.png\" rating=\" 1450 \""
                        " gender=\"f\" fullname=\"Ann Smith\" email=\"ann@example.org\" userType=\"3\"/>"
                        "<user id=\"u2\" nickname=\"Bob\"/></users>";
    for (const char* name : {"LoggedIn", "UserLoggedIn"}) {
        auto command = received<LoggedInCommand>(name, {xml});
        ASSERT_NE(command, nullptr) << name;
        const UserCommandData& u = *command->userData();
        EXPECT_EQ(u.nickname, "Ann & co");
        EXPECT_EQ(u.id, "u1");
        EXPECT_EQ(u.loginType, 1);
        EXPECT_EQ(u.avatarURL, "a.png");
        EXPECT_EQ(u.rating, 1450);
        EXPECT_EQ(u.gender, "f");
        EXPECT_EQ(u.fullName, "Ann Smith");
        EXPECT_EQ(u.email, "ann@example.org");
        EXPECT_EQ(u.userType, "3");
    }
    EXPECT_NE(received<UserLoggedInCommand>("UserLoggedIn", {xml}), nullptr);
}

TEST(UserCommands, UserAttributesAreMatchedExactlyAndDefaultWhenMissing)
{
    // Wrongly cased names are other attributes; what is missing gives empty text or 0.
    auto command = received<LoggedInCommand>(
        "LoggedIn", {"<r><user id=\"u\" LoggedType=\"2\" avatarURL=\"x\" fullName=\"y\" usertype=\"3\" Rating=\"9\"/></r>"});
    ASSERT_NE(command, nullptr);
    const UserCommandData& u = *command->userData();
    EXPECT_EQ(u.loginType, 0);
    EXPECT_EQ(u.rating, 0);
    // A missing attribute of a parsed record reads as empty but not null, which keeps it apart
    // from the null texts of a record that was never filled.
    for (const QString* text : {&u.avatarURL, &u.fullName, &u.userType, &u.nickname, &u.email, &u.gender}) {
        EXPECT_TRUE(text->isEmpty());
        EXPECT_FALSE(text->isNull());
    }
    // A record not yet parsed holds no values.
    const UserCommandData fresh;
    EXPECT_TRUE(fresh.id.isNull());
    EXPECT_EQ(fresh.rating, 0);
}

TEST(UserCommands, LoggedInWithoutAUserIsNotBuilt)
{
    // The first three rows differ: no parameter list at all, a list with no entries, and a list
    // holding one empty text. Each must throw rather than yield a command without user data.
    for (const Command::Params& params :
         {Command::Params(), Command::Params(QVariantList{}), Command::Params(QVariantList{""}),
          Command::Params(QVariantList{"<r/>"}), Command::Params(QVariantList{"<r><User id=\"1\"/></r>"}),
          Command::Params(QVariantList{"<user id=\"1\"/>"}), // the root itself is not a record
          Command::Params(QVariantList{"<r><user id=\"1\"></r>"}), Command::Params(QVariantList{"ok"})}) {
        for (const char* name : {"LoggedIn", "UserLoggedIn"})
            EXPECT_THROW(CommandFactory::getCommand(name, params), CommandBuildError)
                << name << " " << (params && !params->isEmpty() ? params->at(0).toString().toStdString() : "-");
    }
}

TEST(UserCommands, UserListsKeepDocumentOrderAndSkipOtherElements)
{
    for (const char* name : {"UserListOnline", "UserListOffline"}) {
        // The rating follows its prefix, so "0x10" gives 16. The third user has no id yet keeps
        // its place with an empty one; only the game element is left out.
        auto list = received<UserListOnlineCommand>(
            name, {"<list><user id=\"3\" rating=\"0x10\"/><game id=\"g\"/><user id=\"1\"/><user nickname=\"n\"/></list>"});
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->usersData().size(), 3);
        EXPECT_EQ(list->usersData()[0]->id, "3");
        EXPECT_EQ(list->usersData()[0]->rating, 16);
        EXPECT_EQ(list->usersData()[1]->id, "1");
        EXPECT_EQ(list->usersData()[2]->id, "");
        EXPECT_EQ(list->usersData()[2]->nickname, "n");

        // Text without markup, such as "offline", counts as an empty list, whereas the wrongly
        // nested tags further down throw.
        for (const QString& empty : {QString(""), QString("<list/>"), QString("<list><game/></list>"), QString("offline")})
            EXPECT_TRUE(received<UserListOnlineCommand>(name, {empty})->usersData().isEmpty());
        EXPECT_TRUE(received<UserListOnlineCommand>(name, {})->usersData().isEmpty());
        EXPECT_THROW(CommandFactory::getCommand(name, QVariantList{"<list><user></list>"}), CommandBuildError);
    }
    EXPECT_NE(received<UserListOfflineCommand>("UserListOffline", {""}), nullptr);
}

TEST(UserCommands, AnswerAndErrorPositions)
{
    // One set of texts serves both layouts: Error reads id, level and description from positions
    // 0, 1 and 2, the answers read id and description from 0 and 1.
    const QStringList three{"00", "3", "Something went wrong"};
    auto error = received<ErrorCommand>("Error", three);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->errorId(), "00"); // a text: not the success code "0"
    EXPECT_EQ(error->errorLevel(), 3);
    EXPECT_EQ(error->errorDescription(), "Something went wrong");

    for (const char* name : {"UserRegistered", "UserProfileEdited"}) {
        auto answer = received<ErrorResponceCommandBase>(name, three);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->errorId(), "00");
        EXPECT_EQ(answer->errorDescription(), "3"); // position 1, unconverted
        EXPECT_EQ(received<ErrorResponceCommandBase>(name, {"0", ""})->errorId(), "0");
    }

    // Position 2 is absent, so the description is null, and "x2" is no number, so the level falls
    // back to 0.
    auto shortError = received<ErrorCommand>("Error", {"5", "x2"});
    EXPECT_TRUE(shortError->errorDescription().isNull());
    EXPECT_EQ(shortError->errorLevel(), 0);
    // Read through the base, the override still applies.
    const ErrorResponceCommandBase& base = *error;
    EXPECT_EQ(base.errorDescription(), "Something went wrong");
}

TEST(UserCommands, ReasonsConflictsAndLoggedOutUsers)
{
    struct Row
    {
        // Held as Params instead of texts so that a row can be std::nullopt; received() would
        // always pass a list.
        Command::Params params;
        int reason;
    };
    const Row rows[] = {{QVariantList{" 2 "}, 2}, {QVariantList{"1"}, 1}, {QVariantList{"two"}, 0}, {QVariantList{"2x"}, 0},
                        {QVariantList{""}, 0},    {QVariantList{}, 0},    {std::nullopt, 0}};
    for (const Row& r : rows) {
        auto command = std::dynamic_pointer_cast<LoggedOutCommand>(CommandFactory::getCommand("LoggedOut", r.params));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->reasonID(), r.reason);
    }

    // Unlike the numeric reason above, these values stay texts: the spaces around c-17 and the
    // leading zero of "04" survive.
    EXPECT_EQ(received<LoggedInConflictCommand>("LoggedInConflict", {" c-17 "})->conflictID(), " c-17 ");
    EXPECT_EQ(received<LoggedInFailedCommand>("LoggedInFailed", {"04"})->reasonID(), "04");
    EXPECT_EQ(received<UserLoggedOutCommand>("UserLoggedOut", {"u9", ""})->userId(), "u9");
    EXPECT_TRUE(received<UserLoggedOutCommand>("UserLoggedOut", {})->userId().isNull());
}
