#include "net/commands/CommandConversion.h"

#include "utils/StringUtil.h"

#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {
// Truncates toward zero and wraps modulo 2^32 into the signed 32-bit range; NaN and the
// infinities give 0.
int wrapToInt32(double value)
{
    if (!std::isfinite(value))
        return 0;
    double t = std::trunc(value);
    constexpr double TWO_32 = 4294967296.0;
    t = std::fmod(t, TWO_32); // exact; keeps the sign of t
    if (t < 0)
        t += TWO_32;
    const auto bits = static_cast<std::uint32_t>(t);
    return static_cast<int>(static_cast<std::int32_t>(bits));
}

double parseHexDigits(QStringView digits)
{
    double value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        int d = 0;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else
            d = u - u'A' + 10;
        value = value * 16 + d;
    }
    return value;
}

QString buildError(const QString& where, const QString& what)
{
    return where + QStringLiteral(" > ") + what;
}

// True when "<!DOCTYPE" opens the document: it can only stand before the root element, after
// the XML declaration, processing instructions, comments and white space. Checked on the text
// itself, so nothing the declaration holds (entities above all) is ever read.
bool declaresDocumentType(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace() || c == QChar(0xFEFF)) {
            ++i;
            continue;
        }
        if (c != u'<')
            return false; // text before the root: the reader refuses it
        const QStringView rest = text.sliced(i);
        if (rest.startsWith(u"<?")) {
            const qsizetype end = text.indexOf(u"?>", i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else if (rest.startsWith(u"<!--")) {
            const qsizetype end = text.indexOf(u"-->", i + 4);
            if (end < 0)
                return false;
            i = end + 3;
        } else {
            return rest.startsWith(u"<!DOCTYPE", Qt::CaseInsensitive);
        }
    }
    return false;
}

[[noreturn]] void refuseDocumentType(const QString& where)
{
    throw CommandBuildError(
        buildError(where, QStringLiteral("XML is not well-formed (a document type declaration is not accepted)"))
            .toStdString());
}
} // namespace

QString CommandConversion::text(const Command::Params& params, qsizetype index)
{
    if (!params || index < 0 || index >= params->size())
        return QString();
    const QVariant& v = params->at(index);
    QString s = v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : Command::valueToText(v);
    if (s.isNull())
        s = QLatin1String(""); // present, empty
    return s;
}

int CommandConversion::integer(const Command::Params& params, qsizetype index)
{
    return toInteger(text(params, index));
}

bool CommandConversion::boolean(const Command::Params& params, qsizetype index)
{
    return toBoolean(text(params, index));
}

int CommandConversion::toInteger(const QString& input)
{
    return toInteger(QStringView(input));
}

int CommandConversion::toInteger(QStringView input)
{
    const QStringView s = input.trimmed();
    const qsizetype n = s.size();
    if (n == 0)
        return 0;
    const auto digit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };

    // Hexadecimal: 0x and at least one hex digit, nothing else.
    if (n >= 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
        for (qsizetype i = 2; i < n; ++i) {
            const char16_t u = s[i].unicode();
            if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
                return 0;
        }
        return n > 2 ? wrapToInt32(parseHexDigits(s.sliced(2))) : 0;
    }

    // Decimal: [+-] (digits [. digits*] | . digits) [(e|E) [+-] digits]
    qsizetype i = 0;
    const bool negative = s[0] == u'-';
    if (s[0] == u'+' || negative)
        ++i;
    const qsizetype intStart = i;
    std::int64_t whole = 0;
    while (i < n && digit(s[i])) {
        if (i - intStart < 18)
            whole = whole * 10 + (s[i].unicode() - u'0');
        ++i;
    }
    const qsizetype intDigits = i - intStart;
    if (i == n && intDigits > 0 && intDigits <= 15) // exact in a double: wrap it directly
        return int(std::int32_t(std::uint32_t(std::uint64_t(negative ? -whole : whole))));
    qsizetype fracDigits = 0;
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && digit(s[i])) {
            ++i;
            ++fracDigits;
        }
    }
    if (intDigits == 0 && fracDigits == 0)
        return 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        const qsizetype expStart = i;
        while (i < n && digit(s[i]))
            ++i;
        if (i == expStart)
            return 0;
    }
    if (i != n)
        return 0;
    // ASCII only from here. Read without the C locale, whose decimal point may not be '.'; out
    // of range (an infinity) gives 0.
    const qsizetype from = s[0] == u'+' ? 1 : 0;
    QVarLengthArray<char, 64> latin(n - from);
    for (qsizetype k = from; k < n; ++k)
        latin[k - from] = char(s[k].unicode());
    double value = 0;
    const auto parsed = std::from_chars(latin.data(), latin.data() + latin.size(), value);
    if (parsed.ec != std::errc())
        return 0;
    return wrapToInt32(value);
}

bool CommandConversion::toBoolean(const QString& input)
{
    return StringUtil::toBoolean(input);
}

namespace {
// The plain form the server writes: elements with attributes, white space and text, the five
// named references and character references; ASCII names without a colon. Anything else (a
// declaration, comment, processing instruction, CDATA, a namespace, control or surrogate
// characters, literal line breaks or tabs in an attribute value, too deep a nesting, and every
// error) is left to the full reader, which decides and reports.
class SimpleXmlReader
{
public:
    explicit SimpleXmlReader(QStringView text) : _s(text), _n(text.size()) {}

    bool read(XmlDocument& out)
    {
        skipSpace();
        if (!element())
            return false;
        skipSpace();
        if (_i != _n)
            return false;
        out = _builder.finish();
        return true;
    }

private:
    static bool nameStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
    static bool nameChar(char16_t c) { return nameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; }
    static bool space(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
    // A character allowed as it stands (not markup, not a control or surrogate).
    static bool plain(char16_t c) { return (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD); }

    char16_t at(qsizetype i) const { return i < _n ? _s[i].unicode() : char16_t(0); }
    void skipSpace()
    {
        while (_i < _n && space(_s[_i].unicode()))
            ++_i;
    }
    QStringView name()
    {
        const qsizetype from = _i;
        if (!nameStart(at(_i)))
            return {};
        ++_i;
        while (_i < _n && nameChar(_s[_i].unicode()))
            ++_i;
        const QStringView n = _s.sliced(from, _i - from);
        if (n.startsWith(u"xml", Qt::CaseInsensitive))
            return {}; // reserved names: the full reader's rules
        return n;
    }
    // After '&': one reference, its character appended to out (when given).
    bool reference(QString* out)
    {
        static const struct
        {
            const char16_t* name;
            qsizetype length;
            char16_t value;
        } named[] = {{u"lt;", 3, u'<'}, {u"gt;", 3, u'>'}, {u"amp;", 4, u'&'}, {u"quot;", 5, u'"'}, {u"apos;", 5, u'\''}};
        if (at(_i) == u'#') {
            ++_i;
            const bool hex = at(_i) == u'x';
            if (hex)
                ++_i;
            std::uint32_t value = 0;
            const qsizetype from = _i;
            while (_i < _n && _i - from < 6) {
                const char16_t c = _s[_i].unicode();
                int d = -1;
                if (c >= u'0' && c <= u'9')
                    d = c - u'0';
                else if (hex && c >= u'a' && c <= u'f')
                    d = c - u'a' + 10;
                else if (hex && c >= u'A' && c <= u'F')
                    d = c - u'A' + 10;
                if (d < 0)
                    break;
                value = value * (hex ? 16 : 10) + std::uint32_t(d);
                ++_i;
            }
            if (_i == from || at(_i) != u';')
                return false;
            ++_i;
            const bool valid = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value < 0xD800)
                               || (value >= 0xE000 && value <= 0xFFFD);
            if (!valid)
                return false;
            if (out)
                out->append(QChar(char16_t(value)));
            return true;
        }
        for (const auto& e : named) {
            if (_s.sliced(_i).startsWith(QStringView(e.name, e.length))) {
                _i += e.length;
                if (out)
                    out->append(QChar(e.value));
                return true;
            }
        }
        return false;
    }
    bool attributeValue(QString& value)
    {
        const char16_t quote = at(_i);
        if (quote != u'"' && quote != u'\'')
            return false;
        ++_i;
        qsizetype from = _i;
        for (;;) {
            if (_i >= _n)
                return false;
            const char16_t c = _s[_i].unicode();
            if (c == quote) {
                value.append(_s.sliced(from, _i - from));
                ++_i;
                if (value.isNull())
                    value = QLatin1String("");
                return true;
            }
            if (c == u'&') {
                value.append(_s.sliced(from, _i - from));
                ++_i;
                if (!reference(&value))
                    return false;
                from = _i;
                continue;
            }
            if (c == u'<' || !plain(c))
                return false;
            ++_i;
        }
    }
    bool element()
    {
        if (at(_i) != u'<')
            return false;
        ++_i;
        const QStringView tag = name();
        if (tag.isEmpty() || _builder.depth() >= CommandConversion::MAX_XML_DEPTH)
            return false;
        _builder.startElement(tag.toString());
        for (;;) {
            const qsizetype before = _i;
            skipSpace();
            const char16_t c = at(_i);
            if (c == u'/') {
                if (at(_i + 1) != u'>')
                    return false;
                _i += 2;
                _builder.endElement();
                return true;
            }
            if (c == u'>') {
                ++_i;
                break;
            }
            if (_i == before)
                return false; // attributes are separated by white space
            const QStringView attribute = name();
            if (attribute.isEmpty() || _builder.hasAttribute(attribute))
                return false;
            skipSpace();
            if (at(_i) != u'=')
                return false;
            ++_i;
            skipSpace();
            QString value;
            if (!attributeValue(value))
                return false;
            _builder.addAttribute(attribute.toString(), std::move(value));
        }
        // Content up to the end tag.
        for (;;) {
            if (_i >= _n)
                return false;
            const char16_t c = _s[_i].unicode();
            if (c == u'<') {
                if (at(_i + 1) == u'/') {
                    _i += 2;
                    const QStringView end = name();
                    if (end != tag)
                        return false;
                    skipSpace();
                    if (at(_i) != u'>')
                        return false;
                    ++_i;
                    _builder.endElement();
                    return true;
                }
                if (!element())
                    return false;
                continue;
            }
            if (c == u'&') {
                ++_i;
                if (!reference(nullptr))
                    return false;
                continue;
            }
            if (c == u'>' && _i >= 2 && _s[_i - 1] == u']' && _s[_i - 2] == u']')
                return false; // "]]>" may not stand in text
            if (!plain(c) && !space(c))
                return false;
            ++_i;
        }
    }

    QStringView _s;
    qsizetype _n;
    qsizetype _i = 0;
    XmlDocument::Builder _builder;
};
} // namespace

bool CommandConversion::readSimpleXml(QStringView text, XmlDocument& out)
{
    return SimpleXmlReader(text).read(out);
}

XmlDocument CommandConversion::parseXML(const QString& input, const QString& where)
{
    if (!input.contains(QLatin1Char('<')))
        return XmlDocument(); // plain text holds no element

    // The protocol never declares a document type; one that does could define entities that
    // expand to gigabytes. Refused before any parser sees it.
    if (declaresDocumentType(input))
        refuseDocumentType(where);

    XmlDocument document;
    if (readSimpleXml(input, document))
        return document;

    // The full reader, in one pass. The nesting is counted on the way, so a document nested past
    // what any record needs is refused before its deep part is read. Namespace prefixes are
    // checked (an undeclared one is not well-formed) but names are kept as written, the
    // declarations as plain attributes.
    QXmlStreamReader reader(input); // a fresh one: a reused reader keeps state across documents
    XmlDocument::Builder builder;
    bool sawElement = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            sawElement = true;
            if (builder.depth() >= MAX_XML_DEPTH)
                throw CommandBuildError(
                    buildError(where, QStringLiteral("XML nested deeper than %1 levels").arg(MAX_XML_DEPTH)).toStdString());
            builder.startElement(reader.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations())
                builder.addAttribute(ns.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                           : QStringLiteral("xmlns:") + ns.prefix().toString(),
                                     ns.namespaceUri().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                builder.addAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            break;
        case QXmlStreamReader::EndElement: builder.endElement(); break;
        case QXmlStreamReader::DTD: refuseDocumentType(where);
        default: break;
        }
    }
    if (reader.hasError()) {
        const QString message = QStringLiteral("XML is not well-formed (%1, line %2, column %3)")
                                    .arg(reader.errorString())
                                    .arg(reader.lineNumber())
                                    .arg(reader.columnNumber());
        if (!sawElement && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            return XmlDocument(); // only white space, comments or a declaration
        throw CommandBuildError(buildError(where, message).toStdString());
    }
    return builder.finish();
}

QList<XmlElement> CommandConversion::childElements(const XmlElement& root, const QString& name)
{
    return root.childElements(name);
}

QString CommandConversion::textAttribute(const XmlElement& element, const QString& name)
{
    QString value = element.attribute(name);
    if (value.isNull())
        value = QLatin1String("");
    return value;
}

int CommandConversion::integerAttribute(const XmlElement& element, const QString& name)
{
    return toInteger(element.attribute(name));
}
