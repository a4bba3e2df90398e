#pragma once

#include "panels/VtPanel.h"

// The side panel beside every game screen; the main view hands it the game shown.
class GamePlayRightPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit GamePlayRightPanel(QWidget* parent = nullptr);
    ~GamePlayRightPanel() override;

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
};
