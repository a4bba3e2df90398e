/*
 * Declares the locale object whose texts and two nested records the rest of the client reads. Each
 * text has a getter and a setter generated by one macro, and the setter reports changes through
 * assign(). The inherited XML parser reaches the fields by name through the three protected
 * overrides. Calling init() first is what makes current() non-null.
 */
#pragma once

#include "data/locale/LocaleBase.h"
#include "data/locale/MainMenuLocaleData.h"
#include "data/locale/ScreensLocaleData.h"

#include <QString>

// A forward declaration is enough here, since notifier() only returns a reference.
class Observable;

// The interface texts and the date and time patterns of the language, read once at start-up
// from the locale file into Locale::current().
class Locale : public LocaleBase
{
public:
    // Makes the current locale when there is none (every text empty, no nested records) and
    // returns it; later calls return the same object.
    static std::shared_ptr<Locale> init();
    // The current locale; null before init().
    static std::shared_ptr<Locale> current();
    // Raises the notification of "current".
    static const Observable& notifier();

// NAME serves three times: as the getter, as the member with an underscore in front, and as the
// notification's text. So TCC_LOCALE_TEXT(login, setLogin) yields login(), and a setLogin() that
// calls assign() with "login" and _login. The member itself is not generated and must be declared
// below.
#define TCC_LOCALE_TEXT(NAME, SETTER)                                                                                       \
    const QString& NAME() const                                                                                             \
    {                                                                                                                       \
        return _##NAME;                                                                                                     \
    }                                                                                                                       \
    void SETTER(QString value)                                                                                              \
    {                                                                                                                       \
        assign(QStringLiteral(#NAME), _##NAME, std::move(value));                                                           \
    }
    // A new text needs a line here, a private member and a row in the setter table of
    // Locale::setText().
    TCC_LOCALE_TEXT(fullCode, setFullCode)
    TCC_LOCALE_TEXT(clockFormat, setClockFormat)
    TCC_LOCALE_TEXT(stopwatchFormat, setStopwatchFormat)
    TCC_LOCALE_TEXT(dateFormat, setDateFormat)
    TCC_LOCALE_TEXT(loading, setLoading)
    TCC_LOCALE_TEXT(login, setLogin)
    TCC_LOCALE_TEXT(logOut, setLogOut)
    TCC_LOCALE_TEXT(edit, setEdit)
    TCC_LOCALE_TEXT(userName, setUserName)
    TCC_LOCALE_TEXT(rating, setRating)
    TCC_LOCALE_TEXT(ratingValue, setRatingValue)
    TCC_LOCALE_TEXT(country, setCountry)
    TCC_LOCALE_TEXT(settings, setSettings)
    TCC_LOCALE_TEXT(save, setSave)
    TCC_LOCALE_TEXT(favourite, setFavourite)
    TCC_LOCALE_TEXT(color, setColor)
#undef TCC_LOCALE_TEXT

    const std::shared_ptr<MainMenuLocaleData>& mainMenu() const
    {
        // Null until the file's mainMenu element has been read, so callers must check it.
        return _mainMenu;
    }
    const std::shared_ptr<ScreensLocaleData>& screens() const
    {
        // Null until the file's screens element has been read.
        return _screens;
    }

    QString className() const override
    {
        // Appears in the parser's warnings. The class table in LocaleBase.cpp has no such entry,
        // so a Locale is never created as a nested record.
        return QStringLiteral("Locale");
    }

protected:
    bool setText(const QString& name, const QString& text) override;
    bool hasRecordField(const QString& name) const override;
    // Called after hasRecordField() has accepted the name and the record has been built.
    bool setRecord(const QString& name, const LocaleBasePtr& record) override;

private:
    QString _fullCode;
    QString _clockFormat;
    QString _stopwatchFormat;
    QString _dateFormat;
    QString _loading;
    QString _login;
    QString _logOut;
    QString _edit;
    QString _userName;
    QString _rating;
    QString _ratingValue;
    QString _country;
    QString _settings;
    QString _save;
    QString _favourite;
    QString _color;
    // Shared ownership: a caller that copied the pointer keeps the old record alive after a new
    // one is assigned.
    std::shared_ptr<MainMenuLocaleData> _mainMenu;
    std::shared_ptr<ScreensLocaleData> _screens;
};

using LocalePtr = std::shared_ptr<Locale>;
