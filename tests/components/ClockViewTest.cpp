/*
 * Checks a clock widget that writes the time and the date into two labels through exchangeable
 * formatters. Most tests replace the system time with a lambda reading a local variable, then call
 * updateTexts() themselves, so the expected strings are fixed and no waiting is needed. The last
 * test takes a clock with its default parts and looks at its repeating timer.
 */
#include "components/ClockView.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A Monday with one-digit hour, minute, day and month, so padded and unpadded patterns give
// different texts: 9:05 against 09:05, 2.3. against 02.03.
const QDateTime MORNING(QDate(2026, 3, 2), QTime(9, 5, 30));

TEST(ClockViewTest, WritesTimeAndDateFromTheInjectedClock)
{
    // The second argument asks for a clock without labels of its own; the test supplies them.
    ClockView clock(nullptr, false);
    auto* time = new QLabel(&clock);
    auto* date = new QLabel(&clock);
    QDateTime now = MORNING;
    clock.setClockTextView(time);
    clock.setDateTextView(date);
    // Captures by reference: the clock sees a later change of the variable, and the variable must
    // outlive the last update.
    clock.setTimeSource([&] { return now; });
    struct Row
    {
        const char* name;
        // Without a formatter the label is emptied, not left as it was.
        std::optional<DateTimeFormatter> clockFormatter, dateFormatter;
        QString time, date;
    };
    const std::vector<Row> rows = {
        {"both formatters", DateTimeFormatter(QStringLiteral("H:mm")), DateTimeFormatter(QStringLiteral("EEEE, dd.MM.y")),
         QStringLiteral("9:05"), QStringLiteral("Monday, 02.03.2026")},
        {"two-digit hours, seconds", DateTimeFormatter(QStringLiteral("HH:mm:ss")),
         DateTimeFormatter(QStringLiteral("d.M.y")), QStringLiteral("09:05:30"), QStringLiteral("2.3.2026")},
        {"no clock formatter", std::nullopt, DateTimeFormatter(QStringLiteral("dd.MM.y")), QString(),
         QStringLiteral("02.03.2026")},
        {"no formatter at all", std::nullopt, std::nullopt, QString(), QString()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A leftover text makes the empty results meaningful: an update that skipped the label
        // would leave this word behind.
        time->setText(QStringLiteral("stale"));
        date->setText(QStringLiteral("stale"));
        clock.setClockFormatter(r.clockFormatter);
        clock.setDateFormatter(r.dateFormatter);
        clock.updateTexts();
        EXPECT_EQ(time->text(), r.time);
        EXPECT_EQ(date->text(), r.date);
    }
}

TEST(ClockViewTest, FollowsTheClockOnEveryUpdateAndKeepsRunningWithoutParts)
{
    ClockView clock(nullptr, false);
    QDateTime now = MORNING;
    clock.setTimeSource([&] { return now; });
    clock.updateTexts(); // no texts at all: nothing to write, nothing breaks
    auto* time = new QLabel(&clock);
    clock.setClockTextView(time);
    clock.setClockFormatter(DateTimeFormatter(QStringLiteral("H:mm")));
    clock.updateTexts();
    EXPECT_EQ(time->text(), QStringLiteral("9:05"));
    // 9:05:30 plus 40 seconds is 9:06:10, just past the change of minute.
    now = now.addSecs(40); // a new minute
    clock.updateTexts();
    EXPECT_EQ(time->text(), QStringLiteral("9:06"));
    ASSERT_NE(clock.timer(), nullptr);
    EXPECT_TRUE(clock.timer()->isActive());
}

TEST(ClockViewTest, RunsOnATenMillisecondRepeatingTimerFromCreation)
{
    ClockView clock;
    ASSERT_NE(clock.timer(), nullptr);
    EXPECT_TRUE(clock.timer()->isActive());
    EXPECT_FALSE(clock.timer()->isSingleShot());
    EXPECT_EQ(clock.timer()->interval(), 10);
    // Setting the interval does not touch the timer that is already running, so it stays at 10.
    clock.setUpdateInterval(1000); // read by start() only
    EXPECT_EQ(clock.timer()->interval(), 10);
    // The default parts show the local time and date at once.
    ASSERT_NE(clock.clockTextView(), nullptr);
    ASSERT_NE(clock.dateTextView(), nullptr);
    EXPECT_FALSE(clock.clockTextView()->text().isEmpty());
    EXPECT_FALSE(clock.dateTextView()->text().isEmpty());
    EXPECT_EQ(clock.clockTextView()->textFormat(), Qt::PlainText);
}

} // namespace
