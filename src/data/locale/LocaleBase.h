#pragma once

#include "data/Data.h"

#include <QDomElement>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Base of the locale records. Reading an XML element sets the field of each child's name: a
// child without children gives its trimmed text, a child with children a nested record whose
// class is found by the child's name. The records are closed: a name a record does not declare
// is skipped with a warning.
class LocaleBase : public Data
{
public:
    using OptionalText = std::optional<QString>;
    using Factory = std::function<std::shared_ptr<LocaleBase>(const QDomElement&)>;

    static inline const QString LOCALE_PACKAGE = QStringLiteral("com.vantrel.data.locale::");
    static inline const QString CLASS_POSTFIX = QStringLiteral("LocaleData");

    // The record classes by their full name, e.g. "com.vantrel.data.locale::MainMenuLocaleData".
    static const QHash<QString, Factory>& classes();
    // LOCALE_PACKAGE + the name with its first letter upper-cased + CLASS_POSTFIX.
    static QString classNameFor(const QString& elementName);

    // An XML element is read by parseXML; anything else goes to Data::parse.
    Data& parse(const RawData& raw) override;

    // The record's class name, for log lines.
    virtual QString className() const = 0;

protected:
    void parseXML(const QDomElement& rawData);
    // The nested record of an element with children, or null when no class has its name.
    std::shared_ptr<LocaleBase> getComplexLocaleData(const QDomElement& item);

    // Field tables of the derived records; each returns false for a name it does not declare.
    virtual bool setText(const QString& name, const QString& text);
    virtual bool hasRecordField(const QString& name) const;
    virtual bool setRecord(const QString& name, const std::shared_ptr<LocaleBase>& record);

    bool setField(const QString& name, const QVariant& value) override;
    bool acceptsUndeclared() const override { return false; }
};

using LocaleBasePtr = std::shared_ptr<LocaleBase>;
