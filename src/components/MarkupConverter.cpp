/*
 * Converts markup in one pass from left to right, writing Qt rich text as it goes. At each '<',
 * readTag() checks the syntax and openingTag() the element and its attributes, while a stack of
 * open elements decides whether an end tag fits. Whatever is refused falls back to text, one
 * character at a time. All text, decoded entities included, passes through appendText(), which
 * escapes it. nameSpan() and paragraph() build markup that this pass accepts.
 */
#include "components/MarkupConverter.h"

#include "utils/MarkupUtil.h"

#include <QList>
#include <QRegularExpression>
#include <optional>
#include <vector>

namespace {

// A tag that is correct in syntax only. Its name and attribute values are still raw input, and
// openingTag() decides whether they are allowed.
struct Tag
{
    bool closing = false;
    QString name;
    QList<QPair<QString, QString>> attributes;
    int end = 0; // index just past '>'
};

// ASCII letters only. In a tag named h1 the name ends before the digit, which is neither a space
// nor '>', so readTag() refuses the tag.
bool isNameChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Reads a tag starting at text[start] == '<'; none when it is not a well-formed tag.
std::optional<Tag> readTag(const QString& text, int start)
{
    Tag tag;
    int i = start + 1;
    const int n = text.size();
    if (i < n && text[i] == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    const int nameStart = i;
    while (i < n && isNameChar(text[i]))
        ++i;
    // A '<' followed by a space or a digit, as in "a < 3", ends here and is shown as text.
    if (i == nameStart)
        return std::nullopt;
    tag.name = text.mid(nameStart, i - nameStart);
    // Each round either finds the closing '>' or reads one attribute. A self-closing slash is
    // neither, so such a tag is refused.
    for (;;) {
        const int beforeSpace = i;
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n)
            return std::nullopt;
        if (text[i] == QLatin1Char('>')) {
            tag.end = i + 1;
            return tag;
        }
        if (tag.closing || i == beforeSpace)
            return std::nullopt; // an end tag has no attributes; attributes are separated by spaces
        const int attrStart = i;
        while (i < n && isNameChar(text[i]))
            ++i;
        if (i == attrStart)
            return std::nullopt;
        const QString attrName = text.mid(attrStart, i - attrStart);
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n || text[i] != QLatin1Char('='))
            return std::nullopt;
        ++i;
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n || (text[i] != QLatin1Char('"') && text[i] != QLatin1Char('\'')))
            return std::nullopt;
        const QChar quote = text[i++];
        const int valueStart = i;
        // The value also stops at an angle bracket, so a forgotten quote cannot swallow the tags
        // that follow; the test below then refuses the tag.
        while (i < n && text[i] != quote && text[i] != QLatin1Char('<') && text[i] != QLatin1Char('>'))
            ++i;
        if (i >= n || text[i] != quote)
            return std::nullopt;
        tag.attributes.append({attrName, text.mid(valueStart, i - valueStart)});
        ++i;
    }
}

bool isColor(const QString& value)
{
    static const QRegularExpression pattern(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
    return pattern.match(value).hasMatch();
}

// The Qt form of an accepted opening tag; none when the tag is not accepted.
std::optional<QString> openingTag(const Tag& tag)
{
    QStringList seen;
    // Names are compared with case, so a capital P is not a paragraph. An empty textAlign value is
    // refused as well, which means align stays empty only when the attribute is absent.
    if (tag.name == QLatin1String("p")) {
        QString align;
        for (const auto& [name, value] : tag.attributes) {
            if (name != QLatin1String("textAlign") || seen.contains(name))
                return std::nullopt;
            seen << name;
            if (value != QLatin1String("left") && value != QLatin1String("center") && value != QLatin1String("right")
                && value != QLatin1String("justify"))
                return std::nullopt;
            align = value;
        }
        return align.isEmpty() ? QStringLiteral("<p>") : QStringLiteral("<p align=\"") + align + QStringLiteral("\">");
    }
    if (tag.name == QLatin1String("span")) {
        QStringList style;
        for (const auto& [name, value] : tag.attributes) {
            if (seen.contains(name))
                return std::nullopt;
            seen << name;
            if (name == QLatin1String("color")) {
                if (!isColor(value))
                    return std::nullopt;
                // The value goes into the style attribute without escaping, so isColor() must go
                // on refusing quotes and semicolons.
                style << QStringLiteral("color:") + value.toLower();
            } else if (name == QLatin1String("fontWeight")) {
                if (value == QLatin1String("bold"))
                    style << QStringLiteral("font-weight:700");
                else if (value == QLatin1String("normal"))
                    style << QStringLiteral("font-weight:400");
                else
                    return std::nullopt;
            } else if (name == QLatin1String("fontStyle")) {
                if (value == QLatin1String("italic"))
                    style << QStringLiteral("font-style:italic");
                else if (value == QLatin1String("normal"))
                    style << QStringLiteral("font-style:normal");
                else
                    return std::nullopt;
            } else {
                return std::nullopt;
            }
        }
        // The declarations keep the order of the attributes: color #A8B409 with fontWeight bold
        // gives "color:#a8b409; font-weight:700".
        return style.isEmpty() ? QStringLiteral("<span>")
                               : QStringLiteral("<span style=\"") + style.join(QStringLiteral("; ")) + QStringLiteral("\">");
    }
    return std::nullopt;
}

// The character an entity at text[start] == '&' stands for, and its length; none when it is no
// entity the converter knows.
std::optional<QPair<QString, int>> readEntity(const QString& text, int start)
{
    // The match must begin exactly at start; otherwise an entity further on would be taken for
    // this '&'. The digit limits keep the number well inside a uint.
    static const QRegularExpression pattern(QStringLiteral("\\G&(amp|lt|gt|quot|apos|#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6});"));
    const QRegularExpressionMatch m = pattern.match(text, start, QRegularExpression::NormalMatch,
                                                    QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch())
        return std::nullopt;
    const QString body = m.captured(1);
    const int length = int(m.capturedLength(0));
    if (body == QLatin1String("amp"))
        return QPair<QString, int>{QStringLiteral("&"), length};
    if (body == QLatin1String("lt"))
        return QPair<QString, int>{QStringLiteral("<"), length};
    if (body == QLatin1String("gt"))
        return QPair<QString, int>{QStringLiteral(">"), length};
    if (body == QLatin1String("quot"))
        return QPair<QString, int>{QStringLiteral("\""), length};
    if (body == QLatin1String("apos"))
        return QPair<QString, int>{QStringLiteral("'"), length};
    bool ok = false;
    // Only the numeric forms get this far. #x41 drops two characters and is read in base 16, #65
    // drops one and is read in base 10; both give 65, the letter A.
    const bool hex = body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
    const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
    // No NUL, no surrogate halves, nothing past the last code point, no other control character
    // than a tab or a line break.
    if (!ok || code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF
        || (code < 0x20 && code != 0x09 && code != 0x0A))
        return std::nullopt;
    const char32_t c = char32_t(code);
    // A code point above 0xFFFF takes two UTF-16 units, which is why a string is returned and not
    // a single QChar.
    return QPair<QString, int>{QString::fromUcs4(&c, 1), length};
}

// Writes plain text to the output. Carriage returns are dropped, so a CR LF pair gives one break,
// and a line feed written as a numeric entity gives a break too.
void appendText(QString& out, const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            out += QStringLiteral("<br/>");
        else if (c != QLatin1Char('\r'))
            out += MarkupUtil::escapeText(QString(c));
    }
}

} // namespace

QString MarkupConverter::toRichText(const QString& markup)
{
    QString out;
    out.reserve(markup.size() + 32);
    // A paragraph can only be the first entry, since one is refused while anything is open; every
    // entry above it is a span. The end tag handling below relies on this.
    std::vector<QString> open; // element names, outermost first
    const int n = markup.size();
    int i = 0;
    while (i < n) {
        const QChar c = markup[i];
        if (c == QLatin1Char('<')) {
            if (const auto tag = readTag(markup, i)) {
                bool accepted = false;
                if (!tag->closing) {
                    // A refused inner paragraph is not pushed, so the first paragraph end tag
                    // after it closes the outer paragraph.
                    const bool nestedParagraph = tag->name == QLatin1String("p") && !open.empty();
                    if (!nestedParagraph) {
                        if (const auto html = openingTag(*tag)) {
                            out += *html;
                            open.push_back(tag->name);
                            accepted = true;
                        }
                    }
                } else if (tag->name == QLatin1String("span") && !open.empty() && open.back() == QLatin1String("span")) {
                    out += QStringLiteral("</span>");
                    open.pop_back();
                    accepted = true;
                } else if (tag->name == QLatin1String("p") && !open.empty() && open.front() == QLatin1String("p")) {
                    // The paragraph's end also ends the runs still open inside it.
                    while (open.size() > 1) {
                        out += QStringLiteral("</span>");
                        open.pop_back();
                    }
                    out += QStringLiteral("</p>");
                    open.pop_back();
                    accepted = true;
                }
                if (accepted) {
                    i = tag->end;
                    continue;
                }
            }
            // Only the '<' is consumed. The rest of the refused tag is scanned again, so a valid
            // tag that starts inside it is still found.
            out += QStringLiteral("&lt;");
            ++i;
            continue;
        }
        if (c == QLatin1Char('&')) {
            if (const auto entity = readEntity(markup, i)) {
                // The decoded character goes straight to the output and is not scanned again, so
                // an escaped '<' can never begin a tag.
                appendText(out, entity->first);
                i += entity->second;
                continue;
            }
        }
        appendText(out, QString(c));
        ++i;
    }
    // Closes from the innermost element outwards, which keeps the output properly nested.
    while (!open.empty()) {
        out += open.back() == QLatin1String("p") ? QStringLiteral("</p>") : QStringLiteral("</span>");
        open.pop_back();
    }
    return out;
}

// Escaping keeps the name one piece of text, and toRichText() turns the entities back into
// characters. The colour must satisfy isColor(): with a word such as "red" the opening tag would
// be shown as text.
QString MarkupConverter::nameSpan(const QString& name, const QString& color)
{
    return QStringLiteral("<span color=\"") + MarkupUtil::escapeText(color) + QStringLiteral("\" fontWeight=\"bold\">")
           + MarkupUtil::escapeText(name) + QStringLiteral("</span>");
}

// The inner markup must already be escaped where it holds outside text, and it must not contain a
// paragraph, since a nested one is shown as text. The same happens to the opening tag if textAlign
// is not one of the four accepted values.
QString MarkupConverter::paragraph(const QString& innerMarkup, const QString& textAlign)
{
    return QStringLiteral("<p textAlign=\"") + MarkupUtil::escapeText(textAlign) + QStringLiteral("\">") + innerMarkup
           + QStringLiteral("</p>");
}
