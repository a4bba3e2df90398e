#pragma once

#include "events/EventDispatcher.h"
#include "events/Observable.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

// A list model over a few observable rows (a result's scores, a draw proposal's opinions): a
// change of a row's property repaints that row. The rows are shared, not copied.
class ObservableRowsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ObservableRowsModel(QObject* parent = nullptr);
    ~ObservableRowsModel() override;

    void setRows(std::vector<std::shared_ptr<Observable>> rows);
    template <class T> void setRowsOf(const std::vector<std::shared_ptr<T>>& rows)
    {
        std::vector<std::shared_ptr<Observable>> out(rows.begin(), rows.end());
        setRows(std::move(out));
    }
    template <class T> std::shared_ptr<T> rowAs(int index) const
    {
        return index >= 0 && index < int(_rows.size()) ? std::dynamic_pointer_cast<T>(_rows[std::size_t(index)]) : nullptr;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::shared_ptr<Observable>> _rows;
    std::vector<ScopedListener> _listeners;
};
