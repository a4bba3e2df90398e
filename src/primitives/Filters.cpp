/*
 * Hands out new graphics effects and shadow widgets from one shared factory object. The three
 * drop-shadow methods differ only in the blur and offset they pass to shadow(). init() creates the
 * factory, and instance() gives null before that.
 */
#include "primitives/Filters.h"

#include "primitives/GreyscaleEffect.h"
#include "primitives/RectangularDropShadowComponent.h"

#include <QGraphicsDropShadowEffect>
#include <memory>

namespace {
std::unique_ptr<Filters>& slot()
{
    static std::unique_ptr<Filters> instance;
    return instance;
}

QGraphicsEffect* shadow(qreal blur, QPointF offset)
{
    auto* effect = new QGraphicsDropShadowEffect;
    // Blur 3 becomes a radius of 6 and blur 5 one of 10.
    effect->setBlurRadius(blur * 2);
    effect->setOffset(offset);
    // An alpha of 0.75 comes to 191 of 255.
    effect->setColor(QColor(0, 0, 0, int(0.75 * 255)));
    // The effect has no parent; it belongs to the caller until a widget takes it through
    // setGraphicsEffect().
    return effect;
}
} // namespace

Filters* Filters::instance()
{
    return slot().get();
}

Filters* Filters::init()
{
    if (!slot())
        slot().reset(new Filters);
    return slot().get();
}

QGraphicsEffect* Filters::blackAndWhiteFilter() const
{
    return new GreyscaleEffect;
}

QGraphicsEffect* Filters::dropShadow_Black_3_075() const
{
    return shadow(3, QPointF(2, 2));
}

QGraphicsEffect* Filters::dropShadow_Black_5_075() const
{
    return shadow(5, QPointF(3, 3));
}

QGraphicsEffect* Filters::dropShadow_Black_5_075_Y() const
{
    return shadow(5, QPointF(0, 4));
}

RectangularDropShadowComponent* Filters::rectangularDropShadowComponent(QWidget* parent) const
{
    return new RectangularDropShadowComponent(this, parent);
}
