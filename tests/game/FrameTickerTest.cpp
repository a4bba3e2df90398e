/*
 * Drives a FrameTicker by calling tick() by hand and checks on which frame delayed calls and
 * listeners run, also when a call schedules, cancels or destroys something.
 */
#include "game/FrameTicker.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

TEST(FrameTicker, DelayedCallsRunOnTheirFrameNeverAtOnce)
{
    FrameTicker ticker(false);
    QStringList log;
    for (double frames : {10.0, 1.0, 0.0, -3.0, 2.5})
        ticker.callLater(
            frames, [&log, frames, &ticker] { log << QString::number(frames) + "@" + QString::number(ticker.frame()); });
    EXPECT_TRUE(log.isEmpty());
    for (int n = 0; n < 10; ++n)
        ticker.tick();
    // A delay below one becomes one frame and 2.5 becomes three. Calls due on the same frame keep
    // their registration order: 1, 0, -3.
    EXPECT_EQ(log, (QStringList{"1@1", "0@1", "-3@1", "2.5@3", "10@10"}));
    EXPECT_FALSE(ticker.hasPendingCalls());
}

TEST(FrameTicker, ListenersRunEveryFrameAndCancelledCallsNever)
{
    FrameTicker ticker(false);
    int frames = 0, called = 0;
    auto id = ticker.addFrameListener([&] { ++frames; });
    auto call = ticker.callLater(2, [&] { ++called; });
    ticker.cancel(call);
    ticker.tick();
    ticker.tick();
    ticker.removeFrameListener(id);
    ticker.tick();
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(called, 0);
}

TEST(FrameTicker, CallsMadeDuringAFrameWaitForTheNext)
{
    FrameTicker ticker(false);
    int inner = 0;
    ticker.callLater(1, [&] { ticker.callLater(0, [&] { ++inner; }); });
    ticker.tick();
    // Even a delay of 0 requested during frame 1 waits for frame 2.
    EXPECT_EQ(inner, 0);
    ticker.tick();
    EXPECT_EQ(inner, 1);
}

TEST(FrameTicker, TickerDestroyedByACallStopsTheFrame)
{
    auto ticker = std::make_unique<FrameTicker>(false);
    int after = 0;
    FrameTicker* raw = ticker.get();
    raw->callLater(1, [&] { ticker.reset(); });
    raw->callLater(1, [&] { ++after; });
    raw->tick();
    EXPECT_EQ(ticker, nullptr);
    // The second call was due on the same frame, but it is dropped with the ticker.
    EXPECT_EQ(after, 0);
}
