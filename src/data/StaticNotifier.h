#pragma once

#include "events/Observable.h"

// The one notifier of a class whose observable fields are static (the registry, the current
// locale, the shared formatters): it raises their property-change notifications.
class StaticNotifier : public Observable
{
public:
    template <class T> bool set(const QString& name, T& field, T value) { return assign(name, field, std::move(value)); }
};
