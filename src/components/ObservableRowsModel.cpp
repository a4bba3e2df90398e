/*
 * Repaints a row when its object reports a property change. setRows() replaces rows and listeners
 * together inside one model reset, because each listener holds the position of its row.
 */
#include "components/ObservableRowsModel.h"

ObservableRowsModel::ObservableRowsModel(QObject* parent) : QAbstractListModel(parent) {}

ObservableRowsModel::~ObservableRowsModel() = default;

void ObservableRowsModel::setRows(std::vector<std::shared_ptr<Observable>> rows)
{
    beginResetModel();
    _listeners.clear();
    _rows = std::move(rows);
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        // A null entry still counts as a row but gets no listener, so later rows keep their
        // positions.
        if (!_rows[i])
            continue;
        _listeners.push_back(_rows[i]->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this, i](Event&) {
            const QModelIndex at = index(int(i));
            Q_EMIT dataChanged(at, at);
        }));
    }
    endResetModel();
}

int ObservableRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant ObservableRowsModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.row() < int(_rows.size()))
        return index.row();
    return {};
}
