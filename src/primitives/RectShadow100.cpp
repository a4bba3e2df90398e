/*
 * Paints a soft shadow as a set of concentric outlines that fade outwards. The constructor's
 * values are fixed for the widget's life; only the colour can change.
 */
#include "primitives/RectShadow100.h"

#include "primitives/FillParent.h"

#include <QPainter>
#include <QtMath>

RectShadow100::RectShadow100(QWidget* parent, qreal blur, qreal alpha, qreal distance, qreal angle)
    : QWidget(parent), _blur(blur), _alpha(alpha), _distance(distance), _angle(angle)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    FillParent::apply(this);
    lower();
}

void RectShadow100::setColor(const QColor& color)
{
    _color = color;
    update();
}

void RectShadow100::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radians = qDegreesToRadians(_angle);
    // The y axis points down, so an angle of 90 moves the shadow down. At distance 0 the angle has
    // no effect.
    const QPointF offset(std::cos(radians) * _distance, std::sin(radians) * _distance);
    const QRectF inner = QRectF(rect()).adjusted(_blur, _blur, -_blur, -_blur).translated(offset);
    // Rings from the edge outwards, fading: a cheap box blur of the rectangle's outline.
    const int steps = std::max(1, int(std::ceil(_blur)));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < steps; ++i) {
        QColor c = _color;
        // With blur 4 and alpha 1 the rings go from 0.4375 down to 0.0625. This replaces any alpha
        // set in _color.
        c.setAlphaF(std::clamp(_alpha * (1.0 - (i + 0.5) / steps) * 0.5, 0.0, 1.0));
        p.setPen(QPen(c, 1));
        p.drawRoundedRect(inner.adjusted(-i - 0.5, -i - 0.5, i + 0.5, i + 0.5), i + 1, i + 1);
    }
}
