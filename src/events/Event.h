#pragma once

#include <QString>

class EventDispatcher;

// Base of every event: a string type plus whatever a subclass carries.
// Listeners receive the event by reference and downcast to the class they expect.
class Event
{
public:
    explicit Event(QString type) : _type(std::move(type)) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const QString& type() const { return _type; }

    // The dispatcher currently delivering the event (null outside a dispatch).
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _target; }

    // A listener may stop the remaining listeners of the current dispatch from running.
    void stopImmediatePropagation() { _stopped = true; }
    bool isPropagationStopped() const { return _stopped; }

private:
    friend class EventDispatcher;
    QString _type;
    EventDispatcher* _target = nullptr;
    bool _stopped = false;
};
