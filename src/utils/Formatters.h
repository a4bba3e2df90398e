#pragma once

#include "events/EventDispatcher.h"
#include "utils/DateTimeFormatter.h"

#include <memory>

class Observable;

// The one shared pair of formatters: the clock ("H:mm", the local time of day) and the stopwatch
// ("mm:ss", durations in milliseconds). Their patterns follow the current locale's clockFormat and
// stopwatchFormat when it gives them.
class Formatters
{
public:
    static inline const QString DEFAULT_CLOCK_FORMAT = QStringLiteral("H:mm");
    static inline const QString DEFAULT_STOPWATCH_FORMAT = QStringLiteral("mm:ss");

    Formatters();

    // Makes the instance when there is none and returns it; later calls return the same one.
    static std::shared_ptr<Formatters> init();
    static std::shared_ptr<Formatters> instance();
    // Raises the notification of "instance".
    static const Observable& notifier();

    DateTimeFormatter clockFormatter;
    StopwatchFormatter stopwatchFormatter;

    // Takes the patterns of the current locale (an empty pattern keeps the default).
    void applyLocalePatterns();

private:
    ScopedListener _localeListener;
};
