#pragma once

#include "events/Event.h"

#include <QVariant>

// Raised by an observable field when it is assigned a value not identical to the one it held.
class PropertyChangeEvent : public Event
{
public:
    static inline const QString PROPERTY_CHANGE = QStringLiteral("propertyChange");

    PropertyChangeEvent(QString property, QVariant oldValue, QVariant newValue)
        : Event(PROPERTY_CHANGE), _property(std::move(property)), _oldValue(std::move(oldValue)),
          _newValue(std::move(newValue))
    {
    }

    const QString& property() const { return _property; }
    const QVariant& oldValue() const { return _oldValue; }
    const QVariant& newValue() const { return _newValue; }

private:
    QString _property;
    QVariant _oldValue;
    QVariant _newValue;
};
