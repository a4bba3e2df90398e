/*
 * Keeps the process-wide current locale and connects the names in the locale file to the fields of
 * Locale. init() creates the object once and announces it through the static notifier. The
 * inherited parser then calls setText() for leaf elements, and hasRecordField() followed by
 * setRecord() for nested ones.
 */
#include "data/locale/Locale.h"

#include "data/StaticNotifier.h"
#include "data/locale/LocaleRecordField.h"

namespace {
struct State
{
    StaticNotifier notifier;
    LocalePtr current;
};

State& state()
{
    static auto* s = new State(); // never destroyed, like the process-wide locale it holds
    return *s;
}
} // namespace

LocalePtr Locale::init()
{
    if (!state().current) {
        auto locale = std::make_shared<Locale>();
        locale->Data::init(); // the static init() hides the record's second construction step
        // Set only after Data::init() has run, so listeners to "current" receive a fully
        // constructed locale.
        state().notifier.set(QStringLiteral("current"), state().current, std::move(locale));
    }
    return state().current;
}

LocalePtr Locale::current()
{
    return state().current;
}

// May be called before init(), to listen for the locale's arrival. The reference stays valid
// because the state is never deleted.
const Observable& Locale::notifier()
{
    return state().notifier;
}

bool Locale::setText(const QString& name, const QString& text)
{
    using Setter = void (Locale::*)(QString);
    // Built once and shared by all calls. A text without a row here falls through to the base
    // class, which refuses it, and its element is skipped with a warning.
    static const QHash<QString, Setter> setters = {
        {QStringLiteral("fullCode"), &Locale::setFullCode},
        {QStringLiteral("clockFormat"), &Locale::setClockFormat},
        {QStringLiteral("stopwatchFormat"), &Locale::setStopwatchFormat},
        {QStringLiteral("dateFormat"), &Locale::setDateFormat},
        {QStringLiteral("loading"), &Locale::setLoading},
        {QStringLiteral("login"), &Locale::setLogin},
        {QStringLiteral("logOut"), &Locale::setLogOut},
        {QStringLiteral("edit"), &Locale::setEdit},
        {QStringLiteral("userName"), &Locale::setUserName},
        {QStringLiteral("rating"), &Locale::setRating},
        {QStringLiteral("ratingValue"), &Locale::setRatingValue},
        {QStringLiteral("country"), &Locale::setCountry},
        {QStringLiteral("settings"), &Locale::setSettings},
        {QStringLiteral("save"), &Locale::setSave},
        {QStringLiteral("favourite"), &Locale::setFavourite},
        {QStringLiteral("color"), &Locale::setColor},
    };
    const auto it = setters.constFind(name);
    if (it == setters.constEnd())
        return LocaleBase::setText(name, text);
    (this->*it.value())(text);
    return true;
}

bool Locale::hasRecordField(const QString& name) const
{
    // Must list the same names as setRecord(): the parser asks here first and never builds a
    // record for a name that is refused.
    return name == QLatin1String("mainMenu") || name == QLatin1String("screens");
}

bool Locale::setRecord(const QString& name, const LocaleBasePtr& record)
{
    // The result goes back to the parser, which logs on false that this field cannot hold the
    // record.
    if (name == QLatin1String("mainMenu"))
        return assignLocaleRecord<MainMenuLocaleData>(
            record, [this, &name](auto typed) { assign(name, _mainMenu, std::move(typed)); });
    if (name == QLatin1String("screens"))
        return assignLocaleRecord<ScreensLocaleData>(
            record, [this, &name](auto typed) { assign(name, _screens, std::move(typed)); });
    return LocaleBase::setRecord(name, record);
}
