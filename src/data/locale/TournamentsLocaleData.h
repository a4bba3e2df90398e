#pragma once

#include "data/locale/MainMenuItemLocaleData.h"

// The texts of the main menu's Tournaments entry; its own class so the element finds it by name.
class TournamentsLocaleData : public MainMenuItemLocaleData
{
public:
    QString className() const override { return QStringLiteral("TournamentsLocaleData"); }
};
