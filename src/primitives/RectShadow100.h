#pragma once

#include <QColor>
#include <QWidget>

// A rectangular drop shadow painted around its parent's bounds, filling the parent: angle 120,
// blur 4 by 4, distance 0, alpha 1. It sets no colour of its own (black until one is given).
// Lay it under the background it shadows; the shadow spills out by the blur, so the parent
// must leave room or not clip (it is drawn inside the parent's margin of `blur` pixels).
class RectShadow100 : public QWidget
{
    Q_OBJECT
public:
    explicit RectShadow100(QWidget* parent, qreal blur = 4, qreal alpha = 1, qreal distance = 0, qreal angle = 120);

    void setColor(const QColor& color);
    qreal blur() const { return _blur; }
    qreal alpha() const { return _alpha; }
    qreal distance() const { return _distance; }
    qreal angle() const { return _angle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _color = Qt::black;
    qreal _blur;
    qreal _alpha;
    qreal _distance;
    qreal _angle;
};
