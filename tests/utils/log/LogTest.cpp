/*
 * Checks the line format, the category filter, the escaping of control characters and the masking
 * of registered secrets. Tests that log through the global Log use a guard object that collects
 * the lines and supplies a fixed clock, so whole lines can be compared.
 */
#include "utils/log/Log.h"
#include "utils/log/LogData.h"
#include "utils/log/LogRedaction.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {
struct CaptureLog
{
    QStringList lines;
    std::int64_t now = 0;
    CaptureLog()
    {
        Log::setSink([this](const QString& l) { lines << l; });
        Log::setClock([this] { return now; });
    }
    // Sink and clock hold a pointer to this object, so they must be reset before its members go.
    // Clearing the secrets keeps them out of later tests.
    ~CaptureLog()
    {
        Log::setSink({});
        Log::setClock({});
        LogRedaction::clear();
    }
};
} // namespace

TEST(Log, LineFormatPadsTheStampWithUnderscores)
{
    struct Row
    {
        std::int64_t stamp;
        const char* line;
    };
    // The stamp is filled up to eight places; longer ones are kept whole.
    const Row rows[] = {
        {0, "[_______0] : m"},          {5, "[_______5] : m"},
        {1234567, "[_1234567] : m"},    {12345678, "[12345678] : m"},
        {123456789, "[123456789] : m"}, {3'000'000'000LL, "[3000000000] : m"}, // past 24.8 days: still positive
    };
    for (const Row& r : rows)
        EXPECT_EQ(LogData({"m", 2, r.stamp}).toString(), r.line);
    EXPECT_EQ(LogData({"", 2, 1}).toString(), "[_______1] : ");
}

TEST(Log, CategoryFilter)
{
    CaptureLog cap;
    cap.now = 42;
    Log::log("network", LogCategory::INFO | LogCategory::NETWORK);
    Log::log("none", 0);
    // Category 0 and this lone bit are both dropped under the default filter.
    Log::log("high bit only", 65536);
    Log::log("same ms", LogCategory::INFO);
    EXPECT_EQ(cap.lines, (QStringList{"[______42] : network", "[______42] : same ms"}));

    // With both flags false, every bit of the mask must be present; extra bits do no harm.
    LogProperties all{LogCategory::INFO | LogCategory::DATA, false, false};
    EXPECT_TRUE(all.passes(LogCategory::INFO | LogCategory::DATA | LogCategory::DEBUG));
    EXPECT_FALSE(all.passes(LogCategory::INFO));
    LogProperties inverted{LogCategory::ALL, true, true};
    EXPECT_FALSE(inverted.passes(LogCategory::INFO));
    EXPECT_TRUE(inverted.passes(0));
}

TEST(Log, ConsoleEscapesControlCharacters)
{
    // The literal is split because a hex escape swallows all hex digits that follow: the b after
    // \x01 would become part of it. Tabs stay, a line feed is escaped.
    EXPECT_EQ(Log::escapeControlCharacters(QString::fromUtf8("a\x01"
                                                             "b\tc\nd\x7f"
                                                             "e\x1b[31m")),
              QString::fromUtf8("a\\u0001b\tc\\u000ad\\u007fe\\u001b[31m"));
    EXPECT_EQ(Log::escapeControlCharacters(QStringLiteral("plain \u00e9")), QStringLiteral("plain \u00e9"));
}

TEST(Log, RegisteredSecretsNeverReachALine)
{
    CaptureLog cap;
    LogRedaction::registerSecret("s3cret");
    LogRedaction::registerSecret("s3cret-long");
    // One secret begins with the other. Masking the shorter one first would leave "-long" in the
    // line.
    Log::log("LoginUserPass ann s3cret-long then s3cret", LogCategory::INFO);
    ASSERT_EQ(cap.lines.size(), 1);
    EXPECT_FALSE(cap.lines[0].contains("s3cret"));
    EXPECT_TRUE(cap.lines[0].endsWith("LoginUserPass ann ****** then ******"));
    LogRedaction::unregisterSecret("s3cret");
    LogRedaction::unregisterSecret("s3cret-long");
    Log::log("s3cret", LogCategory::INFO);
    EXPECT_TRUE(cap.lines[1].endsWith("s3cret"));
}
