#pragma once

#include <QGraphicsEffect>

// Draws its widget in dim shades of grey (luminance by the weights 0.3, 0.59, 0.11, halved
// towards a dark grey), alpha kept.
class GreyscaleEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    void draw(QPainter* painter) override;
};
