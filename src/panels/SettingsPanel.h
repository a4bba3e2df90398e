#pragma once

#include "panels/VtPanel.h"

// The settings screen.
class SettingsPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent = nullptr);
    ~SettingsPanel() override;
};
