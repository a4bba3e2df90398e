#pragma once

#include <QGraphicsItem>

// The board's frame and background, drawn around the origin, the board's centre: a hexagonal
// frame whose parts show the colour of the seat owning the half beside them.
class BoardSkinView : public QGraphicsItem
{
public:
    explicit BoardSkinView(int rotationShift = 6, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    int _rotationShift;
};
