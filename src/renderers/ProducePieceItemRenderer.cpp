/*
 * Paints a promotion card from the letter in the model's display role. The letter takes two paths:
 * pieceTypeOf chooses the figure and falls back to the queen, while getLabel has no fallback, so
 * an unknown letter shows a queen above an empty label. setPieceColor stores the seat used for the
 * figure and signals the change, but requests no repaint itself.
 */
#include "renderers/ProducePieceItemRenderer.h"

#include "data/PieceType.h"
#include "game/Piece.h"
#include "renderers/PiecePicture.h"

#include <QPainter>

ProducePieceItemRenderer::ProducePieceItemRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

void ProducePieceItemRenderer::setPieceColor(int value)
{
    // Setting the same colour again emits no signal.
    if (value == _pieceColor)
        return;
    _pieceColor = value;
    Q_EMIT pieceColorChanged();
}

QString ProducePieceItemRenderer::getLabel(const QString& code)
{
    const auto name = PieceType::shortToLong(code.toStdString());
    return name ? QString::fromStdString(*name) : QString();
}

std::string ProducePieceItemRenderer::pieceTypeOf(const QString& code)
{
    const auto name = PieceType::shortToLong(code.toStdString());
    // The created piece is just a probe and is dropped at once: a long name that Piece cannot
    // build also falls back to the queen.
    if (name && Piece::create(*name))
        return *name;
    return PieceType::QUEEN;
}

QSize ProducePieceItemRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {CARD_WIDTH, CARD_HEIGHT};
}

void ProducePieceItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString code = index.data(Qt::DisplayRole).toString();
    // A row without a letter leaves its cell unpainted, background included.
    if (code.isEmpty())
        return;
    const QRect r = option.rect.adjusted(4, 4, -4, -4);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The shape behind the content.
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, hovered ? QColor(0xF3F4D5) : QColor(0xF6, 0xF6, 0xF6));
    gradient.setColorAt(1, hovered ? QColor(0xCED437) : QColor(0xD6, 0xD6, 0xD6));
    painter->setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 1));
    painter->setBrush(gradient);
    painter->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // The piece at 0.8 (its board scale is 0.3), in the seat's colour.
    const int side = 72;
    // An out-of-range colour is limited for drawing alone, so -1 is drawn as seat 0 while
    // pieceColor() still returns -1.
    const int seat = std::clamp(_pieceColor, 0, 2);
    // The icon fills 0.9 of its square, so the figure is 72 * 0.9 = 64.8 pixels high.
    painter->drawPixmap(r.center().x() - side / 2, r.top() + 6, PiecePicture::icon(pieceTypeOf(code), seat, side));
    QFont font = painter->font();
    font.setPixelSize(13);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(QColor(0x20, 0x20, 0x20));
    painter->drawText(QRect(r.left(), r.bottom() - 26, r.width(), 22), Qt::AlignCenter, getLabel(code));
    painter->restore();
}
