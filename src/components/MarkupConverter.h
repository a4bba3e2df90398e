#pragma once
// The one converter of the client's own text markup (chat notices, dialog texts) to Qt rich text.
//
//     // building markup: every inserted name goes through nameSpan() or MarkupUtil::escapeText
//     const QString markup = MarkupConverter::paragraph(
//         MarkupConverter::nameSpan(user->nickname()) + QStringLiteral(" offers a draw."));
//     label->setTextFormat(Qt::RichText);
//     label->setText(MarkupConverter::toRichText(markup));
//     // or: QTextDocument doc; doc.setHtml(MarkupConverter::toRichText(markup));
//
// Accepted elements, and nothing else:
//     <p textAlign="left|center|right|justify"> ... </p>       (top level only)
//     <span color="#RRGGBB" fontWeight="bold|normal" fontStyle="italic|normal"> ... </span>
// Attributes may be left out, each at most once, quoted with " or '. Any other element, attribute
// or value, a stray or mismatched end tag, and a tag that is not closed by '>' is shown as the text
// it is. The entities &amp; &lt; &gt; &quot; &apos; &#39; and numeric ones stand for their
// character; any other '&' is literal. Elements still open at the end are closed. A line break
// in the text becomes a line break. The output escapes every piece of text, so it can never carry
// an element of its own.

#include <QString>

class MarkupConverter
{
public:
    static QString toRichText(const QString& markup);

    // The colour of a player's or game's name in dialog texts.
    static inline const QString NAME_COLOR = QStringLiteral("#A8B409");

    // Markup for a name as a run of its own: bold, in the colour, the name escaped.
    static QString nameSpan(const QString& name, const QString& color = NAME_COLOR);
    // Markup for one paragraph around inner markup (inner is used as it stands).
    static QString paragraph(const QString& innerMarkup, const QString& textAlign = QStringLiteral("center"));
};
