#pragma once

#include "skins/Skin.h"

// The look of the game side panel: a dark background, the players list, a tab bar over the
// moves page and the chat page, a toggle button and the resign and draw buttons.
class GamePlayRightPanelSkin : public Skin
{
    Q_OBJECT
public:
    GamePlayRightPanelSkin();

protected:
    void createParts() override;
};
