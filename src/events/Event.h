#pragma once

#include <QString>
#include <QList>
#include <QPair>
#include <memory>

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

    // A new event of the same class with the same type and the same payload references.
    virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }
    // "[ClassName type=\"...\" ...]"
    virtual QString toString() const { return formatToString(QStringLiteral("Event"), {}); }

    // The dispatcher currently delivering the event (null outside a dispatch).
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _target; }

    // A listener may stop the remaining listeners of the current dispatch from running.
    void stopImmediatePropagation() { _stopped = true; }
    bool isPropagationStopped() const { return _stopped; }

protected:
    // Builds the text form from the class name and the listed payload fields.
    QString formatToString(const QString& className, const QList<QPair<QString, QString>>& fields) const
    {
        QString s = QStringLiteral("[") + className + QStringLiteral(" type=\"") + _type + QStringLiteral("\"");
        for (const auto& f : fields)
            s += QStringLiteral(" ") + f.first + QStringLiteral("=") + f.second;
        return s + QStringLiteral("]");
    }

private:
    friend class EventDispatcher;
    QString _type;
    EventDispatcher* _target = nullptr;
    bool _stopped = false;
};
