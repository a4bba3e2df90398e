/*
 * Keeps the background rectangle and its gradient in step with the stored size: both setters store
 * their value first, then updateBackground rebuilds the two from it.
 */
#include "game/display/Canvas.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>
#include <QRadialGradient>

Canvas::Canvas(QGraphicsItem* parent) : DisplayContainer(parent), _background(new QGraphicsRectItem(this))
{
    _background->setPen(Qt::NoPen);
    _background->setAcceptedMouseButtons(Qt::NoButton);
    updateBackground();
}

double Canvas::width() const
{
    return displayedRect().width();
}

void Canvas::setWidth(double value)
{
    _width = value;
    updateBackground();
}

double Canvas::height() const
{
    return displayedRect().height();
}

void Canvas::setHeight(double value)
{
    _height = value;
    updateBackground();
}

void Canvas::updateBackground()
{
    _background->setRect(0, 0, _width, _height);
    // The radius is half the longer side: 300 x 100 gives centre (150, 50) and radius 150.
    QRadialGradient g(QPointF(_width / 2, _height / 2), std::max(_width, _height) / 2);
    g.setColorAt(0, QColor(0xEE, 0xEE, 0xEE));
    g.setColorAt(1, QColor(0xAA, 0xAA, 0xAA));
    _background->setBrush(g);
}
