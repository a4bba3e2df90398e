/*
 * Moves a playhead counted in frames and feeds the tweens placed along it. play() hooks advance()
 * onto the ticker; advance() passes progress to the tweens that are due and drops the finished
 * ones. When none is left the listener goes too, but position and labels stay, so a later play()
 * carries on from the same frame.
 */
#include "game/display/Timeline.h"

#include <algorithm>

Timeline::Timeline(FrameTicker& ticker) : _ticker(ticker) {}

Timeline::~Timeline()
{
    stop();
}

std::optional<double> Timeline::label(const QString& name) const
{
    auto it = _labels.constFind(name);
    if (it == _labels.constEnd())
        return std::nullopt;
    return *it;
}

Timeline::Id Timeline::addTween(const void* owner, double start, double duration, Update update, Done done)
{
    const Id id = _nextId++;
    _tweens.push_back({id, owner, start, std::max(0.0, duration), std::move(update), std::move(done)});
    return id;
}

void Timeline::stopTweensOf(const void* owner)
{
    std::erase_if(_tweens, [owner](const Tween& t) { return t.owner == owner; });
}

void Timeline::play()
{
    if (_listener == 0)
        _listener = _ticker.addFrameListener([this] { advance(); });
}

void Timeline::stop()
{
    if (_listener != 0) {
        _ticker.removeFrameListener(_listener);
        _listener = 0;
    }
}

void Timeline::advance()
{
    _position += 1;
    // Work on the ids of this frame: updates and completions may add or stop tweens.
    std::vector<Id> ids;
    ids.reserve(_tweens.size());
    for (const auto& t : _tweens)
        ids.push_back(t.id);
    for (Id id : ids) {
        auto it = std::find_if(_tweens.begin(), _tweens.end(), [id](const Tween& t) { return t.id == id; });
        if (it == _tweens.end() || _position < it->start)
            continue;
        // A zero duration counts as finished at once, which also avoids dividing by zero. With
        // start 10 and duration 4, position 12 gives 0.5 and position 14 or later gives 1.
        const double progress = it->duration <= 0 ? 1.0 : std::min(1.0, (_position - it->start) / it->duration);
        // Called through a copy, because the callback may change _tweens and so move or destroy
        // the stored function while it runs.
        Update update = it->update;
        if (update)
            update(progress);
        if (progress >= 1.0) {
            // Looked up again: the update may have invalidated the iterator or stopped this very
            // tween, and then done must not run.
            it = std::find_if(_tweens.begin(), _tweens.end(), [id](const Tween& t) { return t.id == id; });
            if (it == _tweens.end())
                continue;
            // Taken out before the erase, so that done() already finds the tween gone and may add
            // new ones.
            Done done = std::move(it->done);
            _tweens.erase(it);
            if (done)
                done();
        }
    }
    if (_tweens.empty())
        stop();
}
