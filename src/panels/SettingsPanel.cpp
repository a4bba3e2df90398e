#include "panels/SettingsPanel.h"

SettingsPanel::SettingsPanel(QWidget* parent) : VtPanel(Binds::Nothing, parent)
{
    setObjectName(QStringLiteral("settingsPanel"));
}

SettingsPanel::~SettingsPanel() = default;
