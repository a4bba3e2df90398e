/*
 * Keeps listeners per event type and calls them synchronously from dispatchEvent. The state sits
 * in a shared Registry made by the first addEventListener, so the other methods treat its absence
 * as having no listeners. Entries are shared between the registry and the snapshots of running
 * dispatches, and the removed flag tells a dispatch that one is gone. ScopedListener holds just a
 * weak pointer to the Registry, so it can outlive the dispatcher.
 */
#include "events/EventDispatcher.h"

#include <algorithm>
#include <QHash>
#include <unordered_map>

struct EventDispatcher::Entry
{
    ListenerId id;
    int priority;
    Listener listener;
    bool removed = false;
};

struct EventDispatcher::Registry
{
    // Per type, kept sorted by descending priority, stable for equal priorities.
    QHash<QString, std::vector<std::shared_ptr<Entry>>> byType;
    // Finds the type from an id alone, so remove searches one list; it must change together with
    // byType.
    std::unordered_map<ListenerId, QString> typeOf;
    // Starts at 1, leaving 0 for a handle without a registration. Ids count per dispatcher, so an
    // id is valid just for the one that issued it.
    ListenerId nextId = 1;

    void remove(ListenerId id)
    {
        auto t = typeOf.find(id);
        if (t == typeOf.end())
            return;
        auto list = byType.find(t->second);
        if (list != byType.end()) {
            auto& v = list.value();
            for (auto it = v.begin(); it != v.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->removed = true;
                    v.erase(it);
                    break;
                }
            }
            if (v.empty())
                byType.erase(list);
        }
        typeOf.erase(t);
    }
};

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

ListenerId EventDispatcher::addEventListener(const QString& type, Listener listener, int priority) const
{
    if (!_registry)
        _registry = std::make_shared<Registry>();
    auto entry = std::make_shared<Entry>(Entry{_registry->nextId++, priority, std::move(listener)});
    auto& v = _registry->byType[type];
    // Insert after every entry with priority >= this one: equal priorities keep registration order.
    auto pos = std::find_if(v.begin(), v.end(), [&](const auto& e) { return e->priority < priority; });
    // With priorities 10, 5, 0 a new 5 goes before the 0, giving 10, 5, 5, 0; a new -1 finds no
    // lower entry and goes to the end.
    v.insert(pos, entry);
    _registry->typeOf.emplace(entry->id, type);
    return entry->id;
}

ScopedListener EventDispatcher::listen(const QString& type, Listener listener, int priority) const
{
    return ScopedListener(*this, addEventListener(type, std::move(listener), priority));
}

void EventDispatcher::removeEventListener(ListenerId id) const
{
    if (_registry)
        _registry->remove(id);
}

void EventDispatcher::removeEventListeners(const QString& type) const
{
    if (!_registry)
        return;
    auto it = _registry->byType.find(type);
    if (it == _registry->byType.end())
        return;
    auto entries = std::move(it.value());
    _registry->byType.erase(it);
    // A dispatch in progress skips these through the flag, and dropping the ids makes their
    // handles inactive.
    for (auto& e : entries) {
        e->removed = true;
        _registry->typeOf.erase(e->id);
    }
}

bool EventDispatcher::hasEventListener(const QString& type) const
{
    if (!_registry)
        return false;
    auto it = _registry->byType.find(type);
    return it != _registry->byType.end() && !it.value().empty();
}

std::size_t EventDispatcher::listenerCount(const QString& type) const
{
    if (!_registry)
        return 0;
    auto it = _registry->byType.find(type);
    return it == _registry->byType.end() ? 0 : it.value().size();
}

bool EventDispatcher::dispatchEvent(Event& event) const
{
    if (!_registry)
        return true;
    auto it = _registry->byType.find(event.type());
    if (it == _registry->byType.end())
        return true;
    // Snapshot: additions during the dispatch wait, removals are seen through the flag.
    const std::vector<std::shared_ptr<Entry>> snapshot = it.value();
    // Keep the registry alive even if a listener destroys this dispatcher.
    const auto keepAlive = _registry;
    // Put back at the end, so a listener that passes the same event to another dispatcher finds
    // its own target again afterwards.
    EventDispatcher* previousTarget = event._target;
    event._target = const_cast<EventDispatcher*>(this);
    // Clears a stop left by an earlier dispatch, so the same event object can be sent again.
    event._stopped = false;
    for (const auto& entry : snapshot) {
        if (entry->removed)
            continue;
        entry->listener(event);
        if (event._stopped)
            break;
    }
    const bool completed = !event._stopped;
    event._target = previousTarget;
    return completed;
}

// ---- ScopedListener ----

ScopedListener::ScopedListener(const EventDispatcher& dispatcher, ListenerId id)
    : _state(std::static_pointer_cast<void>(dispatcher._registry)), _id(id)
{
}

ScopedListener::ScopedListener(ScopedListener&& other) noexcept : _state(std::move(other._state)), _id(other._id)
{
    // Moving an integer only copies it, so the old handle is zeroed by hand.
    other._id = 0;
}

ScopedListener& ScopedListener::operator=(ScopedListener&& other) noexcept
{
    if (this != &other) {
        // Ends the registration this handle already owns before taking over the other; the check
        // above keeps a self-move from ending its own.
        reset();
        _state = std::move(other._state);
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

ScopedListener::~ScopedListener()
{
    reset();
}

void ScopedListener::reset()
{
    if (auto state = _state.lock())
        static_cast<EventDispatcher::Registry*>(state.get())->remove(_id);
    _state.reset();
    _id = 0;
}

bool ScopedListener::active() const
{
    // False also when the registration was removed through the dispatcher, although id() still
    // returns the old number.
    auto state = _state.lock();
    return state && static_cast<EventDispatcher::Registry*>(state.get())->typeOf.count(_id) > 0;
}
