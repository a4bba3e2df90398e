#pragma once

#include "data/locale/MainMenuItemLocaleData.h"

// The texts of the main menu's Tutorial entry; its own class so the element finds it by name.
class TutorialLocaleData : public MainMenuItemLocaleData
{
public:
    QString className() const override { return QStringLiteral("TutorialLocaleData"); }
};
