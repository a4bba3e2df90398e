// The two-thumb slider: its limits, snapping and thumb placement, the track press and the drag
// of the second thumb with its notifications.
#include "controls/HSliderDouble.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace SliderMath;

namespace {
// N in a row below means that no split is set, which leaves both values free.
constexpr double N = NONE;

// Each row sends the single input v through both limiters, so lower and upper are two independent
// results for the same number.
struct LimitCase
{
    const char* what;
    double v, minimum, maximum, split;
    double lower, upper; // what value and value2 become
};

// The limits hold only while the split leaves room on that side. With the split at 0, limitLower
// gives 2000 back unchanged instead of forcing it to 0. With the split at 4000, limitUpper gives
// back 3500 although the maximum is 3000, so an inactive split switches off the range check as
// well.
TEST(SliderMath, LimitsBothValuesByTheSplit)
{
    const LimitCase cases[] = {
        {"value above the split", 2000, 0, 3000, 1500, 1500, 2000},
        {"value2 below the split", 1000, 0, 3000, 1500, 1000, 1500},
        {"value2 above the maximum", 3500, 0, 3000, 1500, 1500, 3000},
        {"value below the minimum", -50, 0, 3000, 1500, 0, 1500},
        {"at the split", 1500, 0, 3000, 1500, 1500, 1500},
        {"no split: no limit", 2000, 0, 3000, N, 2000, 2000},
        {"split at the minimum: value free", 2000, 0, 3000, 0, 2000, 2000},
        {"split at the maximum: value2 free", 100, 0, 3000, 3000, 100, 100},
        {"split above the maximum: value2 free", 3500, 0, 3000, 4000, 3500, 3500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(limitLower(c.v, c.minimum, c.split), c.lower);
        EXPECT_EQ(limitUpper(c.v, c.maximum, c.split), c.upper);
    }
}

// Halves round up: 1075 / 50 is 21.5 and becomes 22 steps, 1100. Results outside the range are
// pulled to its ends, so 3100 gives 3000, and an interval of 0 means no snapping at all.
TEST(SliderMath, SnapsToTheNearestStepWithinTheRange)
{
    struct Case
    {
        double v, minimum, maximum, interval, expected;
    };
    const Case cases[] = {
        {1024, 0, 3000, 50, 1000}, {1026, 0, 3000, 50, 1050}, {1075, 0, 3000, 50, 1100},    {3100, 0, 3000, 50, 3000},
        {-10, 0, 3000, 50, 0},     {17, 10, 100, 5, 15},      {1234.5, 0, 3000, 0, 1234.5}, {0.3, 0, 1, 0.1, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        // A tolerance is needed because three steps of 0.1 do not add up to exactly 0.3 in a
        // double.
        EXPECT_NEAR(snap(c.v, c.minimum, c.maximum, c.interval), c.expected, 1e-12);
    }
}

TEST(SliderMath, PlacesThumbsAlongTheTrackAndBack)
{
    // Track 320, thumb 20: 300 pixels of travel for 0..3000.
    EXPECT_EQ(thumbOffset(0, 0, 3000, 320, 20), 0);
    // The thumb's own width is not part of the travel: 1500 / 3000 of 320 - 20 pixels is 150, and
    // valueAt has to divide by the same 300 to get 1500 back.
    EXPECT_EQ(thumbOffset(1500, 0, 3000, 320, 20), 150);
    EXPECT_EQ(thumbOffset(3000, 0, 3000, 320, 20), 300);
    EXPECT_EQ(valueAt(150, 0, 3000, 320, 20), 1500);
    EXPECT_EQ(valueAt(300, 0, 3000, 320, 20), 3000);
    // An empty range puts every thumb at the start.
    EXPECT_EQ(thumbOffset(5, 5, 5, 320, 20), 0);
}

struct Slider : ::testing::Test
{
    HSliderDouble slider;
    // The range and the split come before the values because a value is limited when it is
    // assigned. 800 and 2200 are multiples of 50 on their own sides of 1500, so both are stored as
    // given.
    void SetUp() override
    {
        slider.resize(320, 28);
        slider.setMinimum(0);
        slider.setMaximum(3000);
        slider.setSnapInterval(50);
        slider.setCenterLimiterValue(1500);
        slider.setValue(800);
        slider.setValue2(2200);
        slider.show();
        // A fatal failure here makes GoogleTest skip the test body, so no test sends mouse events
        // to a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    }
    QPoint trackPointFor(double v) const
    {
        // The point whose shifted position (by half a thumb) maps to v.
        const double off = thumbOffset(v, 0, 3000, slider.track()->width(), slider.thumb()->width());
        // Rounding to a whole pixel costs no accuracy in the tests: with 300 pixels of travel a
        // pixel is worth 10, so the error is at most 5, and snapping to 50 removes it.
        return QPoint(int(std::lround(off)) + slider.thumb()->width() / 2, slider.track()->height() / 2);
    }
};

TEST_F(Slider, TheSplitBoundsLaterAssignmentsOnly)
{
    slider.setValue(2000);
    EXPECT_EQ(slider.value(), 1500);
    slider.setValue2(1000);
    EXPECT_EQ(slider.value2(), 1500);
    slider.setValue2(9000);
    EXPECT_EQ(slider.value2(), 3000);
    slider.setValue(1000);
    slider.setCenterLimiterValue(500); // both stay where they are
    EXPECT_EQ(slider.value(), 1000);
    EXPECT_EQ(slider.value2(), 3000);
    // This is a different number from the 1000 already held, so the result does not depend on how
    // an equal value is treated. The new split of 500 takes effect only now.
    slider.setValue(1000 + 50);
    EXPECT_EQ(slider.value(), 500);
}

// The comparison with the held value uses the requested number, before limiting. 1000 differs from
// 1500 and commits although the result is 1500 again, while a request for 1500 itself stops early.
TEST_F(Slider, Value2CommitsEvenWhenTheLimitKeepsItWhereItWas)
{
    slider.setValue2(1500);
    QSignalSpy commits(&slider, &HSliderDouble::valueCommitted);
    slider.setValue2(1000); // limited to 1500 again
    EXPECT_EQ(commits.count(), 1);
    EXPECT_EQ(slider.value2(), 1500);
    slider.setValue2(1500); // the value it holds: nothing
    EXPECT_EQ(commits.count(), 1);
}

TEST_F(Slider, ThumbsSitAtTheirValues)
{
    const int travel = slider.track()->width() - slider.thumb()->width();
    EXPECT_EQ(slider.thumb()->x(), int(std::lround(800.0 / 3000 * travel)));
    EXPECT_EQ(slider.thumb2()->x(), int(std::lround(2200.0 / 3000 * travel)));
    // With an empty range there is no span to divide by, so both thumbs must fall back to the
    // start.
    slider.setMaximum(0); // minimum equals maximum
    EXPECT_EQ(slider.thumb()->x(), 0);
    EXPECT_EQ(slider.thumb2()->x(), 0);
}

TEST_F(Slider, ATrackPressMovesTheThumbOnItsSideOfTheSplit)
{
    QSignalSpy changes(&slider, &HSliderDouble::changed);
    QTest::mouseClick(slider.track(), Qt::LeftButton, {}, trackPointFor(2600));
    EXPECT_EQ(slider.value2(), 2600);
    EXPECT_EQ(slider.value(), 800);
    QTest::mouseClick(slider.track(), Qt::LeftButton, {}, trackPointFor(1500)); // at the split: the first
    EXPECT_EQ(slider.value(), 1500);
    EXPECT_EQ(slider.value2(), 2600);
    EXPECT_EQ(changes.count(), 0); // a jump, not a drag

    // Without a split there are no sides, and the press goes to the first thumb even though 2900
    // lies beyond the second one at 2600.
    slider.setCenterLimiterValue(NONE);
    QTest::mouseClick(slider.track(), Qt::LeftButton, {}, trackPointFor(2900));
    EXPECT_EQ(slider.value(), 2900);
    EXPECT_EQ(slider.value2(), 2600);
}

TEST_F(Slider, DraggingTheSecondThumbStopsAtTheSplitAndReleasesOnce)
{
    QSignalSpy pressed(&slider, &HSliderDouble::thumbPressed);
    QSignalSpy dragged(&slider, &HSliderDouble::thumbDragged);
    QSignalSpy released(&slider, &HSliderDouble::thumbReleased);
    QSignalSpy ended(&slider, &HSliderDouble::changeEnded);
    QAbstractButton* t2 = slider.thumb2();
    // The drag keeps the pointer at this offset inside the thumb, so the thumb's left edge is the
    // pointer's x minus 3. That is why at2500 adds grab.x().
    const QPoint grab(3, 5);
    QTest::mousePress(t2, Qt::LeftButton, {}, grab);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.first().first().toInt(), 1);
    EXPECT_TRUE(slider.dragging2());

    // Far to the left, below the split: it stays at the split.
    QTest::mouseMove(t2, t2->mapFrom(&slider, QPoint(5, 10)));
    EXPECT_EQ(slider.value2(), 1500);
    EXPECT_EQ(dragged.count(), 1);
    // To 2500, then a pixel further, which snaps to 2500 again and raises nothing.
    const int travel = slider.track()->width() - t2->width();
    const int at2500 = int(std::lround(2500.0 / 3000 * travel)) + grab.x();
    // The thumb moves under the pointer, so each target is given in slider coordinates and
    // converted again just before the move. A point converted earlier would be relative to the
    // thumb's old place.
    QTest::mouseMove(t2, t2->mapFrom(&slider, QPoint(at2500, 10)));
    EXPECT_EQ(slider.value2(), 2500);
    EXPECT_EQ(dragged.count(), 2);
    QTest::mouseMove(t2, t2->mapFrom(&slider, QPoint(at2500 + 1, 10)));
    EXPECT_EQ(slider.value2(), 2500);
    EXPECT_EQ(dragged.count(), 2);

    QTest::mouseRelease(t2, Qt::LeftButton, {}, grab);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(slider.dragging2());
    // The drag is already over, so a second release reaching the slider itself must not be
    // reported again.
    QTest::mouseRelease(&slider, Qt::LeftButton);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(ended.count(), 1);
}
} // namespace
