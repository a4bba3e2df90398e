#pragma once

#include <QGraphicsItem>

class Piece;

// The picture of a piece on a board view: the kind's figure in the owner's colour with an
// outline, origin at the figure's centre, at scale 0.3. It takes no mouse input, so a click
// reaches the marker or field beneath it.
class PieceView : public QGraphicsItem
{
public:
    static constexpr double BASE_SCALE = 0.3;

    explicit PieceView(Piece* piece, QGraphicsItem* parent = nullptr);

    Piece* piece() const { return _piece; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    Piece* _piece;
};
