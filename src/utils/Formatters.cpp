/*
 * Holds the process-wide pair of formatters and sets their patterns from the current locale.
 * init() makes the pair and publishes it through the notifier; until then instance() returns null.
 */
#include "utils/Formatters.h"

#include "data/StaticNotifier.h"
#include "data/locale/Locale.h"

namespace {
struct State
{
    // Exists apart from the instance, so listeners can be attached before init() makes one.
    StaticNotifier notifier;
    std::shared_ptr<Formatters> instance;
};

State& state()
{
    static auto* s = new State(); // never destroyed: the formatters live for the process
    return *s;
}
} // namespace

Formatters::Formatters() : clockFormatter(DEFAULT_CLOCK_FORMAT), stopwatchFormatter(DEFAULT_STOPWATCH_FORMAT)
{
    applyLocalePatterns();
    // Listens to the locale that is current at construction; with none, the defaults stand until
    // applyLocalePatterns() is called again.
    if (const LocalePtr locale = Locale::current()) {
        _localeListener = locale->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event& e) {
            const auto* change = dynamic_cast<PropertyChangeEvent*>(&e);
            if (change
                && (change->property() == QLatin1String("clockFormat")
                    || change->property() == QLatin1String("stopwatchFormat")))
                applyLocalePatterns();
        });
    }
}

void Formatters::applyLocalePatterns()
{
    const LocalePtr locale = Locale::current();
    const QString clock = locale ? locale->clockFormat() : QString();
    const QString stopwatch = locale ? locale->stopwatchFormat() : QString();
    // Both patterns are set on every call, so one that the locale has since emptied returns to its
    // default instead of keeping the last value.
    clockFormatter.setFormatString(clock.isEmpty() ? DEFAULT_CLOCK_FORMAT : clock);
    stopwatchFormatter.setFormatString(stopwatch.isEmpty() ? DEFAULT_STOPWATCH_FORMAT : stopwatch);
}

std::shared_ptr<Formatters> Formatters::init()
{
    if (!state().instance)
        state().notifier.set(QStringLiteral("instance"), state().instance, std::make_shared<Formatters>());
    return state().instance;
}

std::shared_ptr<Formatters> Formatters::instance()
{
    return state().instance;
}

const Observable& Formatters::notifier()
{
    return state().notifier;
}
