#pragma once

#include "data/locale/MainMenuItemLocaleData.h"

// The texts of the main menu's Chat entry; its own class so the element finds it by name.
class ChatLocaleData : public MainMenuItemLocaleData
{
public:
    QString className() const override { return QStringLiteral("ChatLocaleData"); }
};
