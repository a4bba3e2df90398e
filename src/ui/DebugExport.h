#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The text form of the debug export: one line per received packet,
//     Globals.debugCommandQueue.push('<packet>');
// with the packet escaped so that every line stays one line and one quoted text: \\ \' \n \r
// and \uXXXX for the other control characters. The reader takes exactly that form back and
// nothing else: it is never evaluated.
class DebugExport
{
public:
    static inline const QString PREFIX = QStringLiteral("Globals.debugCommandQueue.push('");
    static inline const QString SUFFIX = QStringLiteral("');");

    static QString escape(const QString& packet);
    // The packet of one escaped text; none for a stray backslash, a bad \u or an unescaped quote.
    static std::optional<QString> unescape(const QString& escaped);

    // The export text of a received-data cache (packets each ended by U+0000): one line per
    // piece, the piece after the last zero included (empty when the cache ends with one).
    static QString write(const QString& cachedData);

    struct ReadResult
    {
        QStringList packets;
        QStringList errors; // "line N: ..." for each line that was not taken
    };
    // The packets of an export text, in order; empty lines are passed over, any other line not
    // of the form above is reported and skipped.
    static ReadResult read(const QString& text);
};
