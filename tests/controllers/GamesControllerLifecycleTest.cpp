// The life of a game record in the games controller: removal from inside the game's own events,
// what a removed game still does, the reused queue records, repeated starts, the server's
// confirmation, and the limits against a hostile server.
#include "controllers/GamesControllerFixtures.h"

#include "data/GameEndType.h"
#include "data/GameState.h"
#include "data/GameType.h"
#include "events/BoardViewChangeEvent.h"
#include "events/PieceActionEvent.h"
#include "support/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace games_test;

namespace {

QStringList endedParams(const QString& id)
{
    return {id, "me", "u1", "u2", "me", "u1", "u2", "10", "0", "-10", QString::number(GameEndType::NORMAL)};
}

// A game against the computer, created as the creation screen does it; the test keeps only a
// weak reference, so the store is the game's one holder. A listener of the controller's
// "gameEnded" removes the game, as a screen that closes on the end does.
struct OfflineRemoval : GamesFake
{
    std::weak_ptr<Game> weak;
    Game* raw = nullptr;

    void SetUp() override
    {
        GamesFake::SetUp();
        games->addEventListener(GameEvent::GAME_ENDED, [this](Event& e) { remove(static_cast<GameEvent&>(e).game()); });
    }
    void newGame()
    {
        GamePtr game = games->getNewCustomGames();
        game->setUseAIPlayers(true);
        games->createCustomGame(game);
        weak = game;
        raw = game.get();
        raisedGames.clear();
    }
    void remove(GamePtr game)
    {
        raisedGames.clear();
        games->removeCustomGame(game);
        raisedGames.clear(); // the fixture's record of events must not keep it
    }
};

} // namespace

// A game removed by a listener of its own events, while the game is still delivering the
// action, lives until its dispatch is over and is freed afterwards.
TEST_F(OfflineRemoval, AGameRemovedInsideItsOwnDispatchLivesToItsEnd)
{
    const struct
    {
        const char* what;
        std::function<void(OfflineRemoval&)> act;
    } rows[] = {
        {"the user's click captures a king, \"gameEnded\" removes it",
         [](OfflineRemoval& f) { click(*f.raw, queenField(0), kingField(1)); }},
        {"a move applied through the game captures a king",
         [](OfflineRemoval& f) { f.raw->movePiece(queenField(0), kingField(1)); }},
        {"White's clock runs out",
         [](OfflineRemoval& f) {
             f.raw->setPlayerTime(0, 0);
             f.raw->accountTime();
         }},
        {"a \"pieceAction\" listener removes it at the computer's move",
         [](OfflineRemoval& f) {
             f.raw->addEventListener(PieceActionEvent::PIECE_ACTION, [&f](Event& e) {
                 const auto& action = static_cast<PieceActionEvent&>(e).action();
                 if (action && action->piece() && action->piece()->owner() == 1)
                     if (GamePtr g = f.weak.lock())
                         f.remove(g);
             });
             click(*f.raw, pawnField(0), firstTargetAtStart(pawnField(0)));
             for (int n = 0; n < 40 && !f.weak.expired(); ++n)
                 f.raw->boardView()->frameTicker().tick();
         }},
        {"a \"pieceAction\" listener removes it at the user's click",
         [](OfflineRemoval& f) {
             f.raw->addEventListener(PieceActionEvent::PIECE_ACTION, [&f](Event&) {
                 if (GamePtr g = f.weak.lock())
                     f.remove(g);
             });
             click(*f.raw, pawnField(0), firstTargetAtStart(pawnField(0)));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        newGame();
        const qsizetype destroyed = raised.filter("gameDestroyed").size();
        row.act(*this);
        EXPECT_TRUE(weak.expired()); // freed once its own dispatch was over
        EXPECT_TRUE(model->games().allGames().empty());
        EXPECT_EQ(raised.filter("gameDestroyed").size(), destroyed + 1);
    }
}

// A removed game no longer runs: its clock stops and the computer makes no further move.
TEST_F(GamesFake, ARemovedGameStopsItsClockAndTheComputer)
{
    const struct
    {
        const char* what;
        std::function<void(GamesFake&, const GamePtr&)> remove;
    } rows[] = {
        {"cancelled by the user", [](GamesFake& f, const GamePtr& g) { f.games->removeCustomGame(g); }},
        {"destroyed by the server", [](GamesFake& f, const GamePtr& g) { f.receive("NewGameDestroyed", {g->id()}); }},
        {"every game at log-out", [](GamesFake& f, const GamePtr&) { f.receive("LoggedOut", {"0"}); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const GamePtr game = games->getNewCustomGames();
        game->setUseAIPlayers(true);
        games->createCustomGame(game);
        click(*game, pawnField(0), firstTargetAtStart(pawnField(0)));
        ASSERT_TRUE(game->computerMovePending());
        ASSERT_TRUE(game->clockRunning());
        row.remove(*this, game);
        EXPECT_FALSE(model->games().allGames().contains(game));
        EXPECT_FALSE(game->clockRunning());
        EXPECT_FALSE(game->computerMovePending());
        const auto moves = game->board()->history().size();
        for (int n = 0; n < 40; ++n)
            game->boardView()->frameTicker().tick();
        EXPECT_EQ(game->board()->history().size(), moves);
        game->resume(); // a late answer to a draw cannot wake it
        EXPECT_FALSE(game->clockRunning());
    }

    // The same for an online game at log-out.
    const GamePtr quick = startQuick("q1", "me", "u1", "u2");
    ASSERT_TRUE(quick->clockRunning());
    receive("LoggedOut", {"0"});
    EXPECT_FALSE(quick->clockRunning());
}

// The quick and the anonymous record serve every game of their queue: the next start finds the
// same object with nothing of the last game left on it.
TEST_F(GamesFake, QueueRecordsAreResetInPlaceForTheNextGame)
{
    const struct
    {
        const char* started;
        const char* id1;
        const char* id2;
        std::function<GamePtr(GamesController&)> record;
    } rows[] = {
        {"QuickPlayStarted", "q1", "q2", [](GamesController& g) { return g.getQuickGame(); }},
        {"AnonymousPlayStarted", "a1", "a2", [](GamesController& g) { return g.getAnonymousGame(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.started);
        const GamePtr record = row.record(*games);
        receive(row.started, {row.id1, "me", "u1", "u2", "600000", "false"});
        ASSERT_TRUE(record->board());
        click(*record, pawnField(0), firstTargetAtStart(pawnField(0)));
        receive("GameDrawProposed", {row.id1, "1"});
        receive("GameEnded", endedParams(row.id1));
        ASSERT_TRUE(record->drawProposal());
        ASSERT_TRUE(record->gameEndData());
        // Held, so a new board cannot be allocated at the freed address and pass for the old one.
        const std::shared_ptr<Board> oldBoard = record->board();

        std::vector<std::pair<IBoardView*, IBoardView*>> viewChanges;
        ScopedListener views = record->listen(BoardViewChangeEvent::BOARD_VIEW_CHANGED, [&](Event& e) {
            auto& c = static_cast<BoardViewChangeEvent&>(e);
            viewChanges.emplace_back(c.oldView(), c.newView());
        });
        receive(row.started, {row.id2, "u3", "me", "u4", "300000", "false"});
        EXPECT_EQ(row.record(*games), record); // the same object
        EXPECT_EQ(record->id(), row.id2);
        EXPECT_EQ(record->drawProposal(), nullptr);
        EXPECT_EQ(record->gameEndData(), nullptr);
        EXPECT_EQ(record->whitePlayer(), users->hasUser("u3"));
        EXPECT_EQ(record->blackPlayer(), me());
        EXPECT_EQ(record->greenPlayer(), users->hasUser("u4"));
        EXPECT_EQ(record->state(), GameState::RUNNING);
        ASSERT_TRUE(record->board());
        EXPECT_NE(record->board(), oldBoard);
        EXPECT_TRUE(record->board()->history().empty());
        EXPECT_EQ(record->board()->playerPosition(), 1);
        for (int seat = 0; seat < 3; ++seat)
            EXPECT_EQ(record->timeLeftMs(seat), 300000);
        EXPECT_TRUE(record->clockRunning());
        ASSERT_FALSE(viewChanges.empty());
        EXPECT_EQ(viewChanges.back().second, record->boardView());
        receive("GameEnded", endedParams(row.id2));
    }
}

// A start for a game that already runs (a repeat by the server) updates its seats and settings
// and leaves its board, its moves and its clocks as they are.
TEST_F(GamesFake, ARepeatedStartKeepsTheRunningGame)
{
    const struct
    {
        const char* what;
        std::function<GamePtr(GamesFake&)> start;
        std::function<void(GamesFake&)> repeat;
        const char* seatedWhite; // White's id after the repeat
    } rows[] = {
        {"QuickPlayStarted", [](GamesFake& f) { return f.startQuick("q5", "me", "u1", "u2"); },
         [](GamesFake& f) {
             f.receive("QuickPlayStarted", {"q5", "me", "u1", "u9", "900000", "false"});
         },
         "me"},
        {"AnonymousPlayStarted",
         [](GamesFake& f) {
             f.receive("AnonymousPlayStarted", {"a5", "me", "u1", "u2", "600000", "false"});
             return f.games->getAnonymousGame();
         },
         [](GamesFake& f) {
             f.receive("AnonymousPlayStarted", {"a5", "me", "u1", "u9", "", "false"});
         },
         "me"},
        {"NewGameStarted",
         [](GamesFake& f) {
             f.receive("NewGameJoined", {"c5", "me"});
             f.receive("NewGameJoined", {"c5", "u1"});
             f.receive("NewGameJoined", {"c5", "u2"});
             f.receive("NewGameStarted", {"c5"});
             return f.known("c5");
         },
         [](GamesFake& f) { f.receive("NewGameStarted", {"c5"}); }, "me"},
        {"a start of another game on the running quick record",
         [](GamesFake& f) { return f.startQuick("q6", "me", "u1", "u2"); },
         [](GamesFake& f) {
             f.receive("QuickPlayStarted", {"q7", "u3", "me", "u4", "600000", "false"});
         },
         "me"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const GamePtr game = row.start(*this);
        ASSERT_TRUE(game && game->board() && game->isRunning());
        click(*game, pawnField(0), firstTargetAtStart(pawnField(0)));
        game->setPlayerTime(1, 1234);
        const Board* board = game->board().get();
        const IBoardView* view = game->boardView();
        const QString id = game->id();
        LogCapture log;
        row.repeat(*this);
        EXPECT_EQ(game->board().get(), board);
        EXPECT_EQ(game->boardView(), view);
        EXPECT_EQ(game->board()->history().size(), 1u);
        EXPECT_EQ(game->timeLeftMs(1), 1234);
        EXPECT_EQ(game->state(), GameState::RUNNING);
        EXPECT_EQ(game->id(), id);
        EXPECT_EQ(game->whitePlayer(), users->hasUser(row.seatedWhite));
        EXPECT_FALSE(log.messages().filter(QRegularExpression("(already runs|still runs)")).isEmpty());
        receive("GameEnded", endedParams(id));
    }
    // Seats and settings follow a repeat of the same game.
    EXPECT_EQ(games->getQuickGame()->id(), "q6");
    EXPECT_EQ(known("q5"), nullptr); // q5's record was the quick record, now q6
    EXPECT_EQ(games->getAnonymousGame()->greenPlayer(), users->hasUser("u9"));
}

// A queue's record serves one game at a time: while its game runs, joining that queue sends
// nothing and says why; the other queue is not affected.
TEST_F(GamesFake, AQueueJoinWhileItsGameRunsIsNotSent)
{
    const struct
    {
        const char* queue;
        const char* started;
        const char* join;
        const char* otherJoin;
        std::function<void(GamesController&)> joinIt;
        std::function<void(GamesController&)> joinOther;
    } rows[] = {
        {"quick", "QuickPlayStarted", "QuickPlayQueueJoin", "AnonymousPlayQueueJoin",
         [](GamesController& g) { g.joinQuickGame(); }, [](GamesController& g) { g.joinAnonymousGame(); }},
        {"anonymous", "AnonymousPlayStarted", "AnonymousPlayQueueJoin", "QuickPlayQueueJoin",
         [](GamesController& g) { g.joinAnonymousGame(); }, [](GamesController& g) { g.joinQuickGame(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.queue);
        receive(row.started, {QStringLiteral("x-") + row.queue, "me", "u1", "u2", "600000", "false"});
        const qsizetype joins = sent(row.join).size();
        const qsizetype otherJoins = sent(row.otherJoin).size();
        LogCapture log;
        row.joinIt(*games);
        EXPECT_EQ(sent(row.join).size(), joins);
        EXPECT_TRUE(log.contains("the join is not sent"));
        row.joinOther(*games);
        EXPECT_EQ(sent(row.otherJoin).size(), otherJoins + 1);
        // Once the game has ended the queue can be joined again.
        receive("GameEnded", endedParams(QStringLiteral("x-") + row.queue));
        row.joinIt(*games);
        EXPECT_EQ(sent(row.join).size(), joins + 1);
    }
}

// The server's creation of the local player's game takes the local game of that name that the
// server has not confirmed yet, never one it already confirmed.
TEST_F(GamesFake, NewGameCreatedByNameTakesOnlyAnUnconfirmedGame)
{
    const GamePtr first = games->getNewCustomGames();
    EXPECT_FALSE(first->serverConfirmed());
    games->createCustomGame(first);
    receive("NewGameCreated", {"s1", "3", first->name(), "0", "0", "0", "", "me"});
    EXPECT_EQ(first->id(), "s1");
    EXPECT_TRUE(first->serverConfirmed());

    const GamePtr second = games->getNewCustomGames();
    second->setName(first->name()); // the creation screen lets the user choose the same name
    games->createCustomGame(second);
    receive("NewGameCreated", {"s2", "3", first->name(), "0", "0", "0", "", "me"});
    EXPECT_EQ(first->id(), "s1");
    EXPECT_EQ(second->id(), "s2");
    EXPECT_TRUE(second->serverConfirmed());
    EXPECT_EQ(model->games().customGames().items(), (std::vector<GamePtr>{first, second}));

    // The lobby list and a restore confirm the games they name.
    receive("NewGameList", {"<games><game id=\"s3\" type=\"3\"/></games>"});
    receive("GamesRestored", {"<games><game id=\"s4\" type=\"1\" whiteId=\"u1\"/></games>"});
    EXPECT_TRUE(known("s3")->serverConfirmed());
    EXPECT_TRUE(known("s4")->serverConfirmed());
    EXPECT_FALSE(games->getGame("s5")->serverConfirmed()); // a record the client made for an id
}

// Ratings from the server are held to a sane range, and the range of a new custom game is
// worked out without overflow at the edges of int.
TEST_F(GamesFake, ServerRatingsAreClampedAndTheCustomRangeCannotOverflow)
{
    const struct
    {
        const char* rating;
        int held, min, max;
    } rows[] = {
        {"1450", 1450, 1200, 1600},
        {"2147483647", UsersController::MAX_RATING, UsersController::MAX_RATING - 200, UsersController::MAX_RATING + 200},
        {"-2147483648", UsersController::MIN_RATING, UsersController::MIN_RATING - 200, UsersController::MIN_RATING + 200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rating);
        receive("LoggedIn", {usersXml({userXml({{"id", "me"}, {"nickname", "player"}, {"rating", row.rating}})})});
        EXPECT_EQ(me()->rating(), row.held);
        receive("UserLoggedIn", {usersXml({userXml({{"id", "u1"}, {"rating", row.rating}})})});
        EXPECT_EQ(users->hasUser("u1")->rating(), row.held);
        const GamePtr game = games->getNewCustomGames();
        EXPECT_EQ(game->minRating(), row.min);
        EXPECT_EQ(game->maxRating(), row.max);
    }
    // A rating set on the record directly, at the very edge, still gives an ordered range.
    me()->setRating(INT_MAX);
    const GamePtr edge = games->getNewCustomGames();
    EXPECT_LE(edge->minRating(), edge->maxRating());
    me()->setRating(INT_MIN);
    const GamePtr low = games->getNewCustomGames();
    EXPECT_LE(low->minRating(), low->maxRating());
}

// Announcements of other users never rewrite the local player's record.
TEST_F(GamesFake, UserCommandsNamingTheLocalPlayerLeaveItsRecord)
{
    const struct
    {
        const char* command;
        bool onlineAfter;
    } rows[] = {{"UserLoggedIn", true}, {"UserListOffline", true}, {"UserListOnline", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        receive(row.command,
                {usersXml({userXml({{"id", "me"}, {"nickname", "Intruder"}, {"loggedType", "1"}, {"rating", "1"}})})});
        EXPECT_EQ(me()->nickname(), "player");
        EXPECT_EQ(me()->loginType(), UserLogInType::ANONYMOUS);
        EXPECT_EQ(me()->online(), row.onlineAfter);
    }
    // The next automatic login is still the guest's.
    link.reconnect();
    EXPECT_FALSE(link.sentNamed("LoginAnonymous").isEmpty());
    EXPECT_TRUE(link.sentNamed("LoginToken").isEmpty());
}

// A hostile server cannot grow the store without bound: past the caps new ids get records that
// are not kept, and each kind of refusal is logged once.
TEST_F(GamesFake, StoresStopGrowingAtTheirCaps)
{
    LogCapture log;
    for (int n = model->games().allGames().size(); n < GamesController::MAX_GAMES; ++n)
        games->getGame(QStringLiteral("g%1").arg(n));
    ASSERT_EQ(model->games().allGames().size(), GamesController::MAX_GAMES);
    const GamePtr extra = games->getGame("one-too-many");
    EXPECT_EQ(extra->id(), "one-too-many");
    EXPECT_FALSE(model->games().allGames().contains(extra));
    games->getGame("two-too-many");
    receive("NewGameList", {"<games><game id=\"three-too-many\" type=\"3\"/></games>"});
    EXPECT_EQ(model->games().allGames().size(), GamesController::MAX_GAMES);
    EXPECT_EQ(model->games().customGames().size(), 0);
    EXPECT_EQ(log.messages().filter("games are not stored").size(), 1);
    // Known games are still found.
    EXPECT_EQ(games->getGame("g7")->id(), "g7");
    EXPECT_TRUE(model->games().allGames().contains(games->getGame("g7")));

    for (int n = model->users().allUsers().size(); n < UsersController::MAX_USERS; ++n)
        users->getUser(QStringLiteral("u%1").arg(n));
    ASSERT_EQ(model->users().allUsers().size(), UsersController::MAX_USERS);
    users->getUser("stranger-1");
    users->getUser("stranger-2");
    EXPECT_EQ(model->users().allUsers().size(), UsersController::MAX_USERS);
    EXPECT_FALSE(users->hasUser("stranger-1"));
    EXPECT_EQ(log.messages().filter("users are not stored").size(), 1);
}
