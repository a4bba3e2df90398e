// The faults the hostile server fuzz test (HostileServerFuzz.*) found, each as the shortest
// server input that shows it.
#include "controllers/GamesControllerFixtures.h"

#include "data/GameEndType.h"
#include "data/GameState.h"
#include "chat/ChatRoom.h"

#include <QStringList>

using namespace games_test;

namespace {
struct Packet
{
    const char* name;
    QStringList params;
};

struct ClockRow
{
    const char* what;
    std::vector<Packet> after; // what the server sends after the start of quick game q1
    int state;
    bool clockRuns;
};

QStringList ended(int endType)
{
    return {"q1", "me", "u1", "u2", "u1", "u2", "me", "10", "0", "-10", QString::number(endType)};
}
} // namespace

// A late or unasked draw answer never starts the clocks of a game that has ended; a running
// game's clocks still run again after a rejected proposal.
TEST_F(GamesFake, ADrawRejectionRestartsNoClockOfAnEndedGame)
{
    const ClockRow rows[] = {
        {"rejected proposal, running game",
         {{"GameDrawProposed", {"q1", "1"}}, {"GameDrawResponded", {"q1", "1", "false"}}},
         GameState::RUNNING,
         true},
        {"accepted proposal, running game",
         {{"GameDrawProposed", {"q1", "1"}}, {"GameDrawResponded", {"q1", "1", "true"}}},
         GameState::RUNNING,
         false},
        {"rejection after the end",
         {{"GameEnded", ended(GameEndType::NORMAL)}, {"GameDrawResponded", {"q1", "1", "false"}}},
         GameState::ENDED,
         false},
        {"proposal, end, rejection",
         {{"GameDrawProposed", {"q1", "2"}},
          {"GameEnded", ended(GameEndType::DRAW)},
          {"GameDrawResponded", {"q1", "2", "false"}}},
         GameState::ENDED,
         false},
        {"end twice, then rejection",
         {{"GameEnded", ended(GameEndType::NORMAL)},
          {"GameEnded", ended(GameEndType::NORMAL)},
          {"GameDrawResponded", {"q1", "0", "false"}}},
         GameState::ENDED,
         false},
    };
    for (const ClockRow& row : rows) {
        SCOPED_TRACE(row.what);
        if (games->getQuickGame()->isRunning()) // the record serves one game at a time
            receive("GameEnded", ended(GameEndType::NORMAL));
        GamePtr game = startQuick("q1", "me", "u1", "u2");
        ASSERT_TRUE(game->clockRunning());
        const QString gameEnded = QStringLiteral("gameEnded:q1");
        const qsizetype endsBefore = raised.count(gameEnded);
        for (const Packet& p : row.after)
            receive(p.name, p.params);
        EXPECT_EQ(game->state(), row.state);
        EXPECT_EQ(game->clockRunning(), row.clockRuns);
        if (row.state == GameState::ENDED) {
            EXPECT_GT(raised.count(gameEnded), endsBefore); // the end itself is still reported
        }
    }
}

namespace {
struct EarlyRow
{
    const char* what;
    Packet early; // about the game, before its start; the client makes a record for the id
};

int recordsWithId(const DataModel& model, const QString& id)
{
    int n = 0;
    for (const GamePtr& g : model.games().allGames())
        n += g && g->id() == id ? 1 : 0;
    return n;
}
} // namespace

// A command about a game that comes before the game's start makes a record for the id; the
// start then gives that id to the queue game too. The relayed moves must still reach the board
// of the game that runs, and the store keeps one record per id.
TEST_F(GamesFake, ACommandBeforeTheStartDoesNotHideTheRunningGame)
{
    const EarlyRow rows[] = {
        {"time before the start", {"GameTimeRemaining", {"q1", "0", "600000"}}},
        {"draw proposal before the start", {"GameDrawProposed", {"q1", "2"}}},
        {"seat before the start", {"NewGameJoined", {"q1", "u2"}}},
        {"draw answer before the start", {"GameDrawResponded", {"q1", "2", "false"}}},
    };
    for (const EarlyRow& row : rows) {
        SCOPED_TRACE(row.what);
        receive("LoggedOut", {"0"}); // a clean store: every record goes
        receive("LoggedIn", {userRecord("me", "player")});
        receive(row.early.name, row.early.params);
        ASSERT_EQ(recordsWithId(*model, "q1"), 1);
        GamePtr game = startQuick("q1", "u1", "me", "u2");
        ASSERT_TRUE(game->board());
        EXPECT_EQ(recordsWithId(*model, "q1"), 1);
        const Coordinates from = pawnField(0);
        receive("GamePieceMoved",
                QStringList{"q1", "0", "P"} + fieldParams(from) + fieldParams(firstTargetAtStart(from)) + QStringList{"1"});
        EXPECT_EQ(game->board()->history().size(), 1u) << position(*game).toStdString();
        EXPECT_TRUE(games->getGame("q1") == game);
    }
}

// The same for the anonymous queue, and a game record that holds the game's chat room (as the
// chat controller's link sets it on "ChatGameCreated") hands the room to the started game.
TEST_F(GamesFake, AnAnonymousStartTakesOverTheRecordOfItsIdWithItsChatRoom)
{
    auto room = std::make_shared<ChatRoom>("c7", "game room");
    games->getGame("a1")->setChatRoom(room);
    receive("AnonymousPlayStarted", {"a1", "u1", "me", "u2", "600000", "false"});
    GamePtr game = games->getAnonymousGame();
    ASSERT_TRUE(game->board());
    EXPECT_EQ(recordsWithId(*model, "a1"), 1);
    EXPECT_EQ(game->chatRoom(), room);
    const Coordinates from = pawnField(0);
    receive("GamePieceMoved",
            QStringList{"a1", "0", "P"} + fieldParams(from) + fieldParams(firstTargetAtStart(from)) + QStringList{"1"});
    EXPECT_EQ(game->board()->history().size(), 1u);
}
