#include "net/commands/CommandConversion.h"

#include "utils/StringUtil.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdlib>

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
        buildError(where, QStringLiteral("XML is not well-formed (a document type declaration is not accepted)")).toStdString());
}
} // namespace

QString CommandConversion::text(const Command::Params& params, qsizetype index)
{
    if (!params || index < 0 || index >= params->size())
        return QString();
    const QVariant& v = params->at(index);
    QString s = v.typeId() == QMetaType::QString ? v.toString() : Command::valueToText(v);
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
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    static const QRegularExpression hexadecimal(QStringLiteral("^0[xX]([0-9a-fA-F]+)$"));

    const QString s = input.trimmed();
    if (s.isEmpty())
        return 0;
    if (const auto hex = hexadecimal.match(s); hex.hasMatch())
        return wrapToInt32(parseHexDigits(hex.capturedView(1)));
    if (!decimal.match(s).hasMatch())
        return 0;
    const QByteArray latin = s.toLatin1(); // the pattern admits ASCII only
    return wrapToInt32(std::strtod(latin.constData(), nullptr));
}

bool CommandConversion::toBoolean(const QString& input)
{
    return StringUtil::toBoolean(input);
}

QDomDocument CommandConversion::parseXML(const QString& input, const QString& where)
{
    if (!input.contains(QLatin1Char('<')))
        return QDomDocument(); // plain text holds no element

    // The protocol never declares a document type; one that does could define entities that
    // expand to gigabytes. Refused before any parser sees it.
    if (declaresDocumentType(input))
        refuseDocumentType(where);

    // A first pass with the stream reader: building a tree gets slower with every level, so a
    // document nested past what any record needs is refused before the tree is built.
    QXmlStreamReader scan(input);
    int depth = 0;
    bool sawElement = false;
    while (!scan.atEnd()) {
        const auto token = scan.readNext();
        if (token == QXmlStreamReader::DTD) {
            refuseDocumentType(where);
        } else if (token == QXmlStreamReader::StartElement) {
            sawElement = true;
            if (++depth > MAX_XML_DEPTH)
                throw CommandBuildError(buildError(
                    where, QStringLiteral("XML nested deeper than %1 levels").arg(MAX_XML_DEPTH)).toStdString());
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (scan.hasError()) {
        if (!sawElement && scan.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            return QDomDocument(); // only white space, comments or a declaration
        throw CommandBuildError(buildError(where, QStringLiteral("XML is not well-formed (%1, line %2, column %3)")
                                                      .arg(scan.errorString())
                                                      .arg(scan.lineNumber())
                                                      .arg(scan.columnNumber()))
                                    .toStdString());
    }

    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(input, false, &message, &line, &column))
        throw CommandBuildError(
            buildError(where, QStringLiteral("XML is not well-formed (%1, line %2, column %3)").arg(message).arg(line).arg(column))
                .toStdString());
    return document;
}

QList<QDomElement> CommandConversion::childElements(const QDomElement& root, const QString& name)
{
    QList<QDomElement> out;
    if (root.isNull())
        return out;
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement()) {
            QDomElement e = n.toElement();
            if (e.tagName() == name)
                out.append(e);
        }
    }
    return out;
}

QString CommandConversion::textAttribute(const QDomElement& element, const QString& name)
{
    QString value = element.attribute(name);
    if (value.isNull())
        value = QLatin1String("");
    return value;
}

int CommandConversion::integerAttribute(const QDomElement& element, const QString& name)
{
    return toInteger(element.attribute(name));
}
