#pragma once

#include "events/ObservableList.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

// Look-ups and edits on the model's plain lists. A property is read through an accessor the
// caller passes (e.g. [](const UserPtr& u) { return u->id(); }); elements are compared with the
// value by ==, list membership by identity. Null elements are empty slots and never match.
class ArrayUtil
{
public:
    template <class List> using Elem = typename List::value_type;

    template <class List, class Get, class V>
    static Elem<List> find(const List& arr, Get get, const V& value, std::size_t fromIndex = 0)
    {
        for (std::size_t i = fromIndex; i < std::size_t(arr.size()); ++i) {
            const auto& e = arr[i];
            if (e && get(e) == value)
                return e;
        }
        return Elem<List>{};
    }

    // For lists of several kinds: the accessor returns std::optional, and an element without
    // the property (nullopt) is passed over.
    template <class List, class Get, class V>
    static Elem<List> findInMixedArray(const List& arr, Get get, const V& value, std::size_t fromIndex = 0)
    {
        for (std::size_t i = fromIndex; i < std::size_t(arr.size()); ++i) {
            const auto& e = arr[i];
            if (!e)
                continue;
            auto v = get(e);
            if (v && *v == value)
                return e;
        }
        return Elem<List>{};
    }

    template <class List, class Get, class V>
    static std::vector<Elem<List>> findMultiple(const List& arr, Get get, const V& value, std::size_t fromIndex = 0)
    {
        std::vector<Elem<List>> out;
        for (std::size_t i = fromIndex; i < std::size_t(arr.size()); ++i) {
            const auto& e = arr[i];
            if (e && get(e) == value)
                out.push_back(e);
        }
        return out;
    }

    template <class List, class Get, class V>
    static int count(const List& arr, Get get, const V& value, std::size_t fromIndex = 0)
    {
        int n = 0;
        for (std::size_t i = fromIndex; i < std::size_t(arr.size()); ++i) {
            const auto& e = arr[i];
            if (e && get(e) == value)
                ++n;
        }
        return n;
    }

    // Removes the first occurrence (identity); returns the item, or null when absent.
    template <class T> static T removeItem(std::vector<T>& arr, const T& item)
    {
        auto it = std::find(arr.begin(), arr.end(), item);
        if (it == arr.end())
            return T{};
        arr.erase(it);
        return item;
    }
    template <class T> static T removeItem(ObservableList<T>& arr, const T& item)
    {
        return arr.removeOne(item) ? item : T{};
    }

    // Appends unless already present (identity); returns the item either way.
    template <class T> static const T& pushUnique(std::vector<T>& arr, const T& item)
    {
        if (std::find(arr.begin(), arr.end(), item) == arr.end())
            arr.push_back(item);
        return item;
    }
    template <class T> static const T& pushUnique(ObservableList<T>& arr, const T& item)
    {
        if (!arr.contains(item))
            arr.append(item);
        return item;
    }

    // Moves item to index position of the list without it: a negative index becomes 0, an
    // index at or past the end appends. Returns the list itself.
    template <class T> static std::vector<T>& repositionItem(std::vector<T>& arr, const T& item, int position)
    {
        auto it = std::find(arr.begin(), arr.end(), item);
        if (it == arr.end())
            return arr;
        T held = *it;
        arr.erase(it);
        const std::size_t at = std::min<std::size_t>(std::size_t(std::max(position, 0)), arr.size());
        arr.insert(arr.begin() + std::ptrdiff_t(at), held);
        return arr;
    }

    template <class Seq> static std::vector<typename Seq::value_type> vectorToArray(const Seq& v)
    {
        return std::vector<typename Seq::value_type>(v.begin(), v.end());
    }
};
