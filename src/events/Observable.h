#pragma once

#include "events/EventDispatcher.h"
#include "events/PropertyChangeEvent.h"

#include <QVariant>
#include <memory>
#include <optional>
#include <type_traits>

namespace observable_detail {
template <class T> struct IsSharedPtr : std::false_type
{
};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
};
template <class T> struct IsOptional : std::false_type
{
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{
};

// Identity for objects (shared pointers compare the pointee's address), value equality otherwise.
template <class T> bool identical(const T& a, const T& b)
{
    if constexpr (IsSharedPtr<T>::value)
        return a.get() == b.get();
    else
        return a == b;
}

template <class T> QVariant toVariant(const T& v)
{
    if constexpr (std::is_same_v<T, QVariant>)
        return v;
    else if constexpr (IsOptional<T>::value)
        return v ? toVariant(*v) : QVariant(); // an absent value travels as a null variant
    else
        return QVariant::fromValue(v);
}
} // namespace observable_detail

// Base of everything with observable fields. A field setter calls assign(); the change
// notification carries the property's name, the old value and the new value.
class Observable : public EventDispatcher
{
public:
    // Listen to changes of one named property only.
    template <class F> ListenerId onPropertyChange(const QString& property, F&& fn, int priority = 0) const
    {
        return on<PropertyChangeEvent>(
            PropertyChangeEvent::PROPERTY_CHANGE,
            [property, f = std::forward<F>(fn)](PropertyChangeEvent& e) {
                if (e.property() == property)
                    f(e);
            },
            priority);
    }

protected:
    // Assigns and notifies when the value is not identical. Returns whether it changed.
    template <class T> bool assign(const QString& name, T& field, T value)
    {
        if (observable_detail::identical(field, value))
            return false;
        T old = std::move(field);
        field = std::move(value);
        if (hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE)) {
            PropertyChangeEvent e(name, observable_detail::toVariant(old), observable_detail::toVariant(field));
            dispatchEvent(e);
        }
        return true;
    }

    // For secrets (passwords, keys): the notification says that the field changed, never to what.
    template <class T> bool assignSecret(const QString& name, T& field, T value)
    {
        if (field == value)
            return false;
        field = std::move(value);
        notifySecretChanged(name);
        return true;
    }

    // The notification of a secret that changed: it carries neither the old nor the new value.
    void notifySecretChanged(const QString& name)
    {
        if (hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
            notifyChange(name, QVariant(), QVariant());
    }

    // Notifies without storing (for derived or computed properties).
    void notifyChange(const QString& name, const QVariant& oldValue, const QVariant& newValue)
    {
        PropertyChangeEvent e(name, oldValue, newValue);
        dispatchEvent(e);
    }
};
