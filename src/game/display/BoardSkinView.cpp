/*
 * Paints the static hexagonal frame beneath the fields in three passes: a dark hexagon, six
 * coloured frame parts and an outline of the playing area. The constants derive every radius from
 * the sixth's own size, so frame and fields meet without a gap.
 */
#include "game/display/BoardSkinView.h"

#include "game/display/BoardSixthView.h"
#include "game/display/SeatColors.h"

#include <QPainter>
#include <QtMath>

namespace {
// Item y grows downwards, so growing angles run clockwise on screen.
QPointF polar(double radius, double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return {radius * std::cos(r), radius * std::sin(r)};
}
constexpr double R = BoardSixthView::RADIUS;
const double INNER = R * std::sqrt(3.0) / 2;
// With R = 400, INNER is about 346.4, this 386.4 and OUTER 446.2.
const double OUTER_INNER = INNER + BoardSixthView::FRAME; // apothem of the frame's outer edge
const double OUTER = OUTER_INNER * 2 / std::sqrt(3.0);    // its corner radius
} // namespace

BoardSkinView::BoardSkinView(int rotationShift, QGraphicsItem* parent) : QGraphicsItem(parent), _rotationShift(rotationShift)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setCacheMode(DeviceCoordinateCache); // drawn once per size, then blitted
}

QRectF BoardSkinView::boundingRect() const
{
    // Must exceed the background hexagon's radius of OUTER + 4, or its corners would be cut off.
    const double m = OUTER + 6;
    return QRectF(-m, -m, 2 * m, 2 * m);
}

void BoardSkinView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPolygonF outer;
    for (int c = 0; c < 6; ++c)
        outer << polar(OUTER + 4, c * 60.0);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0x3B, 0x2A, 0x1E));
    painter->drawPolygon(outer);
    // Each sixth's part of the frame, in the colour of the seat that owns the sixth.
    for (int k = 0; k < 6; ++k) {
        // The same angle as in BoardView::pairFields; both must change together. Shift 6 and k = 0
        // give 480, so the part's corner lies at 420, which is 60 degrees.
        const double rot = (k + _rotationShift + 2) * 60.0;
        const QPolygonF part({polar(INNER, -90 + rot), polar(R, -60 + rot), polar(INNER, -30 + rot),
                              polar(OUTER_INNER, -30 + rot), polar(OUTER, -60 + rot), polar(OUTER_INNER, -90 + rot)});
        painter->setBrush(SeatColors::frame(k / 2));
        painter->setPen(QPen(QColor(0x3B, 0x2A, 0x1E), 2));
        painter->drawPolygon(part);
    }
    QPolygonF inner;
    for (int c = 0; c < 6; ++c)
        inner << polar(R, c * 60.0);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QColor(0x3B, 0x2A, 0x1E), 3));
    painter->drawPolygon(inner);
}
