/*
 * Paints a filled rectangle, with optional border and rounded corners, behind its siblings.
 * FillParent keeps it at the parent's size, and each setter stores its value and asks for a
 * repaint.
 */
#include "primitives/Rect100.h"

#include "primitives/FillParent.h"

#include <QPainter>

Rect100::Rect100(QWidget* parent) : QWidget(parent), _fill(QColor(0xFF, 0xFF, 0xFF))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    FillParent::apply(this);
    // Puts it beneath the siblings that already exist; later ones are stacked above it anyway.
    lower();
}

void Rect100::setFill(const QBrush& fill)
{
    _fill = fill;
    update();
}

void Rect100::setStroke(std::optional<QPen> stroke)
{
    _stroke = std::move(stroke);
    update();
}

void Rect100::setRadius(qreal radius)
{
    _radius = radius;
    update();
}

void Rect100::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, _radius > 0);
    // A pen straddles the line it draws, so half its width would fall outside the widget: a
    // 4-pixel stroke moves the rectangle in by 2.
    const qreal inset = _stroke ? _stroke->widthF() / 2 : 0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(_stroke ? *_stroke : QPen(Qt::NoPen));
    p.setBrush(_fill);
    if (_radius > 0)
        p.drawRoundedRect(r, _radius, _radius);
    else
        p.drawRect(r);
}
