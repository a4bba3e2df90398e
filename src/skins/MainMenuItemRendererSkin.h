#pragma once

#include "skins/Skin.h"

#include <QBrush>
#include <QPen>

// The look of a main-menu cell: a background with a fill and a border, two separator lines, the
// icon, the label over the description. Hovered and down lift the fill's alpha to 0.1, selected
// to 0.2; the caret states only make the border opaque.
class MainMenuItemRendererSkin : public Skin
{
    Q_OBJECT
public:
    MainMenuItemRendererSkin();

    static constexpr double FILL_ALPHA = 0.0;
    static constexpr double BORDER_ALPHA = 0.0;

    // The looks of the current state.
    double fillAlpha() const;
    double borderAlpha() const;

    void paint(QPainter& painter, const QRect& rect) override;
};
