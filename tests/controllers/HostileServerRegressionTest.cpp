// The faults the hostile server fuzz test (HostileServerFuzz.*) found, each as the shortest
// server input that shows it.
#include "controllers/GamesControllerFixtures.h"

#include "data/GameEndType.h"
#include "data/GameState.h"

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
        {"rejected proposal, running game", {{"GameDrawProposed", {"q1", "1"}}, {"GameDrawResponded", {"q1", "1", "false"}}},
         GameState::RUNNING, true},
        {"accepted proposal, running game", {{"GameDrawProposed", {"q1", "1"}}, {"GameDrawResponded", {"q1", "1", "true"}}},
         GameState::RUNNING, false},
        {"rejection after the end", {{"GameEnded", ended(GameEndType::NORMAL)}, {"GameDrawResponded", {"q1", "1", "false"}}},
         GameState::ENDED, false},
        {"proposal, end, rejection",
         {{"GameDrawProposed", {"q1", "2"}}, {"GameEnded", ended(GameEndType::DRAW)}, {"GameDrawResponded", {"q1", "2", "false"}}},
         GameState::ENDED, false},
        {"end twice, then rejection",
         {{"GameEnded", ended(GameEndType::NORMAL)}, {"GameEnded", ended(GameEndType::NORMAL)},
          {"GameDrawResponded", {"q1", "0", "false"}}},
         GameState::ENDED, false},
    };
    for (const ClockRow& row : rows) {
        SCOPED_TRACE(row.what);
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

