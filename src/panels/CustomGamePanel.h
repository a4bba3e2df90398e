#pragma once

#include "panels/VtPanel.h"

// The waiting room of a custom game.
class CustomGamePanel : public VtPanel
{
    Q_OBJECT
public:
    explicit CustomGamePanel(QWidget* parent = nullptr);
    ~CustomGamePanel() override;

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
};
