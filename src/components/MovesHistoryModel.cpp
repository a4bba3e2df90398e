/*
 * Reads entries straight from the board's history, but reports only the row count last announced
 * to the views. A newly recorded move therefore appears once setSource() is called again with the
 * same board.
 */
#include "components/MovesHistoryModel.h"

#include "game/dataStructures/Board.h"

MovesHistoryModel::MovesHistoryModel(QObject* parent) : QAbstractListModel(parent) {}

void MovesHistoryModel::setSource(std::shared_ptr<Board> board)
{
    const int rows = board ? int(board->history().size()) : 0;
    // A shorter history of the same board fails this test and resets the list, as a different
    // board does.
    if (board == _board && rows >= _rows) {
        // The same history grew (or stayed): only the new rows come in.
        if (rows > _rows) {
            // Both ends are inclusive: growing from 5 to 7 entries inserts rows 5 to 6.
            beginInsertRows(QModelIndex(), _rows, rows - 1);
            _rows = rows;
            endInsertRows();
        }
        return;
    }
    beginResetModel();
    _board = std::move(board);
    _rows = rows;
    endResetModel();
}

PieceActionPtr MovesHistoryModel::entry(int row) const
{
    // The history may have become shorter since _rows was set, so both limits are checked.
    if (!_board || row < 0 || row >= _rows || row >= int(_board->history().size()))
        return nullptr;
    return _board->history()[std::size_t(row)];
}

int MovesHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _rows;
}

QVariant MovesHistoryModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const PieceActionPtr a = entry(index.row());
    if (!a)
        return {};
    return QString::fromStdString(a->type());
}
