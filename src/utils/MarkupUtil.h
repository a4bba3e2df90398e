#pragma once

#include <QString>

// Outside text (a nickname, a room name) placed inside the client's own markup.
class MarkupUtil
{
public:
    // Escapes the characters that markup gives a meaning (& < > " '), so the text is shown
    // as it stands and can never open or close an element.
    static QString escapeText(const QString& text)
    {
        QString out;
        out.reserve(text.size());
        for (const QChar c : text) {
            switch (c.unicode()) {
            case '&': out += QStringLiteral("&amp;"); break;
            case '<': out += QStringLiteral("&lt;"); break;
            case '>': out += QStringLiteral("&gt;"); break;
            case '"': out += QStringLiteral("&quot;"); break;
            case '\'': out += QStringLiteral("&#39;"); break;
            default: out += c;
            }
        }
        return out;
    }
};
