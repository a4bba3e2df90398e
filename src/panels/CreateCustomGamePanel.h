#pragma once

#include "panels/VtPanel.h"

// The form of a new custom game (or of a game against the computer).
class CreateCustomGamePanel : public VtPanel
{
    Q_OBJECT
public:
    explicit CreateCustomGamePanel(QWidget* parent = nullptr);
    ~CreateCustomGamePanel() override;

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
};
