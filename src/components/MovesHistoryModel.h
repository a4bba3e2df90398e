#pragma once

#include "game/dataStructures/PieceAction.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

class Board;

// The moves history as a list model: its source is a board's own history (not a copy), one row
// per recorded entry in the order played. The list takes the entries added since the last
// refresh when the source is set again; the board is held while it is the source.
class MovesHistoryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit MovesHistoryModel(QObject* parent = nullptr);

    // The board whose history is shown; none empties the list.
    void setSource(std::shared_ptr<Board> board);
    const std::shared_ptr<Board>& source() const { return _board; }

    PieceActionPtr entry(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<Board> _board;
    int _rows = 0;
};
