/*
 * Stores six optional texts, which setText() fills by element name while the locale file is
 * parsed. Names it does not know go on to ScreenLocaleData.
 */
#pragma once

#include "data/locale/ScreenLocaleData.h"

// The custom games screen's column titles and buttons. Plain texts: views reach them through
// the observable screens and customGameScreen fields.
class CustomGameScreenLocaleData : public ScreenLocaleData
{
public:
    // Each text is absent until its element is read; an empty element makes it "" instead.
    OptionalText gameNameColumnTitle;
    OptionalText gameTypeColumnTitle;
    OptionalText gameDurationColumnTitle;
    OptionalText gameRatingsColumnTitle;
    OptionalText createGameButtonLabel;
    OptionalText joinGameButtonLabel;

    QString className() const override { return QStringLiteral("CustomGameScreenLocaleData"); }

protected:
    // LocaleBase::parseXML() passes in each leaf element's name and trimmed text. The name must
    // match exactly, case included; a false result makes it log a warning and skip the element.
    bool setText(const QString& name, const QString& text) override
    {
        if (name == QLatin1String("gameNameColumnTitle"))
            gameNameColumnTitle = text;
        else if (name == QLatin1String("gameTypeColumnTitle"))
            gameTypeColumnTitle = text;
        else if (name == QLatin1String("gameDurationColumnTitle"))
            gameDurationColumnTitle = text;
        else if (name == QLatin1String("gameRatingsColumnTitle"))
            gameRatingsColumnTitle = text;
        else if (name == QLatin1String("createGameButtonLabel"))
            createGameButtonLabel = text;
        else if (name == QLatin1String("joinGameButtonLabel"))
            joinGameButtonLabel = text;
        else
            return ScreenLocaleData::setText(name, text);
        return true;
    }
};
