#pragma once

#include "data/locale/MainMenuItemLocaleData.h"

// The texts of the main menu's AnonymousGame entry; its own class so the element finds it by name.
class AnonymousGameLocaleData : public MainMenuItemLocaleData
{
public:
    QString className() const override { return QStringLiteral("AnonymousGameLocaleData"); }
};
