/*
 * Turns a recorded action chain into one painted row of the moves list. entryOf fetches the head
 * of the chain from the model, describe flattens the chain into a Row, and paint lays that Row out
 * from left to right with pictures from getImage. A Row holds bare Piece pointers and owns
 * nothing, so it has to be used while the pieces of its chain still exist.
 */
#include "renderers/MovesRenderer.h"

#include "components/MovesHistoryModel.h"
#include "game/Piece.h"
#include "game/dataStructures/BoardGraphNode.h"
#include "renderers/PiecePicture.h"

#include <QHash>
#include <QPainter>

namespace {
// A missing node gives an empty string, so an action without a start or end field still makes a
// row that can be drawn.
QString fieldName(const BoardGraphNode* node)
{
    return node ? QString::fromStdString(node->humanCoordinatesString()) : QString();
}

// The icons of the seat tables: a king and a pawn in each seat's colour.
const std::array<const char*, 3> KING_ICONS{"KingWhiteIcon", "KingBlackIcon", "KingGreenIcon"};
const std::array<const char*, 3> PAWN_ICONS{"PawnWhiteIcon_14_22", "PawnBlackIcon_14_22", "PawnGreenIcon_14_22"};
} // namespace

const std::array<QColor, 3>& MovesRenderer::colors()
{
    static const std::array<QColor, 3> table{QColor(0xFFFFFF), QColor(0x010101), QColor(0xE0E235)};
    return table;
}

const QStringList& MovesRenderer::kingIconClasses()
{
    static const QStringList table{QLatin1String(KING_ICONS[0]), QLatin1String(KING_ICONS[1]), QLatin1String(KING_ICONS[2])};
    return table;
}

const QStringList& MovesRenderer::pawnIconClasses()
{
    static const QStringList table{QLatin1String(PAWN_ICONS[0]), QLatin1String(PAWN_ICONS[1]), QLatin1String(PAWN_ICONS[2])};
    return table;
}

MovesRenderer::MovesRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

MovesRenderer::Row MovesRenderer::describe(const PieceActionPtr& a)
{
    Row row;
    // Without an entry the default Row stays: no pieces, no text and seat 0. paint then shows the
    // plain body, the white stripe and the arrow.
    if (!a)
        return row;
    row.pieceImage = a->piece();
    row.fromPosition = fieldName(a->fromNode());
    row.toPosition = fieldName(a->toNode());
    if (a->piece())
        row.colorIndex = a->piece()->owner();
    const PieceActionPtr& link = a->connectedAction();
    // A row has room for one word, so the order of the tests matters: a castling chain says
    // "castle" whatever is linked to it, and a promotion says "produce" rather than "takes".
    if (a->type() == PieceAction::KING_CASTLE) {
        row.additionalAction = QStringLiteral("castle");
    } else if (a->type() == PieceAction::PRODUCE) {
        row.additionalAction = QStringLiteral("produce");
        // The head of a promotion holds the new piece, which becomes the affected one. The pawn
        // comes from the linked action, and the field it left from the action linked to that one.
        // If a link is missing, the values already read from the head remain.
        row.affectedPieceImage = a->piece();
        if (link) {
            row.pieceImage = link->piece();
            if (const PieceActionPtr& pawnMove = link->connectedAction())
                row.fromPosition = fieldName(pawnMove->fromNode());
        }
    } else if (link && link->type() == PieceAction::TAKE) {
        row.additionalAction = QStringLiteral("takes");
        row.affectedPieceImage = link->piece();
    }
    return row;
}

QImage MovesRenderer::getImage(const Piece* piece)
{
    if (!piece)
        return PiecePicture::draw(nullptr, QSize(IMAGE_WIDTH, IMAGE_HEIGHT), 0, QPointF());
    // The snapshot depends only on the kind and the owner (never on the piece's look on the
    // board), so each one is drawn once.
    static QHash<QString, QImage> cache;
    // The key joins kind and owner, so a "Queen" of seat 1 is stored as "Queen/1". The cache lives
    // as long as the program.
    const QString key = QString::fromStdString(piece->type()) + QLatin1Char('/') + QString::number(piece->owner());
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, PiecePicture::draw(piece, QSize(IMAGE_WIDTH, IMAGE_HEIGHT), IMAGE_HEIGHT * 0.75,
                                                  QPointF(IMAGE_WIDTH / 2.0, IMAGE_HEIGHT / 1.5)));
    return *it;
}

PieceActionPtr MovesRenderer::entryOf(const QModelIndex& index)
{
    // The cast gives null for an invalid index, which has no model, and for a model of another
    // class. A proxy model placed between list and history would therefore lead to empty rows.
    if (auto* model = qobject_cast<const MovesHistoryModel*>(index.model()))
        return model->entry(index.row());
    return nullptr;
}

QSize MovesRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {std::max(option.rect.width(), 200), ROW_HEIGHT};
}

void MovesRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Row row = describe(entryOf(index));
    const QRect r = option.rect;
    // The view uses the same painter for its other rows, so font, pen and render hints are put
    // back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The seat's stripe, then the row's light body and its divider.
    const QColor seat = colors()[std::size_t(std::clamp(row.colorIndex, 0, 2))];
    // The body covers the whole rectangle, so the stripe must be filled after it. The clamp above
    // keeps an owner outside 0 to 2 from indexing past the colour table.
    painter->fillRect(r, QColor(0xEC, 0xEC, 0xEC));
    painter->fillRect(QRect(r.left(), r.top(), 6, r.height()), seat);
    painter->setPen(QColor(0xC8, 0xC8, 0xC8));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->setPen(QColor(0x99, 0x99, 0x99));
    painter->drawLine(QPoint(r.left() + 6, r.top()), QPoint(r.left() + 6, r.bottom()));

    const int top = r.top() + (r.height() - IMAGE_HEIGHT) / 2;
    // Columns have fixed offsets from the left edge of the row: piece 12, start field 63, arrow
    // 103, end field 119, word 159, affected piece 223.
    int x = r.left() + 12;
    if (row.pieceImage)
        painter->drawImage(QPoint(x, top), getImage(row.pieceImage));
    // The offset advances even when no piece was drawn, which keeps the columns of all rows
    // aligned.
    x += IMAGE_WIDTH + 4;

    QFont font = painter->font();
    font.setPixelSize(13);
    painter->setFont(font);
    painter->setPen(QColor(0, 0, 0));
    const int fieldWidth = 40;
    painter->drawText(QRect(x, r.top(), fieldWidth, r.height()), Qt::AlignCenter, row.fromPosition);
    x += fieldWidth;
    painter->drawText(QRect(x, r.top(), 16, r.height()), Qt::AlignCenter, QStringLiteral("\u2192"));
    x += 16;
    painter->drawText(QRect(x, r.top(), fieldWidth, r.height()), Qt::AlignCenter, row.toPosition);
    x += fieldWidth;
    painter->drawText(QRect(x, r.top(), 64, r.height()), Qt::AlignCenter, row.additionalAction);
    x += 64;
    if (row.affectedPieceImage)
        painter->drawImage(QPoint(x, top), getImage(row.affectedPieceImage));
    painter->restore();
}
