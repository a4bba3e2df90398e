#pragma once

#include "primitives/RectShadow100.h"

class Filters;

// A rectangular drop shadow, blur 5 by 5, black, alpha 0.75, distance 0, angle 120; made only by
// Filters::rectangularDropShadowComponent, whose instance it knows as its outerDocument.
class RectangularDropShadowComponent : public RectShadow100
{
    Q_OBJECT
public:
    const Filters* outerDocument() const { return _outerDocument; }

private:
    friend class Filters;
    RectangularDropShadowComponent(const Filters* outerDocument, QWidget* parent);
    const Filters* _outerDocument;
};
