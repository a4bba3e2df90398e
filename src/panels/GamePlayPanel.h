#pragma once

#include "panels/VtPanel.h"

// The screen of one game being played.
class GamePlayPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit GamePlayPanel(QWidget* parent = nullptr);
    ~GamePlayPanel() override;

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
};
