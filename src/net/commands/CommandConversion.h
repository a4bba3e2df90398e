#pragma once

#include "net/commands/Command.h"
#include "net/commands/XmlElement.h"

#include <QList>
#include <QString>
#include <memory>

// The conversions every incoming command class uses to read its parameters, and nothing else:
//
// - text: the parameter as it arrived (not trimmed, not unescaped); a missing position gives a
//   null QString ("no value"), a present empty one an empty, non-null QString;
// - integer: the whole text, white space around it ignored, as a decimal number (optional sign,
//   fraction, exponent) or a hexadecimal one after 0x; anything else gives 0; the fraction is
//   dropped toward zero and the result wrapped (not clamped) to a signed 32-bit integer;
// - boolean: StringUtil::toBoolean;
// - XML: the text parsed as a document whose root's child elements are the records (elements and
//   attributes only; see XmlElement). A text
//   that holds no element (empty, missing, plain text) gives a document without a root; a text
//   that is not well-formed XML, declares a document type, or is nested deeper than any record
//   of the protocol can be, throws CommandBuildError, so the command is not built.
class CommandConversion
{
public:
    // Deepest element nesting accepted (root, record, sub-record need three).
    static constexpr int MAX_XML_DEPTH = 32;

    static QString text(const Command::Params& params, qsizetype index);
    static int integer(const Command::Params& params, qsizetype index);
    static bool boolean(const Command::Params& params, qsizetype index);

    static int toInteger(const QString& text);
    static int toInteger(QStringView text);
    static bool toBoolean(const QString& text);

    // `where` names the caller ("LoggedInCommand > parseUserData") in the error text.
    static XmlDocument parseXML(const QString& text, const QString& where);
    // The quick reader behind parseXML for the plain form the server writes (elements,
    // attributes, text and references; ASCII names). False, and out untouched, for any text it
    // does not take: parseXML then reads it with the full reader, which also reports errors.
    static bool readSimpleXml(QStringView text, XmlDocument& out);

    // The child elements of root named exactly `name`, in document order (none for a null root).
    static QList<XmlElement> childElements(const XmlElement& root, const QString& name);

    // One record of class R per child element of root named `name`, in document order, each
    // filled by its parseXML.
    template <class R> static QList<std::shared_ptr<R>> records(const XmlElement& root, const QString& name)
    {
        QList<std::shared_ptr<R>> list;
        for (const XmlElement& element : childElements(root, name)) {
            auto record = std::make_shared<R>();
            record->parseXML(element);
            list.append(std::move(record));
        }
        return list;
    }

    // An attribute by its exact name; a missing one gives an empty text, or 0.
    static QString textAttribute(const XmlElement& element, const QString& name);
    static int integerAttribute(const XmlElement& element, const QString& name);
};
