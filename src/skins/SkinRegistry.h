#pragma once

#include <QString>
#include <functional>
#include <memory>

class Skin;

// Which skin each kind of host wears: the one table that stands for style declarations. Hosts
// ask for their kind ("MainView", "MainMenuItemRenderer", "Button.tilt" ...); skins register a
// maker for it. Registering again replaces the maker.
// Attaching a skin to a stock control: register its maker here under a kind (ControlSkins::registerAll),
// declare the host's kind in ControlSkins::kindFor (object name, class) or set its "skinKind" property;
// SkinStyle then wears it when the host is first shown (or call ControlSkins::apply(host) / SkinBinding::bind).
class SkinRegistry
{
public:
    using Maker = std::function<std::unique_ptr<Skin>()>;

    static void registerSkin(const QString& hostKind, Maker maker);
    static bool has(const QString& hostKind);
    // The skin for that kind, or null (with a log line) when none is registered.
    static std::unique_ptr<Skin> create(const QString& hostKind);
};
