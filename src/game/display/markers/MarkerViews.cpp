/*
 * Draws the four marker pictures around the item's own origin. Sizes are fractions of the base
 * class's art radius, so a change there rescales the shapes while pen widths stay fixed. Every
 * outline has to stay inside boundingRect(), which reaches 34 units from the centre.
 */
#include "game/display/markers/MarkerViews.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double R = MoveMarkerBase::ART_RADIUS;
}

void MoveMarkerView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0x0E, 0x5A, 0x1E), 3));
    // The fourth colour value is alpha, so the board shows through a little.
    painter->setBrush(QColor(0x3C, 0xC8, 0x50, 0xD8));
    painter->drawEllipse(QPointF(0, 0), R * 0.6, R * 0.6);
}

void TakeMarkerView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(QColor(0xE0, 0x20, 0x20, 0x40));
    painter->setPen(QPen(QColor(0xD0, 0x18, 0x18), 7));
    // The pen is centred on the outline: radius 26 plus half of 7 reaches 29.5, just inside the
    // clickable circle of 30.
    painter->drawEllipse(QPointF(0, 0), R - 4, R - 4);
}

void UnavailableMarkerView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x50, 0x50, 0x58, 0xD0), 7, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(pen);
    const double d = R * 0.5;
    painter->drawLine(QPointF(-d, -d), QPointF(d, d));
    painter->drawLine(QPointF(-d, d), QPointF(d, -d));
}

void OnChessMarkerView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    // y grows downwards, so the tip is at (0, -24) and the base runs from (24, 18) to (-24, 18).
    triangle.moveTo(0, -R * 0.8);
    triangle.lineTo(R * 0.8, R * 0.6);
    triangle.lineTo(-R * 0.8, R * 0.6);
    triangle.closeSubpath();
    painter->setPen(QPen(QColor(0x7A, 0x45, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(QColor(0xFF, 0xB0, 0x20, 0xE0));
    painter->drawPath(triangle);
    painter->setPen(QPen(QColor(0x4A, 0x28, 0x00), 5, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(QPointF(0, -R * 0.35), QPointF(0, R * 0.15));
    // The round cap turns the point into a dot 5 units wide, placed below the stroke to complete
    // the exclamation mark.
    painter->drawPoint(QPointF(0, R * 0.38));
}
