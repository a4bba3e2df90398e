#include "data/DataModel.h"
#include "data/Game.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<Game*> ids(const ObservableList<GamePtr>& list)
{
    std::vector<Game*> out;
    for (const GamePtr& g : list)
        out.push_back(g.get());
    return out;
}
} // namespace

TEST(DataModel, HoldersStartEmptyAndAreNeverReplaced)
{
    DataModel model;
    EXPECT_TRUE(model.users().allUsers().empty());
    EXPECT_EQ(model.users().curretnUser(), nullptr);
    EXPECT_TRUE(model.games().allGames().empty());
    EXPECT_TRUE(model.games().customGames().empty());
    EXPECT_EQ(model.games().quickGame(), nullptr);
    EXPECT_EQ(model.games().anonymousGame(), nullptr);
    EXPECT_TRUE(model.chat().chatRooms().empty());
    EXPECT_EQ(model.chat().mainChatRoom(), nullptr);
    // The holders were made and the base initialised: rawData is absent, not unset.
    EXPECT_TRUE(model.rawData().isAbsent());
    EXPECT_TRUE(model.users().rawData().isAbsent());
    EXPECT_EQ(&model.users(), &model.users());
}

TEST(DataModel, CurrentUserIsObservedByIdentity)
{
    UsersData users;
    int changes = 0;
    users.onPropertyChange(QStringLiteral("curretnUser"), [&](PropertyChangeEvent&) { ++changes; });
    auto me = std::make_shared<CurrentUser>(QString());
    users.setCurretnUser(me);
    users.setCurretnUser(me);
    EXPECT_EQ(changes, 1);
    // Another object with the same values is another user.
    users.setCurretnUser(std::make_shared<CurrentUser>(QString()));
    EXPECT_EQ(changes, 2);
}

TEST(GamesData, QuickAndAnonymousAccessorsKeepAllGamesInStep)
{
    GamesData games;
    auto other = std::make_shared<Game>();
    auto a = std::make_shared<Game>();
    auto b = std::make_shared<Game>();
    auto anon = std::make_shared<Game>();
    games.allGames().append(other);
    games.customGames().append(a);

    games.setQuickGame(a);
    EXPECT_EQ(ids(games.allGames()), (std::vector<Game*>{other.get(), a.get()}));

    games.setAnonymousGame(anon);
    games.setQuickGame(b); // A leaves, B is appended at the end
    EXPECT_EQ(ids(games.allGames()), (std::vector<Game*>{other.get(), anon.get(), b.get()}));
    EXPECT_EQ(games.quickGame(), b);

    games.setQuickGame(b); // the same game again changes nothing
    EXPECT_EQ(ids(games.allGames()), (std::vector<Game*>{other.get(), anon.get(), b.get()}));

    games.setQuickGame(nullptr); // absent only takes the previous game out
    EXPECT_EQ(ids(games.allGames()), (std::vector<Game*>{other.get(), anon.get()}));
    EXPECT_EQ(games.quickGame(), nullptr);
    games.setQuickGame(nullptr);
    EXPECT_EQ(games.allGames().size(), 2);

    games.setAnonymousGame(nullptr);
    EXPECT_EQ(ids(games.allGames()), (std::vector<Game*>{other.get()}));
    // customGames is never touched by the accessors.
    EXPECT_EQ(ids(games.customGames()), (std::vector<Game*>{a.get()}));
}

TEST(GamesData, AccessorRemovesOnlyTheFirstOccurrence)
{
    GamesData games;
    auto a = std::make_shared<Game>();
    games.setQuickGame(a);
    games.allGames().append(a); // listed a second time by someone else
    games.setQuickGame(nullptr);
    ASSERT_EQ(games.allGames().size(), 1);
    EXPECT_EQ(games.allGames()[0], a);
}
