/*
 * Fills the skin registry with one factory per host kind; each factory builds a new skin object
 * whenever it is called. The strings are the lookup keys, so a key changed here must change
 * wherever that kind is asked for.
 */
#include "skins/DefaultSkins.h"

#include "skins/GameGridSkin.h"
#include "skins/GamePlayRightPanelSkin.h"
#include "skins/GamesButtonBarRendererSkin.h"
#include "skins/InGameTabBarRendererSkin.h"
#include "skins/MainMenuItemRendererSkin.h"
#include "skins/SkinRegistry.h"

void registerDefaultSkins()
{
    // The flag is set before the first registration, so later calls return at once and register
    // nothing twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    SkinRegistry::registerSkin(QStringLiteral("MainMenuItemRenderer"),
                               [] { return std::make_unique<MainMenuItemRendererSkin>(); });
    SkinRegistry::registerSkin(QStringLiteral("GamesButtonBarRenderer"),
                               [] { return std::make_unique<GamesButtonBarRendererSkin>(); });
    SkinRegistry::registerSkin(GameGridSkin::HOST_KIND, [] { return std::make_unique<GameGridSkin>(); });
    SkinRegistry::registerSkin(QStringLiteral("InGameTabBarRenderer"),
                               [] { return std::make_unique<InGameTabBarRendererSkin>(); });
    SkinRegistry::registerSkin(QStringLiteral("GamePlayRightPanel"),
                               [] { return std::make_unique<GamePlayRightPanelSkin>(); });
}
