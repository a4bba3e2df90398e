#include "game/display/BoardSixthView.h"

#include "game/display/SeatColors.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {
QPointF polar(double radius, double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return {radius * std::cos(r), radius * std::sin(r)};
}
const double INNER = BoardSixthView::RADIUS * std::sqrt(3.0) / 2;
const QPointF M_A = polar(INNER, -30);                     // end of row 3's inner edge on the rim
const QPointF CORNER = polar(BoardSixthView::RADIUS, -60); // the board corner
const QPointF M_B = polar(INNER, -90);                     // end of column 0's inner edge on the rim

// The unit normal of the rim edge p-q that points away from the midpoint.
QPointF outwardNormal(QPointF p, QPointF q)
{
    const QPointF d = q - p;
    const double len = std::hypot(d.x(), d.y());
    QPointF n(d.y() / len, -d.x() / len);
    const QPointF mid = (p + q) / 2;
    if (n.x() * mid.x() + n.y() * mid.y() < 0)
        n = -n;
    return n;
}
} // namespace

QPointF BoardSixthView::point(double a, double b)
{
    const double u = a / 4, v = b / 4;
    return u * M_A + v * M_B + u * v * (CORNER - M_A - M_B);
}

QPolygonF BoardSixthView::fieldArea(int i, int j)
{
    const double b0 = 3 - i, b1 = 4 - i, a0 = j, a1 = j + 1;
    return QPolygonF({point(a0, b0), point(a1, b0), point(a1, b1), point(a0, b1)});
}

BoardSixthView::BoardSixthView(int sixth, QGraphicsItem* parent) : QGraphicsItem(parent), _sixth(sixth)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const QPointF centre = point(j + 0.5, 3.5 - i);
            const QString name = QStringLiteral("f_%1_%2").arg(i + 1).arg(j + 1);
            auto* f = new FieldView(name, fieldArea(i, j).translated(-centre), this);
            f->setPos(centre);
            _children.insert(name, f);
        }
    }
    // Labels stand in the frame, half its width outside the rim: 1 to 4 beside the ends of the
    // columns (on the rim of row 0), 5 to 8 beside the ends of the rows (on the rim of column 3).
    const QPointF rowRimNormal = outwardNormal(M_B, CORNER);
    const QPointF columnRimNormal = outwardNormal(CORNER, M_A);
    for (int n = 1; n <= 8; ++n) {
        const QString name = QStringLiteral("letter%1_mc").arg(n);
        auto* l = new BoardLetter(name, this);
        QPointF at;
        if (n <= 4)
            at = point(n - 0.5, 4) + rowRimNormal * (FRAME / 2);
        else
            at = point(4, 3.5 - (n - 5)) + columnRimNormal * (FRAME / 2);
        l->setPos(at);
        l->text_txt()->setBrush(QBrush(SeatColors::label(sixth / 2)));
        _children.insert(name, l);
    }
    setAcceptedMouseButtons(Qt::NoButton);
}

FieldView* BoardSixthView::field(int row, int column) const
{
    return static_cast<FieldView*>(_children.value(QStringLiteral("f_%1_%2").arg(row).arg(column)));
}

BoardLetter* BoardSixthView::letter(int n) const
{
    return static_cast<BoardLetter*>(_children.value(QStringLiteral("letter%1_mc").arg(n)));
}

QRectF BoardSixthView::boundingRect() const
{
    return QPolygonF({QPointF(0, 0), M_A, CORNER, M_B}).boundingRect();
}

void BoardSixthView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Moving the view by whole pixels keeps the picture; anything else draws it again, into the
    // device pixels the item covers with a pixel of margin.
    const QTransform world = painter->worldTransform();
    const QPoint shift(int(std::floor(world.dx())), int(std::floor(world.dy())));
    const QTransform local = world * QTransform::fromTranslate(-shift.x(), -shift.y());
    const qreal ratio = painter->device()->devicePixelRatio();
    if (_picture.isNull() || local != _pictureTransform || ratio != _picturePixelRatio) {
        const QRect area = local.mapRect(boundingRect()).toRect().adjusted(-1, -1, 1, 1);
        _picture = QPixmap(area.size() * ratio);
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        QPainter p(&_picture);
        p.setRenderHints(painter->renderHints());
        p.setWorldTransform(local * QTransform::fromTranslate(-area.x(), -area.y()));
        drawFields(&p);
        _pictureTransform = local;
        _picturePixelRatio = ratio;
        _pictureAt = area.topLeft();
    }
    painter->save();
    painter->setWorldTransform(QTransform::fromTranslate(shift.x(), shift.y()));
    painter->drawPixmap(_pictureAt, _picture);
    painter->restore();
}

void BoardSixthView::drawFields(QPainter* painter) const
{
    static const QColor light(0xEE, 0xDD, 0xBB);
    static const QColor dark(0xA8, 0x7A, 0x55);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0x4A, 0x32, 0x22), 1.2));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            painter->setBrush((i + j + _sixth) % 2 == 1 ? light : dark); // the right corner of each back rank is light
            painter->drawPolygon(fieldArea(i, j));
        }
}
