#pragma once

#include "skins/Skin.h"

#include <QColor>

// The look of a tab in the bar of open screens: a face, an inner face and an underline; a
// small seat picture and two texts (the screen's title and its kind). In "selected" the two
// faces take their selected fills, the underline goes, the picture and the texts change colour.
class GamesButtonBarRendererSkin : public Skin
{
    Q_OBJECT
public:
    GamesButtonBarRendererSkin();

    QColor faceFill() const;
    QColor innerFill() const;
    bool underlineVisible() const;
    QColor titleColor() const;

    void paint(QPainter& painter, const QRect& rect) override;
};
