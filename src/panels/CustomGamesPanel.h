#pragma once

#include "panels/VtPanel.h"

// The list of custom games.
class CustomGamesPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit CustomGamesPanel(QWidget* parent = nullptr);
    ~CustomGamesPanel() override;
};
