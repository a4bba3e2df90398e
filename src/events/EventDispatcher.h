#pragma once

#include "events/Event.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class EventDispatcher;

// Handle of one registration. Removing twice, or after the dispatcher is gone, is harmless.
using ListenerId = std::uint64_t;

// Owns one registration and removes it when it goes out of scope; safe even if the
// dispatcher was destroyed first.
class ScopedListener
{
public:
    ScopedListener() = default;
    ScopedListener(const EventDispatcher& dispatcher, ListenerId id);
    ScopedListener(ScopedListener&& other) noexcept;
    ScopedListener& operator=(ScopedListener&& other) noexcept;
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;
    ~ScopedListener();

    void reset();
    ListenerId id() const { return _id; }
    bool active() const;

private:
    friend class EventDispatcher;
    std::weak_ptr<void> _state;
    ListenerId _id = 0;
};

// Synchronous event dispatcher with string event types.
// - Listeners with higher priority run first; equal priorities run in registration order.
// - Dispatch walks a snapshot: a listener removed during a dispatch is not called afterwards,
//   a listener added during a dispatch waits for the next one.
class EventDispatcher
{
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addEventListener(const QString& type, Listener listener, int priority = 0) const;

    // Typed convenience: the listener runs only for events of class E (others are ignored).
    template <class E, class F> ListenerId on(const QString& type, F&& fn, int priority = 0) const
    {
        return addEventListener(
            type,
            [f = std::forward<F>(fn)](Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e))
                    f(*typed);
            },
            priority);
    }

    // Same, with the registration tied to the returned handle's lifetime.
    ScopedListener listen(const QString& type, Listener listener, int priority = 0) const;

    void removeEventListener(ListenerId id) const;
    void removeEventListeners(const QString& type) const;
    bool hasEventListener(const QString& type) const;
    std::size_t listenerCount(const QString& type) const;

    // Delivers the event to the listeners of its type; returns false when a listener stopped it.
    bool dispatchEvent(Event& event) const;
    bool dispatchEvent(Event&& event) const { return dispatchEvent(event); }

private:
    friend class ScopedListener;
    struct Entry;
    struct Registry;
    // Made with the first listener: most model records are never observed.
    mutable std::shared_ptr<Registry> _registry;
};
