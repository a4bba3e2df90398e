// The tween facade: completions, stopping every tween of an object, finishing all at once.
#include "ui/Tweens.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Tweens, FinishAllRunsCompletionsAndTheTweensTheyStart)
{
    QWidget a, b;
    QStringList done;
    // No event loop runs here, so the tween cannot reach its end by itself; only finishAll()
    // completes it.
    Tweens::to(&a, "windowOpacity", 0.0, 1.0, 1000, [&] {
        done << "a";
        Tweens::to(&b, "windowOpacity", 0.0, 1.0, 1000, [&] { done << "b"; });
    });
    EXPECT_EQ(Tweens::runningCount(), 1);
    // Two, although one was running: the completion of the first starts the second, and
    // finishAll() goes on until none is left.
    EXPECT_EQ(Tweens::finishAll(), 2);
    EXPECT_EQ(done, (QStringList{"a", "b"}));
    EXPECT_EQ(Tweens::runningCount(), 0);
}

TEST(Tweens, StopAllOfOneObjectSkipsItsCompletionsOnly)
{
    QWidget a, b;
    QStringList done;
    Tweens::to(&a, "windowOpacity", 0.0, 1.0, 1000, [&] { done << "a1"; });
    Tweens::to(&a, "minimumWidth", 0, 10, 1000, [&] { done << "a2"; });
    Tweens::to(&b, "windowOpacity", 0.0, 1.0, 1000, [&] { done << "b"; });
    // Tweens of different properties on one object count separately, and stopAll() ends both.
    EXPECT_EQ(Tweens::runningCountOf(&a), 2);
    Tweens::stopAll(&a);
    EXPECT_EQ(Tweens::runningCountOf(&a), 0);
    Tweens::finishAll();
    EXPECT_EQ(done, QStringList{"b"});
}

TEST(Tweens, AFadeBorrowsTheEffectAndStopsWithItsWidget)
{
    QWidget w;
    int done = 0;
    // This fade is stopped before its end, so its completion is dropped; the final count of 1
    // comes from the second fade alone.
    Tweens::fadeIn(&w, 300, [&] { ++done; });
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w.graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.0);
    EXPECT_EQ(Tweens::runningCountOf(&w), 1);
    Tweens::stopAll(&w);
    EXPECT_EQ(Tweens::runningCount(), 0);
    Tweens::fadeIn(&w, 300, [&] { ++done; });
    Tweens::finishAll();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.graphicsEffect(), nullptr); // given back once the fade is over
}

TEST(Tweens, ATweenDiesWithItsTarget)
{
    // Declared outside the block because the completion refers to it and the check reads it after
    // the widget is gone.
    bool done = false;
    {
        QWidget w;
        Tweens::to(&w, "windowOpacity", 0.0, 1.0, 1000, [&] { done = true; });
    }
    EXPECT_EQ(Tweens::runningCount(), 0);
    Tweens::finishAll();
    EXPECT_FALSE(done);
}
