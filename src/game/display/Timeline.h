#pragma once

#include "game/FrameTicker.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// An animation timeline counted in frames, driven by a frame clock. Tweens are placed at a frame
// position; while the timeline plays, each frame moves the playhead on by one and updates every
// tween whose span has begun with its progress 0 to 1. Named positions (labels) mark frames.
class Timeline
{
public:
    using Update = std::function<void(double progress)>;
    using Done = std::function<void()>;
    using Id = std::uint64_t;

    explicit Timeline(FrameTicker& ticker);
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    double position() const { return _position; }
    bool playing() const { return _listener != 0; }
    bool hasTweens() const { return !_tweens.empty(); }

    void setLabel(const QString& name, double frame) { _labels.insert(name, frame); }
    std::optional<double> label(const QString& name) const;

    // A tween spanning [start, start + duration] frames; owner groups the tweens of one object so
    // they can be stopped together. done runs once, after the last update.
    Id addTween(const void* owner, double start, double duration, Update update, Done done = {});
    void stopTweensOf(const void* owner);

    // Starts the playhead; the timeline stops by itself when no tween is left.
    void play();
    void stop();

    // One frame (the ticker calls it while playing).
    void advance();

private:
    struct Tween
    {
        Id id;
        const void* owner;
        double start;
        double duration;
        Update update;
        Done done;
    };

    FrameTicker& _ticker;
    FrameTicker::Id _listener = 0;
    double _position = 0;
    Id _nextId = 1;
    QHash<QString, double> _labels;
    std::vector<Tween> _tweens;
};

// Quadratic easing.
inline double easeOutQuad(double t)
{
    return t * (2 - t);
}
inline double easeInQuad(double t)
{
    return t * t;
}
inline double easeInOutQuad(double t)
{
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}
