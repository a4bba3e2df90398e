#pragma once

#include "game/dataStructures/PieceAction.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QStyledItemDelegate>

#include <array>

class Piece;

// The cell of the moves history: one entry (the head of a recorded action chain) per row, drawn
// from scratch every time the list hands the cell an entry, so a reused cell never keeps
// anything of the entry it showed before. A row shows the piece that moved, the field it left
// and the field it reached, a word for what else happened and the piece affected by it.
class MovesRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int ROW_HEIGHT = 40;
    static constexpr int IMAGE_WIDTH = 47;
    static constexpr int IMAGE_HEIGHT = 34;

    // What a row shows of one entry.
    struct Row
    {
        const Piece* pieceImage = nullptr; // the piece that moved (the pawn of a promotion)
        QString fromPosition;
        QString toPosition;
        QString additionalAction;                  // "castle", "produce", "takes" or ""
        const Piece* affectedPieceImage = nullptr; // the captured or the new piece, or none
        int colorIndex = 0;                        // the seat the entry belongs to
    };

    // Seat tables: the text colours, the king and the pawn icons (White, Black, Green).
    static const std::array<QColor, 3>& colors();
    static const QStringList& kingIconClasses();
    static const QStringList& pawnIconClasses();

    explicit MovesRenderer(QObject* parent = nullptr);

    // The row of an entry; an empty row for none.
    static Row describe(const PieceActionPtr& action);
    // The snapshot of a piece: 47 x 34, transparent, the figure 25.5 px high with its origin at
    // (23.5, 22.67), whatever the piece's scale on its board.
    static QImage getImage(const Piece* piece);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The entry a model index stands for (the history model's entry role).
    static PieceActionPtr entryOf(const QModelIndex& index);
};
