/*
 * Overrides the three lookups that the base class's paint makes for picture, name and rating. They
 * ignore the row, so these tell nothing of the player, while the clock and the piece counts still
 * come from it.
 */
#include "renderers/GamePlayRightPanelAnonymousUserItemRenderer.h"

#include "primitives/Bitmaps.h"

QString GamePlayRightPanelAnonymousUserItemRenderer::seatName(int index)
{
    switch (index) {
    case 0: return QStringLiteral("Whitey");
    case 1: return QStringLiteral("Blacky");
    case 2: return QStringLiteral("Greeny");
    default: return QString();
    }
}

QPixmap GamePlayRightPanelAnonymousUserItemRenderer::getAvatar(const GamePlayUserData*) const
{
    return Bitmaps::init()->avatar_Default;
}

QString GamePlayRightPanelAnonymousUserItemRenderer::getPlayerName(const GamePlayUserData*, int index) const
{
    return seatName(index);
}

QString GamePlayRightPanelAnonymousUserItemRenderer::getPlayerRating(const GamePlayUserData*) const
{
    return QStringLiteral("- - -");
}
