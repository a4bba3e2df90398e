#pragma once

#include "events/Event.h"

// Raised by an ObservableList on additions, removals, replacements and resets.
class CollectionEvent : public Event
{
public:
    static inline const QString COLLECTION_CHANGE = QStringLiteral("collectionChange");
    enum class Kind { Add, Remove, Replace, Reset };

    CollectionEvent(Kind kind, qsizetype index, qsizetype count)
        : Event(COLLECTION_CHANGE), _kind(kind), _index(index), _count(count)
    {
    }

    Kind kind() const { return _kind; }
    // First index touched and the number of items added or removed (for Reset: the new size).
    qsizetype index() const { return _index; }
    qsizetype count() const { return _count; }

private:
    Kind _kind;
    qsizetype _index;
    qsizetype _count;
};
