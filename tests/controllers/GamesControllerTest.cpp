// The games controller's store, queues and custom games, through the fake transport.
#include "controllers/GamesControllerFixtures.h"

#include "data/AIUser.h"
#include "data/GameState.h"
#include "data/GameType.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace games_test;

namespace {

// Builds one self-closing game element with the attributes in the order given. Values are
// HTML-escaped, so a quote or ampersand inside a value cannot end the attribute early; names go in
// unchanged. The pairs id/c1 and type/3 become id="c1" type="3". Tests leave an attribute out of
// the list to leave it out of the record.
QString gameXml(const Attributes& attributes)
{
    QString xml = QStringLiteral("<game");
    for (const auto& a : attributes)
        xml += QStringLiteral(" ") + a.first + QStringLiteral("=\"") + a.second.toHtmlEscaped() + QStringLiteral("\"");
    return xml + QStringLiteral("/>");
}

// Joins the game elements without a separator inside one enclosing element, the form in which
// NewGameList and GamesRestored receive their single parameter here.
QString gamesXml(const QStringList& games)
{
    return QStringLiteral("<games>") + games.join(QString()) + QStringLiteral("</games>");
}

} // namespace

// Lookups are compared by pointer, because the quick game's id is still empty at this point and so
// cannot identify it.
TEST_F(GamesFake, GetGameFindsOrMakesAndNeverTwice)
{
    const GamePtr a = games->getGame("g-1");
    EXPECT_EQ(a->id(), "g-1");
    EXPECT_EQ(a->state(), GameState::CREATED);
    EXPECT_EQ(games->getGame("g-1"), a);
    // One entry after two lookups shows that the second call found the stored game and did not
    // append another.
    EXPECT_EQ(model->games().allGames().items(), std::vector<GamePtr>{a});

    const GamePtr quick = games->getQuickGame();
    EXPECT_EQ(games->getQuickGame(), quick);
    EXPECT_EQ(quick->name(), "Quick Game");
    EXPECT_EQ(quick->id(), "");
    const GamePtr anonymous = games->getAnonymousGame();
    EXPECT_EQ(anonymous->name(), "Anonymous Game");
    EXPECT_TRUE(anonymous->hiddenPlayers());
    // The store lists games in the order they were made. The log-out test relies on the same
    // order, read backwards.
    EXPECT_EQ(model->games().allGames().items(), (std::vector<GamePtr>{a, quick, anonymous}));

    // After the log-out has removed it, a new quick game.
    receive("LoggedOut");
    // The local pointer quick still holds the removed game, so its address cannot be reused and a
    // different pointer really means a new game.
    EXPECT_NE(games->getQuickGame(), quick);
}

// The rating is cut down to whole hundreds, then 200 is taken off and added: 1250 becomes 1200 and
// gives 1000 to 1400, and 1299 gives the same range. A rating of 50 counts as 0, so the minimum is
// -200; it is not held at zero.
TEST_F(GamesFake, NewCustomGameRatingRangeFollowsTheRatingInHundreds)
{
    const struct
    {
        int rating, min, max;
    } cases[] = {{1250, 1000, 1400}, {1000, 800, 1200}, {1299, 1000, 1400}, {50, -200, 200}, {0, -200, 200}};
    for (const auto& c : cases) {
        // The rating must be set before the game is made, since the range is worked out from the
        // local player's rating at creation.
        me()->setRating(c.rating);
        const GamePtr game = games->getNewCustomGames();
        EXPECT_EQ(game->minRating(), c.min) << c.rating;
        EXPECT_EQ(game->maxRating(), c.max) << c.rating;
    }
}

// A fresh custom game exists locally first: it has a made-up id, the local player as creator and
// White, and the state IN_CREATION until createCustomGame is called.
TEST_F(GamesFake, NewCustomGamesAreNamedAndNumberedPerCreator)
{
    const GamePtr first = games->getNewCustomGames();
    EXPECT_EQ(first->name(), "player1");
    ASSERT_TRUE(first->id().startsWith("player_1_"));
    bool numeric = false;
    // The prefix player_1_ is nine characters long, so mid(9) leaves just the random part. Reading
    // it as a 64-bit number lets a value beyond 32 bits parse and then fail the bound below,
    // instead of failing as not numeric.
    const qint64 random = first->id().mid(9).toLongLong(&numeric);
    EXPECT_TRUE(numeric);
    EXPECT_GE(random, 0);
    // The upper bound is one below the largest signed 32-bit integer.
    EXPECT_LE(random, 2147483646);
    EXPECT_EQ(first->creator(), me());
    EXPECT_EQ(first->whitePlayer(), me());
    EXPECT_EQ(first->gameType(), GameType::FRIEND);
    EXPECT_EQ(first->duration(), 900000);
    EXPECT_EQ(first->state(), GameState::IN_CREATION);
    EXPECT_EQ(model->games().customGames().items(), std::vector<GamePtr>{first});
    // Making the game raises gameInCreation with the temporary id, before the server knows of the
    // game.
    EXPECT_EQ(raised, QStringList{"gameInCreation:" + first->id()});

    // The number in the name goes up while the first game is still listed. Later the name matters:
    // it is how the server's NewGameCreated finds this local game.
    EXPECT_EQ(games->getNewCustomGames()->name(), "player2");
    EXPECT_TRUE(sent("NewGameCreate").isEmpty()); // nothing goes out before creation
}

TEST_F(GamesFake, GameRecordFieldsAreCopiedOnlyWhenGivenExceptTheDuration)
{
    receive("NewGameList", {gamesXml({gameXml({{"id", "c1"},
                                               {"type", "3"},
                                               {"name", "Evening"},
                                               {"duration", "120000"},
                                               {"minRating", "900"},
                                               {"maxRating", "1500"},
                                               {"password", "x1"},
                                               {"creatorId", "u7"}})})});
    // The lookup goes through known and not getGame, because getGame would make a missing game and
    // hide that the list had not stored it.
    const GamePtr game = known("c1");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->name(), "Evening");
    EXPECT_EQ(game->duration(), 120000);
    EXPECT_EQ(game->minRating(), 900);
    EXPECT_EQ(game->maxRating(), 1500);
    EXPECT_EQ(game->creator(), users->hasUser("u7"));
    EXPECT_TRUE(game->hasPassword());

    // A record without duration gives 15 minutes; without name, ratings or password it leaves
    // them as they were.
    receive("NewGameList", {gamesXml({gameXml({{"id", "c1"}, {"type", "3"}})})});
    // The same pointer now shows the new duration, so a repeated record updates the stored game in
    // place. 120000 falls back to 900000 milliseconds.
    EXPECT_EQ(game->duration(), 900000);
    EXPECT_EQ(game->name(), "Evening");
    EXPECT_EQ(game->minRating(), 900);
    EXPECT_TRUE(game->hasPassword());
    EXPECT_EQ(model->games().customGames().items(), std::vector<GamePtr>{game});
    // The event is raised again for a game already in the list, although the list itself holds it
    // once. Listeners must therefore cope with a repeated gameCreated for one id.
    EXPECT_EQ(raised, (QStringList{"gameCreated:c1", "gameCreated:c1"}));
}

// A record of type 1 and one without a type are dropped before they reach the store, so they raise
// no event; the type 3 record between the same tags is still taken.
TEST_F(GamesFake, NewGameListKeepsOnlyCustomGames)
{
    receive("NewGameList", {gamesXml({gameXml({{"id", "q9"}, {"type", "1"}}), gameXml({{"id", "n0"}}),
                                      gameXml({{"id", "c2"}, {"type", "3"}})})});
    EXPECT_FALSE(known("q9"));
    EXPECT_FALSE(known("n0"));
    EXPECT_EQ(model->games().customGames().size(), 1);
    EXPECT_EQ(raised, QStringList{"gameCreated:c2"});
}

TEST_F(GamesFake, OtherPlayersGamePasswordsAreNeitherKeptNorLogged)
{
    // The capture has to exist before the commands arrive, or their log lines would be missed.
    LogCapture log;
    receive("NewGameCreated", {"c3", "3", "Private", "0", "0", "0", "pw-secret-1", "u8"});
    receive("NewGameList", {gamesXml({gameXml({{"id", "c4"}, {"type", "3"}, {"password", "pw-secret-2"}})})});
    receive("GamesRestored",
            {gamesXml({gameXml({{"id", "c5"}, {"type", "3"}, {"password", "pw-secret-3"}, {"whiteId", "u8"}})})});
    // The three ids cover the three ways a password can come in: a single creation, the lobby list
    // and the restore. Each keeps the fact that there is a password but leaves the text empty.
    for (const QString id : {"c3", "c4", "c5"}) {
        ASSERT_TRUE(known(id)) << id.toStdString();
        EXPECT_TRUE(known(id)->hasPassword()) << id.toStdString();
        EXPECT_EQ(known(id)->password(), "") << id.toStdString();
    }
    // Without this check the loop below would also pass on an empty log and prove nothing.
    EXPECT_FALSE(log.lines.isEmpty());
    for (const QString& line : log.lines)
        EXPECT_FALSE(line.contains("pw-secret")) << line.toStdString();

    // Joining sends what the player typed; the server decides.
    games->joinCustomGame(known("c3"), "typed-guess");
    games->joinCustomGame(known("c4"));
    // The typed text goes out as it is, without a local comparison, and a join without a password
    // sends an empty second parameter.
    EXPECT_EQ(sent("NewGameJoin"), (QStringList{"NewGameJoin(c3,typed-guess)", "NewGameJoin(c4,)"}));
}

TEST_F(GamesFake, NewGameCreatedFindsTheLocalGameByNameOnlyForTheLocalCreator)
{
    // A rating of 1000 fixes the range at 800 to 1200, which the sent command below has to carry.
    me()->setRating(1000);
    const GamePtr local = games->getNewCustomGames();
    local->setPassword("mine");
    games->createCustomGame(local);
    // The parameters are type, name, duration, minimum, maximum and password. The temporary id is
    // not sent, which is why the reply has to be matched by name and creator.
    EXPECT_EQ(sent("NewGameCreate"), QStringList{"NewGameCreate(3,player1,900000,800,1200,mine)"});

    // Another player's game of the same name is a game of its own.
    receive("NewGameCreated", {"s-other", "3", "player1", "0", "0", "0", "", "u9"});
    const GamePtr other = known("s-other");
    ASSERT_TRUE(other);
    EXPECT_NE(other, local);
    EXPECT_EQ(other->whitePlayer(), users->hasUser("u9"));
    // The local game still has its temporary id, so the other player's reply has not been taken
    // for the answer to this creation.
    EXPECT_TRUE(local->id().startsWith("player_1_"));

    receive("NewGameCreated", {"s-mine", "3", "player1", "900000", "800", "1200", "mine", "me"});
    // The server's id replaces the temporary one on the same object, so pointers held elsewhere
    // stay valid.
    EXPECT_EQ(local->id(), "s-mine");
    EXPECT_EQ(local->password(), "mine"); // the creator's own password stays for the creator
    EXPECT_EQ(local->whitePlayer(), me());
    // The local game keeps its first place and appears once: the reply added no second entry for
    // it.
    EXPECT_EQ(model->games().customGames().items(), (std::vector<GamePtr>{local, other}));
    EXPECT_EQ(model->games().allGames().items(), (std::vector<GamePtr>{local, other}));
}

TEST_F(GamesFake, QueueRepliesSeatTheLocalPlayerAndKnownUsersOnly)
{
    // The reply alone is enough to seat the local player; no game was asked for beforehand.
    receive("AnonymousPlayQueueJoined");
    const GamePtr game = games->getAnonymousGame();
    EXPECT_EQ(game->whitePlayer(), me());
    EXPECT_EQ(game->state(), GameState::WAITING_PALYERS);
    receive("AnonymousPlayQueueJoined"); // a seated user keeps the seat
    EXPECT_EQ(game->numPlayers(), 1);

    // A queue list names players the client may not know. An unknown id leaves its seat empty and
    // makes no user, whereas the start command further down does make one.
    receive("AnonymousPlayQueuePlayers", {"a1", "me", "never-met", ""});
    EXPECT_EQ(game->blackPlayer(), nullptr);
    EXPECT_FALSE(users->hasUser("never-met"));

    receive("AnonymousPlayQueueLeft");
    EXPECT_EQ(game->numPlayers(), 0);
    EXPECT_EQ(game->state(), GameState::CREATED);

    // Here the local player comes second, which gives board position 1. The duration 0 falls back
    // to 900000, and the last parameter sets the duration to count per move.
    receive("AnonymousPlayStarted", {"a1", "never-met", "me", "u3", "0", "true"});
    EXPECT_EQ(game->whitePlayer(), users->hasUser("never-met"));
    EXPECT_TRUE(game->whitePlayer());
    EXPECT_EQ(game->blackPlayer(), me());
    EXPECT_EQ(game->gameType(), GameType::ANONYMOUS);
    EXPECT_TRUE(game->hiddenPlayers());
    EXPECT_TRUE(game->isDurationPerMove());
    EXPECT_EQ(game->duration(), 900000);
    EXPECT_EQ(game->state(), GameState::RUNNING);
    EXPECT_EQ(game->board()->playerPosition(), 1);

    // The next game, once this one has ended, starts on the same record, with the seats the new
    // start brings.
    receive("GameEnded", {"a1", "never-met", "me", "u3", "never-met", "me", "u3", "5", "0", "-5", "1"});
    receive("AnonymousPlayStarted", {"a2", "me", "u3", "u4", "60000", "false"});
    EXPECT_EQ(games->getAnonymousGame(), game);
    EXPECT_EQ(game->id(), "a2");
    // In the second start the local player comes first, so the position must be worked out anew
    // and not kept from the game before.
    EXPECT_EQ(game->board()->playerPosition(), 0);
}

// Joining players take the free seats in order, White, Black and then the third. A leaving player
// empties the seat without moving the others up: after u2 leaves, Black is empty although the
// local player still sits behind it.
TEST_F(GamesFake, CustomGameSeatsAndStatesFollowJoinsAndLeaves)
{
    const GamePtr game = games->getGame("c6");
    receive("NewGameJoined", {"c6", "u1"});
    receive("NewGameJoined", {"c6", "u2"});
    receive("NewGameJoined", {"c6", "me"});
    EXPECT_EQ(game->numPlayers(), 3);
    EXPECT_EQ(game->state(), GameState::CREATED); // custom games stay CREATED
    receive("NewGameLeft", {"c6", "u2"});
    EXPECT_EQ(game->blackPlayer(), nullptr);
    EXPECT_EQ(raised, (QStringList{"userJoined:c6", "userJoined:c6", "userJoined:c6", "userLeft:c6"}));

    // The state is set by hand because joins do not take a CREATED game into the waiting states.
    // From WAITING_PALYERS the third player makes the game ready, and one leaving takes it back.
    game->setState(GameState::WAITING_PALYERS);
    receive("NewGameJoined", {"c6", "u5"});
    EXPECT_EQ(game->state(), GameState::PALYERS_READY);
    receive("NewGameLeft", {"c6", "u1"});
    EXPECT_EQ(game->state(), GameState::WAITING_PALYERS);
}

// None of the three seats holds the local player, so the start gives the game neither a board nor
// a running clock. It still leaves the lobby list and counts among the running games.
TEST_F(GamesFake, NewGameStartedWithoutTheLocalPlayerOnlyMarksTheGameRunning)
{
    receive("NewGameList",
            {gamesXml({gameXml({{"id", "c7"}, {"type", "3"}, {"whiteId", "u1"}, {"blackId", "u2"}, {"greenId", "u3"}})})});
    receive("NewGameStarted", {"c7"});
    const GamePtr game = known("c7");
    EXPECT_EQ(game->state(), GameState::RUNNING);
    EXPECT_FALSE(game->board());
    EXPECT_FALSE(game->clockRunning());
    EXPECT_TRUE(model->games().customGames().empty());
    EXPECT_EQ(raised.last(), "gameStarted:c7");
    EXPECT_EQ(games->getRunningGames(), std::vector<GamePtr>{game});
}

TEST_F(GamesFake, DestroyingAndRemovingGames)
{
    // An id never seen is made and removed again.
    receive("NewGameDestroyed", {"ghost"});
    // The size is asserted first because the line for the state indexes the first element.
    ASSERT_EQ(raisedGames.size(), 1u);
    EXPECT_EQ(raised, QStringList{"gameDestroyed:ghost"});
    EXPECT_EQ(raisedGames[0]->state(), GameState::DESTROYED);
    EXPECT_TRUE(model->games().allGames().empty());

    const GamePtr game = games->getNewCustomGames();
    games->createCustomGame(game);
    games->destroyCustomGame(game);
    // Asking for destruction changes the state at once and leaves the removal to the server's
    // answer.
    EXPECT_EQ(game->state(), GameState::PENDING_DESTROY);
    games->startCustomGame(game); // being destroyed: nothing is sent
    // The command carries the temporary id, as no NewGameCreated has replaced it yet.
    EXPECT_EQ(sent("NewGameDestroy"), QStringList{"NewGameDestroy(" + game->id() + ")"});
    EXPECT_TRUE(sent("NewGameStart").isEmpty());

    // A cancelled creation leaves the store without a word to the server.
    const GamePtr cancelled = games->getNewCustomGames();
    games->removeCustomGame(cancelled);
    EXPECT_FALSE(model->games().customGames().contains(cancelled));
    EXPECT_FALSE(model->games().allGames().contains(cancelled));
    // A cancelled game still raises an event with the game itself, so listeners can let go of it.
    EXPECT_EQ(raisedGames.back(), cancelled);

    // The quick game's removal clears the model's quick game and carries it.
    const GamePtr quick = startQuick("q1", "me", "u1", "u2");
    receive("NewGameDestroyed", {"q1"});
    EXPECT_EQ(raisedGames.back(), quick);
    // The lookup reads the model's pointer directly, since getQuickGame would make a new game.
    EXPECT_EQ(model->games().quickGame(), nullptr);
}

TEST_F(GamesFake, OnlineCustomGameStartsOnlyWhenTheServerSaysSo)
{
    const GamePtr game = games->getNewCustomGames();
    games->createCustomGame(game);
    receive("NewGameCreated", {"s1", "3", "player1", "0", "0", "0", "", "me"});
    games->joinCustomGame(game);
    games->leaveCustomGame(game);
    games->startCustomGame(game);
    // Starting sends a request and nothing more; the state below is still CREATED.
    EXPECT_EQ(sent("NewGameStart"), QStringList{"NewGameStart(s1)"});
    EXPECT_EQ(sent("NewGameLeave"), QStringList{"NewGameLeave(s1)"});
    EXPECT_EQ(game->state(), GameState::CREATED);

    // The creator already has White, so these two joins fill the remaining seats. With the local
    // player seated, the start now builds a board and runs the clock.
    receive("NewGameJoined", {"s1", "u1"});
    receive("NewGameJoined", {"s1", "u2"});
    receive("NewGameStarted", {"s1"});
    EXPECT_EQ(game->state(), GameState::RUNNING);
    ASSERT_TRUE(game->board());
    EXPECT_TRUE(game->clockRunning());
    EXPECT_TRUE(model->games().customGames().empty());
}

TEST_F(GamesFake, LogOutDropsEveryGameLastFirst)
{
    const GamePtr quick = startQuick("q1", "me", "u1", "u2");
    const GamePtr custom = games->getNewCustomGames();
    const GamePtr listed = games->getGame("c8");
    // Making the games has raised events of its own. They are cleared so that the list below holds
    // just those of the log-out.
    raised.clear();
    raisedGames.clear();

    receive("LoggedOut");
    // The games were made in the order quick, custom, listed and are dropped in reverse.
    EXPECT_EQ(raisedGames, (std::vector<GamePtr>{listed, custom, quick}));
    for (const GamePtr& g : {quick, custom, listed})
        EXPECT_EQ(g->state(), GameState::DESTROYED);
    EXPECT_TRUE(model->games().allGames().empty());
    EXPECT_TRUE(model->games().customGames().empty());
    EXPECT_EQ(model->games().quickGame(), nullptr);
    EXPECT_EQ(model->games().anonymousGame(), nullptr);
}

TEST_F(GamesFake, RestoreIsAskedOnEveryLoginAndAtConstructionWhenAlreadyLoggedIn)
{
    // The login in the fixture's set-up has already caused one request.
    EXPECT_EQ(sent("GamesRestore"), QStringList{"GamesRestore(0)"});
    link.reconnect();
    receive("LoggedIn", {userRecord("me", "player")});
    EXPECT_EQ(sent("GamesRestore").size(), 2);

    // A controller made while connected and logged in asks at once.
    me()->setIsLogged(true);
    // The new controller has its own model but shares the link and the users, so it finds the
    // logged-in player there. Its construction alone brings the count from 2 to 3, with no
    // LoggedIn received.
    auto second = CommandsHandler::create<GamesController>(link.proxy, std::make_shared<DataModel>(), users);
    EXPECT_EQ(sent("GamesRestore").size(), 3);
}

TEST_F(GamesFake, LobbyCommandsWithoutGameIdAreIgnored)
{
    LogCapture log;
    // Because this game's id is empty too, a lookup by an empty id would find it, and each command
    // below could then seat, start, end or destroy it by mistake.
    const GamePtr quick = games->getQuickGame(); // id "" until it starts
    receive("NewGameCreated", {"", "3", "x", "0", "0", "0", "", "u1"});
    receive("NewGameDestroyed", {""});
    receive("NewGameJoined", {"", "u1"});
    receive("NewGameStarted", {""});
    receive("GameEnded", {"", "u1", "u2", "u3", "u1", "u2", "u3", "0", "0", "0", "0"});
    EXPECT_EQ(model->games().quickGame(), quick);
    EXPECT_EQ(quick->state(), GameState::CREATED);
    EXPECT_EQ(quick->numPlayers(), 0);
    EXPECT_FALSE(quick->gameEndData());
    EXPECT_EQ(model->games().allGames().items(), std::vector<GamePtr>{quick});
    EXPECT_TRUE(raised.isEmpty());
    // Five commands arrive and four lines with this text are expected, so one of them is turned
    // away without it.
    EXPECT_EQ(log.count("no game id, ignored"), 4);
}

TEST(GamesControllerAlone, WorksWithoutModelLinkOrUsers)
{
    LogCapture log;
    // Nothing is passed in, so each call below has to manage without a model, a server link and
    // users.
    auto games = CommandsHandler::create<GamesController>();
    const GamePtr quick = games->getQuickGame();
    // An empty id finds the quick game, which is why the lobby handlers must turn empty ids away
    // themselves.
    EXPECT_EQ(games->getGame(""), quick);
    const GamePtr custom = games->getNewCustomGames();
    // With no local user there is no name to put in front, and the number stands alone.
    EXPECT_EQ(custom->name(), "1");
    games->createCustomGame(custom);
    games->joinQuickGame();
    // Creation still moves the game on from IN_CREATION; just the sending is skipped, with a log
    // line.
    EXPECT_EQ(custom->state(), GameState::CREATED);
    EXPECT_TRUE(log.contains("no server link"));
    EXPECT_EQ(games->startGame(quick)->state(), GameState::RUNNING);
    // The game runs without a board because no local player is seated in it.
    EXPECT_FALSE(quick->board());
}

TEST_F(GamesFake, HandlersLogTheirEventButNotThePlayerListsOrTheRestore)
{
    LogCapture log;
    receive("QuickPlayQueuePlayers", {"", "me", "", ""});
    receive("GamesRestored", {"<games/>"});
    // This has to be checked before the next command, whose handler writes a line with this very
    // prefix into the same capture.
    EXPECT_FALSE(log.contains("GamesController >"));
    receive("QuickPlayQueueJoined");
    EXPECT_EQ(log.count("GamesController > onQuickPlayQueueJoined > event: [CommandEvent type=\"QuickPlayQueueJoined\""), 1);
}
