/*
 * Turns the timeouts of a repeating QTimer into counted ticks; a caller may feed tick() directly
 * in the same way. A limited timer that has run out ignores start() until reset() clears its
 * count.
 */
#include "ui/TickTimer.h"

#include <QPointer>

namespace {
bool g_manual = false;
}

// The manual mode is copied here, so setDefaultManual() affects timers made after it.
TickTimer::TickTimer(int intervalMs, int repeatCount, QObject* parent)
    : QObject(parent), _interval(intervalMs), _repeatCount(repeatCount < 0 ? 0 : repeatCount), _manual(g_manual)
{
    _timer.setInterval(_interval);
    connect(&_timer, &QTimer::timeout, this, &TickTimer::tick);
}

TickTimer::~TickTimer() = default;

void TickTimer::setDefaultManual(bool manual)
{
    g_manual = manual;
}

bool TickTimer::defaultManual()
{
    return g_manual;
}

void TickTimer::start()
{
    if (_running)
        return;
    if (_repeatCount > 0 && _count >= _repeatCount)
        return;
    _running = true;
    if (!_manual)
        _timer.start();
}

void TickTimer::stop()
{
    _running = false;
    _timer.stop();
}

void TickTimer::reset()
{
    stop();
    _count = 0;
}

void TickTimer::tick()
{
    if (!_running)
        return;
    ++_count;
    const bool last = _repeatCount > 0 && _count >= _repeatCount;
    // Stopping before the signals lets a listener call reset() and start() without being undone.
    if (last)
        stop();
    QPointer<TickTimer> alive(this); // a listener may drop the timer
    Q_EMIT ticked();
    if (last && alive)
        Q_EMIT completed();
}
