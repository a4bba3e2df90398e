#include "game/display/PieceView.h"

#include "game/Piece.h"
#include "game/display/SeatColors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {
constexpr double ART = 150; // the figure's height before scaling

// The filled chess figures of the kinds, in Piece::Kind order.
const std::array<char16_t, 6> GLYPHS{u'\u265A', u'\u265B', u'\u265C', u'\u265E', u'\u265D', u'\u265F'};
const std::array<const char*, 6> LETTERS{"K", "Q", "R", "N", "B", "P"};

const QPainterPath& figure(Piece::Kind kind)
{
    static std::array<QPainterPath, 6> paths;
    static std::array<bool, 6> made{};
    const auto n = static_cast<std::size_t>(kind);
    if (!made[n]) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(int(ART));
        const QChar glyph(GLYPHS[n]);
        QPainterPath path;
        if (QFontMetricsF(font).inFontUcs4(glyph.unicode()))
            path.addText(0, 0, font, QString(glyph));
        else
            path.addText(0, 0, font, QString::fromLatin1(LETTERS[n])); // no chess figures in the font
        const QRectF r = path.boundingRect();
        path.translate(-r.center());
        path.setFillRule(Qt::WindingFill);
        paths[n] = path;
        made[n] = true;
    }
    return paths[n];
}
} // namespace

PieceView::PieceView(Piece* piece, QGraphicsItem* parent) : QGraphicsItem(parent), _piece(piece)
{
    setScale(BASE_SCALE);
    setAcceptedMouseButtons(Qt::NoButton);
    setCacheMode(DeviceCoordinateCache); // drawn once per size, then blitted
}

QRectF PieceView::boundingRect() const
{
    if (!_piece)
        return {};
    return figure(_piece->kind()).boundingRect().adjusted(-8, -8, 8, 8);
}

void PieceView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!_piece)
        return;
    const QPainterPath& path = figure(_piece->kind());
    const int seat = _piece->owner();
    painter->setRenderHint(QPainter::Antialiasing);
    // A soft shadow, then the outlined figure.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 60));
    painter->drawPath(path.translated(4, 5));
    // The outline colour under a wide stroke, then the fill on top: the stroke stays visible
    // around the figure and through the figure's inner lines.
    QPen outline(SeatColors::pieceOutline(seat), 9);
    outline.setJoinStyle(Qt::RoundJoin);
    painter->setPen(outline);
    painter->setBrush(SeatColors::pieceOutline(seat));
    painter->drawPath(path);
    painter->setPen(Qt::NoPen);
    painter->setBrush(SeatColors::pieceFill(seat));
    painter->drawPath(path);
}
