/*
 * Filters, redacts, stamps and writes log lines, using one Logger that is created on first use.
 * log masks the registered secrets before LogData forms the line, so neither the sink nor the
 * console receives them. The sink, when set, takes the place of the writer to stderr.
 */
#include "utils/log/Log.h"

#include "utils/log/LogData.h"
#include "utils/log/LogRedaction.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {
struct Logger
{
    Logger() { timer.start(); }
    QElapsedTimer timer;
    Log::Sink sink;
    Log::Clock clock;
    LogProperties console;
};

Logger& logger()
{
    static Logger instance;
    return instance;
}

void writeConsole(const QString& line)
{
    // Escaping belongs to this writer, so a sink gets the line with its control characters
    // unchanged.
    const QByteArray bytes = Log::escapeControlCharacters(line).toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
} // namespace

std::int64_t Log::elapsed()
{
    Logger& l = logger();
    return l.clock ? l.clock() : l.timer.elapsed();
}

void Log::log(const QString& message, std::uint32_t category)
{
    Logger& l = logger();
    // Tested first, so a rejected message costs no redaction or formatting.
    if (!l.console.passes(category))
        return;
    LogData entry{LogRedaction::redact(message), category, elapsed()};
    const QString line = entry.toString();
    if (l.sink)
        l.sink(line);
    else
        writeConsole(line);
}

bool Log::passes(std::uint32_t category)
{
    return logger().console.passes(category);
}

void Log::setSink(Sink sink)
{
    logger().sink = std::move(sink);
}

void Log::setClock(Clock clock)
{
    logger().clock = std::move(clock);
}

LogProperties& Log::consoleProperties()
{
    return logger().console;
}

QString Log::escapeControlCharacters(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (QChar c : line) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || u == 0x7F)
            out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
