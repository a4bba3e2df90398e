/*
 * Writes dates and durations as text from patterns of letters and quoted text. scanPattern()
 * splits a pattern into letter runs and literals and hands them to callbacks. The date formatter
 * runs it once per pattern to build the Qt pattern that format() uses; the stopwatch formatter
 * runs it twice per call, first to learn which units occur, then to write them.
 */
#include "utils/DateTimeFormatter.h"

#include <algorithm>

namespace {
// Calls onLetters(letter, count) for each run of one pattern letter and onText(text) for
// literal text (quotes removed; '' is a single quote).
template <class Letters, class Text> void scanPattern(const QString& pattern, Letters onLetters, Text onText)
{
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            if (i + 1 < pattern.size() && pattern.at(i + 1) == u'\'') {
                onText(QStringLiteral("'"));
                i += 2;
                continue;
            }
            // A quote that is never closed takes the rest of the pattern as text. Inside quotes a
            // doubled quote stands for one, so 'o''clock' gives o'clock in a single onText call.
            QString text;
            ++i;
            while (i < pattern.size()) {
                if (pattern.at(i) == u'\'') {
                    if (i + 1 < pattern.size() && pattern.at(i + 1) == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += pattern.at(i++);
            }
            onText(text);
            continue;
        }
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            // Only equal letters form a run: "ddMM" gives d with 2, then M with 2.
            qsizetype n = 1;
            while (i + n < pattern.size() && pattern.at(i + n) == c)
                ++n;
            onLetters(c, int(n));
            i += n;
            continue;
        }
        onText(QString(c));
        ++i;
    }
}

// Qt's form of literal text: a quote at the start is '' on its own (Qt would read a run that
// opens with it as an empty one); the rest goes inside single quotes with each quote doubled.
QString quoted(const QString& text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u'\'') {
        out += QStringLiteral("''");
        ++i;
    }
    // Empty text comes back empty, so flush() may run with nothing pending. Text such as o'clock
    // goes on to become 'o''clock'.
    if (i == text.size())
        return out;
    out += u'\'';
    for (; i < text.size(); ++i)
        out += text.at(i) == u'\'' ? QStringLiteral("''") : QString(text.at(i));
    return out + u'\'';
}

} // namespace

DateTimeFormatter::DateTimeFormatter(QString pattern)
{
    setFormatString(std::move(pattern));
}

void DateTimeFormatter::setFormatString(QString pattern)
{
    _pattern = std::move(pattern);
    _qtPattern = toQtPattern(_pattern);
}

QString DateTimeFormatter::format(const QDateTime& value) const
{
    if (!value.isValid())
        return QString();
    return value.toLocalTime().toString(_qtPattern);
}

QString DateTimeFormatter::toQtPattern(const QString& pattern)
{
    // "EEEE, dd.MM.y" becomes "dddd, dd.MM.yyyy": the letter runs turn into Qt fields, while the
    // comma, space and dots are copied unquoted.
    QString out;
    // Literal letters gather here until a field or a plain character ends them. Quoting each piece
    // at once would put two quoted texts side by side, and Qt reads 'a''b' as a'b.
    QString pendingText;
    auto flush = [&]() {
        out += quoted(pendingText);
        pendingText.clear();
    };
    scanPattern(
        pattern,
        [&](QChar letter, int n) {
            QString token;
            switch (letter.unicode()) {
            case 'E': token = n >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd"); break;
            case 'd': token = n >= 2 ? QStringLiteral("dd") : QStringLiteral("d"); break;
            // Longer runs are cut to four, the full month name, because Qt would read a fifth M as
            // a new field.
            case 'M': token = QString(std::min(n, 4), u'M'); break;
            case 'y': token = n == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
            case 'H': token = n >= 2 ? QStringLiteral("HH") : QStringLiteral("H"); break;
            // Qt counts these hours from 1 to 12 only when the pattern also has the AM/PM marker;
            // without it they run from 0 to 23.
            case 'h': token = n >= 2 ? QStringLiteral("hh") : QStringLiteral("h"); break;
            case 'm': token = n >= 2 ? QStringLiteral("mm") : QStringLiteral("m"); break;
            case 's': token = n >= 2 ? QStringLiteral("ss") : QStringLiteral("s"); break;
            case 'S': token = n >= 3 ? QStringLiteral("zzz") : QStringLiteral("z"); break;
            case 'a': token = QStringLiteral("AP"); break;
            // Returns before flush(), so an unknown letter joins the text on either side of it.
            default: pendingText += QString(n, letter); return;
            }
            flush();
            out += token;
        },
        [&](const QString& text) {
            // Qt reads letters as fields; everything else stands for itself.
            for (const QChar c : text) {
                if (c.isLetter() || c == u'\'') {
                    pendingText += c;
                } else {
                    flush();
                    out += c;
                }
            }
        });
    flush();
    return out;
}

StopwatchFormatter::StopwatchFormatter(QString pattern) : _pattern(std::move(pattern)) {}

QString StopwatchFormatter::format(const QDateTime& timeLeft) const
{
    // An invalid time counts as no time left.
    return format(timeLeft.isValid() ? timeLeft.toMSecsSinceEpoch() : 0);
}

QString StopwatchFormatter::format(qint64 durationMs) const
{
    const qint64 total = std::max<qint64>(durationMs, 0);
    bool hasHours = false;
    bool hasMinutes = false;
    // The units must be known before any is written, since each one's value depends on which
    // larger ones the pattern has.
    scanPattern(
        _pattern,
        [&](QChar letter, int) {
            hasHours = hasHours || letter == u'H' || letter == u'h';
            hasMinutes = hasMinutes || letter == u'm';
        },
        [](const QString&) {});

    // For 3905000 ms, 3905 seconds in all, "H:mm:ss" gives 1:05:05, "mm:ss" gives 65:05 and "ss"
    // gives 3905.
    const qint64 totalSeconds = total / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = hasHours ? (totalSeconds / 60) % 60 : totalSeconds / 60;
    const qint64 seconds = (hasHours || hasMinutes) ? totalSeconds % 60 : totalSeconds;
    const qint64 millis = total % 1000;

    QString out;
    scanPattern(
        _pattern,
        [&](QChar letter, int n) {
            switch (letter.unicode()) {
            case 'H':
            // The run length is a least width: shorter numbers get leading zeros, longer ones are
            // not cut.
            case 'h': out += QString::number(hours).rightJustified(n, u'0'); break;
            case 'm': out += QString::number(minutes).rightJustified(n, u'0'); break;
            case 's': out += QString::number(seconds).rightJustified(n, u'0'); break;
            // Padded to three digits first, then cut from the right without rounding: 45 ms is
            // 045, so SS writes 04 and S writes 0. Runs beyond three still give three digits.
            case 'S': out += QString::number(millis).rightJustified(3, u'0').left(std::min(n, 3)); break;
            default: out += QString(n, letter);
            }
        },
        [&](const QString& text) { out += text; });
    return out;
}
