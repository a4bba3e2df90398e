/*
 * Turns cached packets into text, one line for each, and reads such text back. write splits at
 * NUL, escapes the pieces and wraps them in PREFIX and SUFFIX; read undoes this line by line and
 * collects errors without stopping. escape replaces the line breaks inside a packet, which is what
 * lets read split on them.
 */
#include "ui/DebugExport.h"

#include <cctype>

QString DebugExport::escape(const QString& packet)
{
    QString out;
    out.reserve(packet.size() + 8);
    for (const QChar c : packet) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u == u'\'')
            out += QStringLiteral("\\'");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

std::optional<QString> DebugExport::unescape(const QString& escaped)
{
    QString out;
    out.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        // escape puts a backslash before a quote, so a bare one cannot be its output.
        if (c == u'\'')
            return std::nullopt;
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= escaped.size())
            return std::nullopt;
        const QChar e = escaped.at(i);
        if (e == u'\\' || e == u'\'') {
            out += e;
        } else if (e == u'n') {
            out += u'\n';
        } else if (e == u'r') {
            out += u'\r';
        } else if (e == u'u') {
            bool ok = false;
            const auto hex = escaped.mid(i + 1, 4);
            if (hex.size() != 4)
                return std::nullopt;
            // toInt alone would accept a sign, as in "+041", so the digits are checked first.
            for (const QChar h : hex)
                if (!std::isxdigit(static_cast<unsigned char>(h.toLatin1())) || h.unicode() > 0x7F)
                    return std::nullopt;
            const int code = hex.toInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            out += QChar(char16_t(code));
            // Lands on the last digit; the loop's own step moves past it.
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

QString DebugExport::write(const QString& cachedData)
{
    // Empty pieces are kept: empty data gives one line with an empty packet, and a closing NUL
    // adds another.
    const QStringList pieces = cachedData.split(QChar(u'\0'));
    QStringList lines;
    lines.reserve(pieces.size());
    for (const QString& piece : pieces)
        lines << PREFIX + escape(piece) + SUFFIX;
    return lines.join(u'\n');
}

DebugExport::ReadResult DebugExport::read(const QString& text)
{
    ReadResult result;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Blank lines are skipped but still counted, so error numbers match the text.
        if (line.trimmed().isEmpty())
            continue;
        // The size test rejects a line in which prefix and suffix would overlap, which would make
        // the length passed to mid negative.
        if (!line.startsWith(PREFIX) || !line.endsWith(SUFFIX) || line.size() < PREFIX.size() + SUFFIX.size()) {
            result.errors << QStringLiteral("line %1: not a queued packet").arg(n + 1);
            continue;
        }
        const auto packet = unescape(line.mid(PREFIX.size(), line.size() - PREFIX.size() - SUFFIX.size()));
        if (!packet) {
            result.errors << QStringLiteral("line %1: a bad escape or an unescaped quote").arg(n + 1);
            continue;
        }
        result.packets << *packet;
    }
    return result;
}
