#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>

class BoardGraphNode;

// An ordered list of fields kept in fixed storage (no heap). Entries keep the order in which
// they were appended; a field may appear more than once. The capacity is far above the longest
// list any scan can produce (a queen on an empty board); overflowing it is a programming error.
class NodeList
{
public:
    static constexpr std::size_t CAPACITY = 160;

    NodeList() = default;
    NodeList(const NodeList& other) : _size(other._size)
    {
        for (std::size_t n = 0; n < _size; ++n)
            _items[n] = other._items[n];
    }
    NodeList& operator=(const NodeList& other)
    {
        _size = other._size;
        for (std::size_t n = 0; n < _size; ++n)
            _items[n] = other._items[n];
        return *this;
    }

    void push_back(BoardGraphNode* node)
    {
        if (_size >= CAPACITY)
            throw std::length_error("NodeList > push_back > capacity exceeded");
        _items[_size++] = node;
    }
    void append(const NodeList& other)
    {
        for (std::size_t n = 0; n < other._size; ++n)
            push_back(other._items[n]);
    }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    void clear() { _size = 0; }
    // Keeps the first count entries.
    void truncate(std::size_t count)
    {
        if (count < _size)
            _size = count;
    }
    BoardGraphNode* operator[](std::size_t n) const { return _items[n]; }
    BoardGraphNode*& operator[](std::size_t n) { return _items[n]; }
    BoardGraphNode* const* begin() const { return _items; }
    BoardGraphNode* const* end() const { return _items + _size; }
    bool contains(const BoardGraphNode* node) const
    {
        for (std::size_t n = 0; n < _size; ++n)
            if (_items[n] == node)
                return true;
        return false;
    }
    std::size_t count(const BoardGraphNode* node) const
    {
        std::size_t c = 0;
        for (std::size_t n = 0; n < _size; ++n)
            if (_items[n] == node)
                ++c;
        return c;
    }

private:
    BoardGraphNode* _items[CAPACITY];
    std::size_t _size = 0;
};

// The result of every move scan: fields the piece may enter, fields it reaches but may not
// enter, fields it captures on, and (filled only by the board's check filter) targets that would
// leave its own king attacked. Each list keeps the order in which the scan found its fields.
class Moves
{
public:
    NodeList available;
    NodeList unavailable;
    NodeList take;
    NodeList onChess;

    void clear()
    {
        available.clear();
        unavailable.clear();
        take.clear();
        onChess.clear();
    }

    // Appends the four lists of each argument, in argument order, behind this one's entries.
    Moves& merge(const Moves& other)
    {
        available.append(other.available);
        unavailable.append(other.unavailable);
        take.append(other.take);
        onChess.append(other.onChess);
        return *this;
    }
    template <class... More> Moves& merge(const Moves& first, const More&... more)
    {
        merge(first);
        (merge(more), ...);
        return *this;
    }
};
