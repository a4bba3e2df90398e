#pragma once
// A Qt list model over one of the core's ObservableLists, for item views with delegates:
//
//     ObservableListModel<MessagePtr> model;
//     model.setList(&room->messages());   // follows adds, removals, replacements and resets
//     const MessagePtr& m = model.at(row); // what a delegate paints
//
// The model keeps its own copy of the rows, changed between the begin and end notifications,
// so a view that asks during a change always sees a consistent list. setList(nullptr) empties
// it; the list must outlive the model or be unset first (its owner holds it by shared pointer).

#include "events/CollectionEvent.h"
#include "events/ObservableList.h"

#include <QAbstractListModel>
#include <vector>

template <class T> class ObservableListModel : public QAbstractListModel
{
public:
    explicit ObservableListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setList(const ObservableList<T>* list)
    {
        _listener = ScopedListener();
        beginResetModel();
        _list = list;
        _rows = list ? list->items() : std::vector<T>();
        endResetModel();
        if (_list)
            _listener = _list->listen(CollectionEvent::COLLECTION_CHANGE,
                                      [this](Event& e) { onChange(static_cast<CollectionEvent&>(e)); });
    }
    const ObservableList<T>* list() const { return _list; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        Q_UNUSED(index)
        Q_UNUSED(role)
        return QVariant();
    }
    // The record of a row; a default value outside the rows.
    T at(int row) const { return row >= 0 && row < int(_rows.size()) ? _rows[std::size_t(row)] : T(); }

private:
    void onChange(const CollectionEvent& e)
    {
        const auto& items = _list->items();
        const int index = int(e.index());
        const int count = int(e.count());
        switch (e.kind()) {
        case CollectionEvent::Kind::Add:
            if (count <= 0 || index < 0 || index > int(_rows.size()) || index + count > int(items.size()))
                return resync();
            beginInsertRows(QModelIndex(), index, index + count - 1);
            _rows.insert(_rows.begin() + index, items.begin() + index, items.begin() + index + count);
            endInsertRows();
            return;
        case CollectionEvent::Kind::Remove:
            if (count <= 0 || index < 0 || index + count > int(_rows.size()))
                return resync();
            beginRemoveRows(QModelIndex(), index, index + count - 1);
            _rows.erase(_rows.begin() + index, _rows.begin() + index + count);
            endRemoveRows();
            return;
        case CollectionEvent::Kind::Replace:
            if (index < 0 || index >= int(_rows.size()) || index >= int(items.size()))
                return resync();
            _rows[std::size_t(index)] = items[std::size_t(index)];
            Q_EMIT dataChanged(this->index(index), this->index(index));
            return;
        case CollectionEvent::Kind::Reset: return resync();
        }
    }
    void resync()
    {
        beginResetModel();
        _rows = _list ? _list->items() : std::vector<T>();
        endResetModel();
    }

    const ObservableList<T>* _list = nullptr;
    std::vector<T> _rows;
    ScopedListener _listener;
};
