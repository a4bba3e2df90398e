#pragma once

#include <QDateTime>
#include <QString>

// Formats a local date and time with a pattern in the locale files' letters ("H:mm",
// "EEEE, dd.MM.y"), translated to Qt's before use.
class DateTimeFormatter
{
public:
    explicit DateTimeFormatter(QString pattern = QString());

    const QString& formatString() const { return _pattern; }
    void setFormatString(QString pattern);

    // The value in local time; "" for an invalid value.
    QString format(const QDateTime& value) const;

    // Translates the pattern letters: E weekday (EEEE full name), d day, M month, y year (one or
    // four letters give the full year), H and h hours, m minutes, s seconds, S fractions, a the
    // AM/PM marker; text in single quotes stays as it is; any other letter is kept as text.
    static QString toQtPattern(const QString& pattern);

private:
    QString _pattern;
    QString _qtPattern;
};

// Formats a duration in milliseconds with a pattern of hours (H), minutes (m), seconds (s) and
// fractions (S). It counts integers, never a date, so the time zone plays no part; the largest
// unit of the pattern takes the whole rest ("mm:ss" writes 65 minutes as "65:00").
class StopwatchFormatter
{
public:
    explicit StopwatchFormatter(QString pattern = QStringLiteral("mm:ss"));

    const QString& formatString() const { return _pattern; }
    void setFormatString(QString pattern) { _pattern = std::move(pattern); }

    // A negative duration is written as 0.
    QString format(qint64 durationMs) const;
    // A time left held as a date value whose milliseconds since the epoch are the duration.
    QString format(const QDateTime& timeLeft) const;

private:
    QString _pattern;
};
