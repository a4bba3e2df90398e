#pragma once

#include "data/locale/MainMenuItemLocaleData.h"

// The texts of the main menu's QuickGame entry; its own class so the element finds it by name.
class QuickGameLocaleData : public MainMenuItemLocaleData
{
public:
    QString className() const override { return QStringLiteral("QuickGameLocaleData"); }
};
