/*
 * Routes what was read for the main menu into typed fields: setText takes the tool tip, setRecord
 * the nested records, and hasRecordField tells which names setRecord knows. Other names go on to
 * LocaleBase in setText and setRecord.
 */
#include "data/locale/MainMenuLocaleData.h"

#include "data/locale/LocaleRecordField.h"

#include <QStringList>

bool MainMenuLocaleData::setText(const QString& name, const QString& text)
{
    if (name != QLatin1String("toolTip"))
        return LocaleBase::setText(name, text);
    setToolTip(text);
    return true;
}

bool MainMenuLocaleData::hasRecordField(const QString& name) const
{
    // Must list the same names as the branches of setRecord; a new entry needs both, plus its
    // field.
    static const QStringList names = {QStringLiteral("tournaments"), QStringLiteral("customGame"),
                                      QStringLiteral("aiGame"),      QStringLiteral("anonymousGame"),
                                      QStringLiteral("quickGame"),   QStringLiteral("tutorial"),
                                      QStringLiteral("chat")};
    return names.contains(name);
}

bool MainMenuLocaleData::setRecord(const QString& name, const LocaleBasePtr& record)
{
    // Builds the assigner for one field. It holds name and field by reference, which is enough
    // because assignLocaleRecord calls it before returning.
    auto into = [this, &name](auto& field) {
        return [this, &name, &field](auto typed) { assign(name, field, std::move(typed)); };
    };
    // The cast gives null for a null record or one of another class; the field then keeps its
    // value and the result is false.
    if (name == QLatin1String("tournaments"))
        return assignLocaleRecord<TournamentsLocaleData>(record, into(_tournaments));
    if (name == QLatin1String("customGame"))
        return assignLocaleRecord<CustomGameLocaleData>(record, into(_customGame));
    if (name == QLatin1String("aiGame"))
        return assignLocaleRecord<AiGameLocaleData>(record, into(_aiGame));
    if (name == QLatin1String("anonymousGame"))
        return assignLocaleRecord<AnonymousGameLocaleData>(record, into(_anonymousGame));
    if (name == QLatin1String("quickGame"))
        return assignLocaleRecord<QuickGameLocaleData>(record, into(_quickGame));
    if (name == QLatin1String("tutorial"))
        return assignLocaleRecord<TutorialLocaleData>(record, into(_tutorial));
    if (name == QLatin1String("chat"))
        return assignLocaleRecord<ChatLocaleData>(record, into(_chat));
    return LocaleBase::setRecord(name, record);
}
