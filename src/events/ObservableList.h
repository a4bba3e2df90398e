/*
 * Keeps a vector private and lets it change only through methods that alter the storage first and
 * then dispatch one CollectionEvent with the kind, the index and the count. Listeners therefore
 * read the list in its new state, never halfway. Append goes through insert, removeOne through
 * removeAt and clear through reset, so each change raises one event and not two.
 */
#pragma once

#include "events/CollectionEvent.h"
#include "events/EventDispatcher.h"

#include <algorithm>
#include <vector>

// An ordered list that tells its viewers about additions, removals, replacements and resets.
// Elements are usually shared pointers and are compared by identity.
template <class T> class ObservableList : public EventDispatcher
{
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    ObservableList() = default;

    qsizetype size() const { return qsizetype(_items.size()); }
    bool empty() const { return _items.empty(); }
    const T& operator[](qsizetype i) const { return _items[std::size_t(i)]; }
    const T& at(qsizetype i) const { return _items.at(std::size_t(i)); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    const std::vector<T>& items() const { return _items; }

    qsizetype indexOf(const T& item) const
    {
        auto it = std::find(_items.begin(), _items.end(), item);
        return it == _items.end() ? -1 : qsizetype(it - _items.begin());
    }
    bool contains(const T& item) const { return indexOf(item) >= 0; }

    void append(T item) { insert(size(), std::move(item)); }

    void insert(qsizetype index, T item)
    {
        // An index outside 0..size() is pulled to the nearer end: with 3 elements, 10 inserts at 3
        // and -2 at 0. The event reports the clamped index.
        index = std::clamp<qsizetype>(index, 0, size());
        _items.insert(_items.begin() + index, std::move(item));
        notify(CollectionEvent::Kind::Add, index, 1);
    }

    T removeAt(qsizetype index)
    {
        // The index must be that of an existing element; unlike insert, nothing is clamped here.
        // The element is moved out first so that it outlives the erase and can be returned after
        // the listeners ran.
        T item = std::move(_items[std::size_t(index)]);
        _items.erase(_items.begin() + index);
        notify(CollectionEvent::Kind::Remove, index, 1);
        return item;
    }

    // Removes the first occurrence; returns whether one was found.
    bool removeOne(const T& item)
    {
        const qsizetype i = indexOf(item);
        if (i < 0)
            return false;
        removeAt(i);
        return true;
    }

    void replace(qsizetype index, T item)
    {
        _items[std::size_t(index)] = std::move(item);
        notify(CollectionEvent::Kind::Replace, index, 1);
    }

    void reset(std::vector<T> items = {})
    {
        _items = std::move(items);
        // The count is that of the new contents, so clear() reports 0.
        notify(CollectionEvent::Kind::Reset, 0, size());
    }

    void clear() { reset(); }

private:
    void notify(CollectionEvent::Kind kind, qsizetype index, qsizetype count)
    {
        if (!hasEventListener(CollectionEvent::COLLECTION_CHANGE))
            return;
        CollectionEvent e(kind, index, count);
        dispatchEvent(e);
    }

    std::vector<T> _items;
};
