/*
 * Turns an XML tree into a tree of locale records. parseXML() treats an element with child
 * elements as a nested record and any other as a text. For a record it derives a class name from
 * the element name, looks up the factory and lets the new object parse its own subtree. Derived
 * classes decide through setText(), hasRecordField() and setRecord() what they accept; whatever
 * they refuse is logged and skipped, and parsing goes on.
 */
#include "data/locale/LocaleBase.h"

#include "data/locale/AiGameLocaleData.h"
#include "data/locale/AnonymousGameLocaleData.h"
#include "data/locale/ChatLocaleData.h"
#include "data/locale/CustomGameLocaleData.h"
#include "data/locale/CustomGameScreenLocaleData.h"
#include "data/locale/MainMenuItemLocaleData.h"
#include "data/locale/MainMenuLocaleData.h"
#include "data/locale/QuickGameLocaleData.h"
#include "data/locale/ScreenLocaleData.h"
#include "data/locale/ScreensLocaleData.h"
#include "data/locale/TournamentsLocaleData.h"
#include "data/locale/TutorialLocaleData.h"
#include "utils/log/Log.h"

namespace {
// Pairs the full class name with a function that creates a T from an element. The text must spell
// the name classNameFor() derives, as nothing ties it to T.
template <class T> std::pair<QString, LocaleBase::Factory> entry(const char* name)
{
    return {LocaleBase::LOCALE_PACKAGE + QLatin1String(name),
            [](const QDomElement& element) -> LocaleBasePtr { return Data::create<T>(RawData(element)); }};
}

void warn(const QString& message)
{
    Log::log(QStringLiteral("LocaleBase > parseXML > ") + message, LogCategory::INFO | LogCategory::WARNING);
}
} // namespace

const QHash<QString, LocaleBase::Factory>& LocaleBase::classes()
{
    // A record class missing from this table cannot be created from XML, even if its parent has a
    // field for it.
    static const QHash<QString, Factory> table = {
        entry<MainMenuLocaleData>("MainMenuLocaleData"),
        entry<MainMenuItemLocaleData>("MainMenuItemLocaleData"),
        entry<TournamentsLocaleData>("TournamentsLocaleData"),
        entry<CustomGameLocaleData>("CustomGameLocaleData"),
        entry<AiGameLocaleData>("AiGameLocaleData"),
        entry<AnonymousGameLocaleData>("AnonymousGameLocaleData"),
        entry<QuickGameLocaleData>("QuickGameLocaleData"),
        entry<TutorialLocaleData>("TutorialLocaleData"),
        entry<ChatLocaleData>("ChatLocaleData"),
        entry<ScreensLocaleData>("ScreensLocaleData"),
        entry<ScreenLocaleData>("ScreenLocaleData"),
        entry<CustomGameScreenLocaleData>("CustomGameScreenLocaleData"),
    };
    return table;
}

QString LocaleBase::classNameFor(const QString& elementName)
{
    if (elementName.isEmpty())
        return LOCALE_PACKAGE + CLASS_POSTFIX;
    // Only the first letter changes: "mainMenu" becomes "MainMenu", with the package in front and
    // the postfix behind.
    return LOCALE_PACKAGE + elementName.left(1).toUpper() + elementName.mid(1) + CLASS_POSTFIX;
}

Data& LocaleBase::parse(const RawData& raw)
{
    if (raw.isXml()) {
        parseXML(raw.element());
        return *this;
    }
    return Data::parse(raw);
}

void LocaleBase::parseXML(const QDomElement& rawData)
{
    // A null element has no children, so the loop does nothing. Text standing directly beside
    // child elements is ignored.
    for (QDomElement child = rawData.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // localName() is empty when the document was read without namespace processing; the tag
        // name then takes its place.
        const QString name = child.localName().isEmpty() ? child.tagName() : child.localName();
        if (!child.firstChildElement().isNull()) {
            // The field must exist before its record is made, so the nesting can go no deeper
            // than the records themselves do.
            if (!hasRecordField(name)) {
                warn(className() + QStringLiteral(" has no record field \"") + name + QStringLiteral("\"; skipped"));
                // Drops the whole subtree, but the siblings that follow are still read.
                continue;
            }
            const LocaleBasePtr record = getComplexLocaleData(child);
            // getComplexLocaleData() has already logged the reason, so no second warning is
            // needed.
            if (!record)
                continue;
            if (!setRecord(name, record))
                warn(className() + QStringLiteral(" cannot hold a ") + record->className() + QStringLiteral(" in \"") + name
                     + QStringLiteral("\"; skipped"));
        } else if (!setText(name, child.text().trimmed())) {
            warn(className() + QStringLiteral(" has no text field \"") + name + QStringLiteral("\"; skipped"));
        }
    }
}

LocaleBasePtr LocaleBase::getComplexLocaleData(const QDomElement& item)
{
    const QString name = item.localName().isEmpty() ? item.tagName() : item.localName();
    const QString fullName = classNameFor(name);
    const auto it = classes().constFind(fullName);
    if (it == classes().constEnd()) {
        warn(QStringLiteral("no locale class ") + fullName + QStringLiteral("; element skipped"));
        return nullptr;
    }
    // The factory receives the element itself, so the record comes back already filled from it.
    return it.value()(item);
}

// End of the chain for names no derived class knows: false tells the parser to warn.
// hasRecordField() and setRecord() below refuse in the same way.
bool LocaleBase::setText(const QString&, const QString&)
{
    return false;
}

bool LocaleBase::hasRecordField(const QString&) const
{
    return false;
}

bool LocaleBase::setRecord(const QString&, const LocaleBasePtr&)
{
    return false;
}

// Values set by field name share the text route, so nested records cannot be set this way.
bool LocaleBase::setField(const QString& name, const QVariant& value)
{
    return setText(name, value.toString());
}
