/*
 * Sets the base shadow to fixed values and remembers the Filters that made it.
 */
#include "primitives/RectangularDropShadowComponent.h"

RectangularDropShadowComponent::RectangularDropShadowComponent(const Filters* outerDocument, QWidget* parent)
    : RectShadow100(parent, 5, 0.75, 0, 120), _outerDocument(outerDocument)
{
    setColor(Qt::black);
}
