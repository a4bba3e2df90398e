#pragma once

#include "utils/log/LogCategory.h"
#include "utils/log/LogProperties.h"

#include <QString>
#include <cstdint>
#include <functional>

// The process-wide log. Every call passes a message and a mask of LogCategory bits;
// the line "[____1234] : message" goes to the console output when its filter passes.
class Log
{
public:
    using Sink = std::function<void(const QString& line)>;
    using Clock = std::function<std::int64_t()>;

    static void log(const QString& message, std::uint32_t category = 0);
    // Whether a call with this mask writes a line (a caller may skip building a costly message).
    static bool passes(std::uint32_t category);

    // Milliseconds since the log was first used (the process start, near enough).
    static std::int64_t elapsed();

    // Replaces the console writer (tests capture lines this way); an empty sink restores it.
    static void setSink(Sink sink);
    // Replaces the millisecond clock; an empty clock restores the monotonic one.
    static void setClock(Clock clock);
    static LogProperties& consoleProperties();

    // The console form of a line: control characters other than TAB are escaped as \uXXXX,
    // so one call is always one line and outside text cannot drive the terminal.
    static QString escapeControlCharacters(const QString& line);
};
