#pragma once

#include "game/display/DisplayContainer.h"

class QGraphicsRectItem;

// The base of a view: a container whose first child is a background rectangle filled with a
// radial gradient (light at the centre, darker at the edge), 100 x 100 after construction.
// Setting the width or height sizes the background; reading them gives the displayed size of
// all visible children together.
class Canvas : public DisplayContainer
{
public:
    explicit Canvas(QGraphicsItem* parent = nullptr);

    virtual double width() const;
    virtual void setWidth(double value);
    virtual double height() const;
    virtual void setHeight(double value);

    QGraphicsRectItem* background() const { return _background; }

protected:
    void updateBackground();

    QGraphicsRectItem* _background;
    double _width = 100;
    double _height = 100;
};
