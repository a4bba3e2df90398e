#pragma once

#include "panels/VtPanel.h"

// The start screen.
class StartPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit StartPanel(QWidget* parent = nullptr);
    ~StartPanel() override;

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
};
