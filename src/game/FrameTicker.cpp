/*
 * Counts frames and runs callbacks on them, from a timer or from direct calls to tick(). Listeners
 * and delayed calls draw their ids from one counter, and adding or removing either re-evaluates
 * whether the timer has to run. The code allows for callbacks that change the lists, or destroy
 * the ticker, while a frame is in progress.
 */
#include "game/FrameTicker.h"

#include <cmath>

namespace {
bool g_defaultAutomatic = true;
}

bool FrameTicker::defaultAutomatic()
{
    return g_defaultAutomatic;
}

void FrameTicker::setDefaultAutomatic(bool automatic)
{
    g_defaultAutomatic = automatic;
}

FrameTicker::FrameTicker(bool automatic) : _automatic(automatic)
{
    // Integer division: 1000 / 30 gives an interval of 33 ms.
    _timer.setInterval(1000 / FRAME_RATE);
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.callOnTimeout([this] { tick(); });
}

FrameTicker::~FrameTicker()
{
    *_alive = false;
}

FrameTicker::Id FrameTicker::addFrameListener(Callback fn)
{
    const Id id = _nextId++;
    _listeners.emplace(id, std::move(fn));
    updateTimer();
    return id;
}

void FrameTicker::removeFrameListener(Id id)
{
    _listeners.erase(id);
    updateTimer();
}

FrameTicker::Id FrameTicker::callLater(double frames, Callback fn)
{
    const Id id = _nextId++;
    // At frame 10, a count of 2.3 is rounded up to 3 and falls due at 13, while 0 or -5 falls due
    // at 11. NaN and infinity count as 1, since converting them to an integer is undefined.
    const auto whole = std::isfinite(frames) ? static_cast<std::int64_t>(std::ceil(frames)) : 1;
    _delayed.push_back({id, _frame + std::max<std::int64_t>(1, whole), std::move(fn)});
    updateTimer();
    return id;
}

void FrameTicker::cancel(Id id)
{
    std::erase_if(_delayed, [id](const Delayed& d) { return d.id == id; });
    updateTimer();
}

void FrameTicker::tick()
{
    const std::weak_ptr<bool> alive = _alive;
    ++_frame;
    // The ids are copied because a listener may add or remove others; one removed earlier in the
    // frame is skipped by the lookup below.
    std::vector<Id> ids;
    ids.reserve(_listeners.size());
    for (const auto& [id, fn] : _listeners)
        ids.push_back(id);
    for (Id id : ids) {
        auto it = _listeners.find(id);
        if (it == _listeners.end())
            continue;
        Callback fn = it->second; // the listener may remove itself while it runs
        fn();
        if (alive.expired())
            return;
    }
    // Due calls leave _delayed before the first of them runs, so a callback may call callLater
    // without disturbing this loop. Once collected here, a call is out of reach of cancel().
    std::vector<Delayed> due;
    for (auto it = _delayed.begin(); it != _delayed.end();) {
        if (it->due <= _frame) {
            due.push_back(std::move(*it));
            it = _delayed.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) {
        d.fn();
        if (alive.expired())
            return;
    }
    updateTimer();
}

void FrameTicker::updateTimer()
{
    const bool work = !_listeners.empty() || !_delayed.empty();
    if (_automatic && work && !_timer.isActive())
        _timer.start();
    else if ((!_automatic || !work) && _timer.isActive())
        _timer.stop();
}
