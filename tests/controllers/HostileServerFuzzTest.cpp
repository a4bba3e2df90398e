#include "support/ControllerFuzzing.h"

#include <gtest/gtest.h>

// The whole controller stack against a hostile server: fixed seeds, a bounded number of
// sequences (and a wall-time cap inside the driver, so a slow machine runs fewer, never fails
// for it). Nothing may crash, throw or trip a sanitizer, and the model's invariants hold after
// every step.
namespace {
void expectClean(const ControllerFuzzStats& stats)
{
    EXPECT_GT(stats.sequences, 0);
    EXPECT_GT(stats.serverCommands, 0);
    for (const QString& failure : stats.failures.mid(0, 5))
        ADD_FAILURE() << failure.toStdString();
    EXPECT_EQ(stats.failures.size(), 0);
}
} // namespace

TEST(HostileServerFuzz, ThreeHundredSequencesOfTwoHundredSteps)
{
    ControllerFuzzOptions options;
    options.seed = 20261227;
    options.sequences = 300;
    options.steps = 200;
    options.maxMillis = 60000;
    const ControllerFuzzStats stats = runControllerFuzzing(options);
    expectClean(stats);
    // The generator reaches the game play, not only the lobby.
    EXPECT_GT(stats.gamesStarted, 0);
    EXPECT_GT(stats.serverMoves + stats.localMoves, 0);
    // Games were removed from inside their own events.
    EXPECT_GT(stats.removedInside, 0);
}

TEST(HostileServerFuzz, LongSequencesOfASecondSeed)
{
    ControllerFuzzOptions options;
    options.seed = 7;
    options.sequences = 20;
    options.steps = 1500;
    options.maxMillis = 30000;
    expectClean(runControllerFuzzing(options));
}
