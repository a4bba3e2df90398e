#pragma once

#include "game/display/BoardLetter.h"
#include "game/display/FieldView.h"

#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QTransform>

// One sixth of the board, four by four fields, drawn with its origin at the board's midpoint:
// unrotated, its rim corner points up and to the right, its row 3 edge up to the right and its
// column 0 edge straight up. Children: the field views "f_<row>_<column>" (1 to 4; row 1 on the
// rim, column 4 on the rim) and the edge labels "letter<n>_mc" (1 to 4 beside the columns,
// 5 to 8 beside the rows).
class BoardSixthView : public QGraphicsItem
{
public:
    // The distance from the midpoint to a corner of the playing area, and the width of the frame
    // around it in which the labels stand.
    static constexpr double RADIUS = 400;
    static constexpr double FRAME = 40;

    explicit BoardSixthView(int sixth, QGraphicsItem* parent = nullptr);

    int sixth() const { return _sixth; }
    FieldView* field(int row, int column) const; // 1 to 4 each
    BoardLetter* letter(int n) const;            // 1 to 8
    QGraphicsItem* child(const QString& name) const { return _children.value(name); }

    // A point of the sixth in field units: a from column 0's inner edge (0) to the rim (4), b
    // from the inner edge of row 3 (0) to the rim (4).
    static QPointF point(double a, double b);
    // The outline of the field at row i, column j (0 to 3).
    static QPolygonF fieldArea(int i, int j);

    QRectF boundingRect() const override;
    // Blits the sixth's picture, drawn again only when the size or the rotation on screen changed.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void drawFields(QPainter* painter) const;

    int _sixth;
    QHash<QString, QGraphicsItem*> _children;
    // The fields drawn in device pixels (the graphics view keeps no picture of a rotated item),
    // for the world transform without its whole-pixel shift, at that pixel ratio.
    QPixmap _picture;
    QTransform _pictureTransform;
    qreal _picturePixelRatio = 0;
    QPoint _pictureAt;
};
