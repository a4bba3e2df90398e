#pragma once

#include "panels/VtPanel.h"

// The anonymous game queue screen.
class AnonymousGamePanel : public VtPanel
{
    Q_OBJECT
public:
    explicit AnonymousGamePanel(QWidget* parent = nullptr);
    ~AnonymousGamePanel() override;

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
};
