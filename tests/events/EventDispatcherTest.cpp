/*
 * Exercises the event layer: EventDispatcher's ordering and its behaviour when listeners change it
 * in mid-dispatch, ScopedListener's lifetime, and the Observable and ObservableList classes that
 * report their changes as events. Most tests register lambdas that write to a local record,
 * dispatch, and compare the record with the expected calls. Person is a small Observable with a
 * plain, a shared-pointer and a secret property, used to see what each kind of assignment
 * announces.
 */
#include "events/EventDispatcher.h"
#include "events/ObservableList.h"
#include "events/Observable.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

namespace {
struct Recorder
{
    QStringList calls;
    EventDispatcher::Listener make(const QString& name)
    {
        // The listener keeps the Recorder's address and its own copy of the name, so the Recorder
        // must still exist whenever the listener is called.
        return [this, name](Event&) { calls << name; };
    }
};
} // namespace

TEST(EventDispatcher, HigherPriorityFirstEqualPrioritiesInRegistrationOrder)
{
    EventDispatcher d;
    Recorder r;
    d.addEventListener("x", r.make("a0"));
    d.addEventListener("x", r.make("b5"), 5);
    d.addEventListener("x", r.make("c0"));
    d.addEventListener("x", r.make("d-1"), -1);
    d.addEventListener("x", r.make("e5"), 5);
    d.addEventListener("y", r.make("other"));
    d.dispatchEvent(Event("x"));
    // Priority 5 comes first, then the default 0, then -1. Within one priority the earlier
    // registration goes first: b5 before e5, a0 before c0. The listener for "y" is not called.
    EXPECT_EQ(r.calls, (QStringList{"b5", "e5", "a0", "c0", "d-1"}));
}

TEST(EventDispatcher, RemovalDuringDispatchSkipsLaterListenerAdditionWaits)
{
    EventDispatcher d;
    Recorder r;
    // Captured by reference, because the first listener is registered before the id it has to
    // remove is known.
    ListenerId later = 0;
    d.addEventListener("x", [&](Event&) {
        r.calls << "first";
        d.removeEventListener(later);
        d.addEventListener("x", r.make("added"));
    });
    later = d.addEventListener("x", r.make("later"));
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(r.calls, (QStringList{"first"}));
    r.calls.clear();
    d.dispatchEvent(Event("x"));
    // The listener added in the first dispatch now runs. The second removal of the same id does
    // nothing, and the listener added in this round again waits for the next one.
    EXPECT_EQ(r.calls, (QStringList{"first", "added"}));
}

TEST(EventDispatcher, HasEventListenerAndRemoval)
{
    EventDispatcher d;
    EXPECT_FALSE(d.hasEventListener("x"));
    const ListenerId id = d.addEventListener("x", [](Event&) {});
    EXPECT_TRUE(d.hasEventListener("x"));
    EXPECT_FALSE(d.hasEventListener("y"));
    d.removeEventListener(id);
    d.removeEventListener(id); // twice is harmless
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, ScopedListenerRemovesOnDestructionAndSurvivesTheDispatcher)
{
    auto d = std::make_unique<EventDispatcher>();
    int n = 0;
    {
        ScopedListener s = d->listen("x", [&](Event&) { ++n; });
        // Counted once; the handle leaves scope right after this, so the dispatch that follows
        // adds nothing to n.
        d->dispatchEvent(Event("x"));
    }
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(n, 1);
    ScopedListener outlives = d->listen("x", [&](Event&) { ++n; });
    d.reset();
    // Destroying the dispatcher makes the handle inactive, so it no longer refers to the
    // dispatcher.
    EXPECT_FALSE(outlives.active());
    outlives.reset(); // no crash after the dispatcher is gone
}

TEST(EventDispatcher, ListenerMayDestroyTheDispatcherDuringDispatch)
{
    auto d = std::make_unique<EventDispatcher>();
    int n = 0;
    d->addEventListener("x", [&](Event&) {
        // The lambda still uses its captures after this call, so the dispatch must keep the
        // running listener alive although the dispatcher that registered it is gone.
        d.reset();
        ++n;
    });
    d->addEventListener("x", [&](Event&) { ++n; });
    EventDispatcher* raw = d.get();
    raw->dispatchEvent(Event("x"));
    // Unlike a listener that is removed in mid-dispatch, the remaining one still runs after the
    // dispatcher has been destroyed.
    EXPECT_EQ(n, 2);
}

TEST(EventDispatcher, TypedListenerAndTarget)
{
    struct Custom : Event
    {
        Custom() : Event("c") {}
        int value = 7;
    };
    EventDispatcher d;
    int seen = 0;
    const EventDispatcher* target = nullptr;
    d.on<Custom>("c", [&](Custom& e) {
        seen = e.value;
        target = e.target();
    });
    // A named event instead of a temporary, so that its target can be inspected after the
    // dispatch.
    Custom e;
    d.dispatchEvent(e);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(target, &d);
    // The target is set only while the event is being dispatched, which leaves no pointer to a
    // dispatcher that may go away later.
    EXPECT_EQ(e.target(), nullptr);
}

namespace {
// assign stores the value and announces old and new; assignSecret announces only the property
// name.
class Person : public Observable
{
public:
    void setName(const QString& v) { assign("name", _name, v); }
    void setFriend(std::shared_ptr<int> v) { assign("friend", _friend, std::move(v)); }
    void setPass(const QString& v) { assignSecret("pass", _pass, v); }

private:
    QString _name;
    std::shared_ptr<int> _friend;
    QString _pass;
};
} // namespace

TEST(Observable, NotifiesOnlyWhenTheValueIsNotIdentical)
{
    Person p;
    QList<std::tuple<QString, QVariant, QVariant>> seen;
    p.on<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE, [&](PropertyChangeEvent& e) {
        seen.append({e.property(), e.oldValue(), e.newValue()});
    });
    p.setName("Ann");
    p.setName("Ann");
    p.setName("Bob");
    // The repeated "Ann" is silent, which leaves the first assignment and the change from "Ann" to
    // "Bob" at index 1.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(std::get<1>(seen[1]).toString(), "Ann");
    EXPECT_EQ(std::get<2>(seen[1]).toString(), "Bob");

    // Objects compare by identity: an equal value in another object is a change.
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(1);
    seen.clear();
    p.setFriend(a);
    p.setFriend(a);
    p.setFriend(b);
    // From null to a, then from a to b; setting a again is silent.
    EXPECT_EQ(seen.size(), 2);

    // A secret's notification never carries its value.
    seen.clear();
    p.setPass("hunter2");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(std::get<0>(seen[0]), "pass");
    EXPECT_FALSE(std::get<1>(seen[0]).isValid());
    EXPECT_FALSE(std::get<2>(seen[0]).isValid());
}

TEST(ObservableList, ReportsAdditionsRemovalsAndResets)
{
    ObservableList<std::shared_ptr<int>> list;
    QList<std::tuple<CollectionEvent::Kind, qsizetype, qsizetype>> seen;
    list.on<CollectionEvent>(CollectionEvent::COLLECTION_CHANGE, [&](CollectionEvent& e) {
        seen.append({e.kind(), e.index(), e.count()});
    });
    // Both hold 1, so a comparison by value would find a when b is asked for.
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(1);
    list.append(a);
    list.append(b);
    EXPECT_EQ(list.indexOf(b), 1); // identity, not value
    EXPECT_TRUE(list.removeOne(b));
    EXPECT_FALSE(list.removeOne(b));
    list.reset({a, b, a});
    using K = CollectionEvent::Kind;
    // Each entry is kind, index and count. The failed second removal reports nothing, and the
    // reset is one event for the whole new content of three, duplicate included.
    EXPECT_EQ(seen, (QList<std::tuple<K, qsizetype, qsizetype>>{
                        {K::Add, 0, 1}, {K::Add, 1, 1}, {K::Remove, 1, 1}, {K::Reset, 0, 3}}));
}

TEST(Event, CloneKeepsTypeAndToStringNamesIt)
{
    Event e("somethingHappened");
    auto c = e.clone();
    EXPECT_EQ(c->type(), "somethingHappened");
    EXPECT_EQ(e.toString(), "[Event type=\"somethingHappened\"]");
}
