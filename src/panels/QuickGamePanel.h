#pragma once

#include "panels/VtPanel.h"

// The quick game queue screen.
class QuickGamePanel : public VtPanel
{
    Q_OBJECT
public:
    explicit QuickGamePanel(QWidget* parent = nullptr);
    ~QuickGamePanel() override;

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
};
