#pragma once

#include "renderers/GamePlayRightPanelUserItemRenderer.h"

// The card of a game whose players are hidden: the default picture, the seat's made-up name
// ("Whitey", "Blacky", "Greeny") and no rating, whoever sits there.
class GamePlayRightPanelAnonymousUserItemRenderer : public GamePlayRightPanelUserItemRenderer
{
    Q_OBJECT
public:
    using GamePlayRightPanelUserItemRenderer::GamePlayRightPanelUserItemRenderer;

    // The made-up name of a seat; "" for any other index.
    static QString seatName(int index);

    QPixmap getAvatar(const GamePlayUserData* row) const override;
    QString getPlayerName(const GamePlayUserData* row, int index) const override;
    QString getPlayerRating(const GamePlayUserData* row) const override;
};
