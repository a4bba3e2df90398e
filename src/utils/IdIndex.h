#pragma once

#include "events/CollectionEvent.h"
#include "events/EventDispatcher.h"
#include "events/ObservableList.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <limits>
#include <memory>

// An index by id kept beside an observable list of records (users, games, rooms): find() gives
// the first record of the list with that id, as a walk of the list would, without the walk.
//
// Appends at the end are indexed as they happen; any other change of the list (an insertion
// elsewhere, a removal, a replacement, a reset) makes the index rebuild itself on the next
// look-up. A record's id may change only through the owner of the list, which calls
// invalidate() when it does.
template <class T> class IdIndex
{
public:
    using Ptr = std::shared_ptr<T>;

    explicit IdIndex(ObservableList<Ptr>& list) : _list(&list)
    {
        _listener = list.listen(
            CollectionEvent::COLLECTION_CHANGE, [this](Event& e) { onChange(static_cast<CollectionEvent&>(e)); },
            std::numeric_limits<int>::max()); // before any viewer looks records up
    }
    IdIndex(const IdIndex&) = delete;
    IdIndex& operator=(const IdIndex&) = delete;

    Ptr find(const QString& id)
    {
        if (_stale)
            rebuild();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto it = _positions.constFind(id);
            if (it == _positions.constEnd())
                return nullptr;
            const qsizetype at = it.value();
            if (at < _list->size() && (*_list)[at] && (*_list)[at]->id() == id)
                return (*_list)[at];
            rebuild(); // an id changed behind the index's back
        }
        return nullptr;
    }

    // Whether the list holds this very record (by identity).
    bool holds(const Ptr& item)
    {
        if (_stale)
            rebuild();
        return item && _members.contains(item.get());
    }

    void invalidate() { _stale = true; }

private:
    void onChange(const CollectionEvent& e)
    {
        if (_stale)
            return;
        if (e.kind() != CollectionEvent::Kind::Add || e.index() + e.count() != _list->size()) {
            _stale = true;
            return;
        }
        for (qsizetype n = e.index(); n < e.index() + e.count(); ++n)
            add((*_list)[n], n);
    }

    void add(const Ptr& item, qsizetype at)
    {
        if (!item)
            return;
        _members.insert(item.get());
        if (!_positions.contains(item->id()))
            _positions.insert(item->id(), at);
    }

    void rebuild()
    {
        _positions.clear();
        _members.clear();
        _positions.reserve(_list->size());
        _members.reserve(_list->size());
        for (qsizetype n = 0; n < _list->size(); ++n)
            add((*_list)[n], n);
        _stale = false;
    }

    ObservableList<Ptr>* _list;
    QHash<QString, qsizetype> _positions;
    QSet<const T*> _members;
    bool _stale = true;
    ScopedListener _listener;
};
