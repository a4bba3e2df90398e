/*
 * Checks the text made from durations, clock times and dates, and that the shared formatters
 * follow a change in the locale. The fixture puts its tests in a zone where an epoch date read as
 * local time differs from a plain duration, so mixing the two up shows in the result. The pattern
 * and locale tests run in whatever zone the process has.
 */
#include "data/locale/Locale.h"
#include "utils/DateTimeFormatter.h"
#include "utils/Formatters.h"

#include <QDomDocument>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {
// Runs the test in a time zone half an hour off the full hours, restoring the zone afterwards.
class HalfHourZone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The value is copied because the setenv below may invalidate the pointer. An empty
        // optional means TZ was not set at all, which TearDown restores with unsetenv.
        if (const char* tz = std::getenv("TZ"))
            _saved = tz;
        setenv("TZ", "Asia/Kolkata", 1);
        // Makes the C library take over the new TZ value at once.
        tzset();
    }
    void TearDown() override
    {
        if (_saved)
            setenv("TZ", _saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _saved;
};
} // namespace

TEST_F(HalfHourZone, StopwatchCountsMillisecondsNotDates)
{
    const StopwatchFormatter f("mm:ss");
    struct Row
    {
        qint64 ms;
        const char* text;
    };
    // Milliseconds are cut off, not rounded (999 is still 00:00), minutes run past 59 when the
    // pattern has no hours, and a negative time shows as zero.
    const Row rows[] = {
        {0, "00:00"},
        {999, "00:00"},
        {1000, "00:01"},
        {59999, "00:59"},
        {60000, "01:00"},
        {900000, "15:00"},
        {3599000, "59:59"},
        {3600000, "60:00"},
        {3900000, "65:00"},
        {-5000, "00:00"},
        {100LL * 3600 * 1000, "6000:00"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(f.format(r.ms), r.text) << r.ms;

    // A time left held as a date value reads the same in this zone.
    EXPECT_EQ(f.format(QDateTime::fromMSecsSinceEpoch(900000)), "15:00");
    // Local time in this zone is 05:45 at that moment, so reading the clock fields would give
    // 45:00.
    EXPECT_EQ(f.format(QDateTime::fromMSecsSinceEpoch(900000, Qt::UTC)), "15:00");

    EXPECT_EQ(StopwatchFormatter("H:mm:ss").format(3900000), "1:05:00");
    // 25 hours are 90000000 ms, which leaves 61007: one minute, one second and 7 ms. Hours do not
    // wrap at 24.
    EXPECT_EQ(StopwatchFormatter("HH:mm:ss.SSS").format(90061007), "25:01:01.007");
    EXPECT_EQ(StopwatchFormatter("m' min 'ss").format(65000), "1 min 05");
}

TEST_F(HalfHourZone, ClockAndDateUseLocalTime)
{
    const QDateTime noonUtc(QDate(2024, 3, 4), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(DateTimeFormatter("H:mm").format(noonUtc), "17:30");
    EXPECT_EQ(DateTimeFormatter("EEEE, dd.MM.y").format(noonUtc), "Monday, 04.03.2024");
    const QDateTime lateUtc(QDate(2024, 3, 4), QTime(20, 5), Qt::UTC);
    // 20:05 plus 5:30 passes midnight, so weekday and day move on together with the hour.
    EXPECT_EQ(DateTimeFormatter("EEE d.M.yy H:mm").format(lateUtc), "Tue 5.3.24 1:35");
    EXPECT_EQ(DateTimeFormatter("H:mm").format(QDateTime()), "");
}

TEST(DateTimeFormatter, PatternLettersTranslateToQt)
{
    EXPECT_EQ(DateTimeFormatter::toQtPattern("EEEE, dd.MM.y"), "dddd, dd.MM.yyyy");
    EXPECT_EQ(DateTimeFormatter::toQtPattern("H:mm"), "H:mm");
    EXPECT_EQ(DateTimeFormatter::toQtPattern("h:mm a"), "h:mm AP");
    // Letters Qt would read as fields but the pattern does not: kept as text.
    EXPECT_EQ(DateTimeFormatter::toQtPattern("G t"), "'G' 't'");
    EXPECT_EQ(DateTimeFormatter::toQtPattern("'day' d"), "'day' d");
    const QDateTime five(QDate(2024, 1, 1), QTime(5, 0));
    // A doubled quote is an apostrophe both outside and inside quoted text.
    EXPECT_EQ(DateTimeFormatter("''H 'o''clock'").format(five), "'5 o'clock");
}

TEST(Formatters, OneInstanceFollowingTheLocale)
{
    const auto locale = Locale::init();
    const auto f = Formatters::init();
    EXPECT_EQ(Formatters::init(), f);
    EXPECT_EQ(Formatters::instance(), f);
    EXPECT_EQ(f->stopwatchFormatter.format(900000), "15:00");
    EXPECT_EQ(f->clockFormatter.formatString(), "H:mm");

    const QString before = locale->stopwatchFormat();
    locale->setStopwatchFormat("H:mm:ss");
    EXPECT_EQ(f->stopwatchFormatter.format(900000), "0:15:00");
    // Going back must reach the formatter too, so it follows more than the first change.
    locale->setStopwatchFormat(before);
    EXPECT_EQ(f->stopwatchFormatter.format(900000), "15:00");
}
