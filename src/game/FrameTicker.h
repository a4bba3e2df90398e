#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The frame clock of a board: per-frame listeners and calls delayed by a number of frames. An
// automatic ticker drives itself with a timer at FRAME_RATE while it has work; a manual one only
// advances when tick() is called (tests step it by hand).
class FrameTicker
{
public:
    static constexpr int FRAME_RATE = 30;
    using Callback = std::function<void()>;
    using Id = std::uint64_t;

    explicit FrameTicker(bool automatic = defaultAutomatic());
    ~FrameTicker();
    FrameTicker(const FrameTicker&) = delete;
    FrameTicker& operator=(const FrameTicker&) = delete;

    // Whether tickers made without an explicit choice drive themselves (true unless a test
    // switches it off).
    static bool defaultAutomatic();
    static void setDefaultAutomatic(bool automatic);

    bool automatic() const { return _automatic; }
    // The number of frames rendered so far.
    std::int64_t frame() const { return _frame; }

    // Runs fn on every frame until removed.
    Id addFrameListener(Callback fn);
    void removeFrameListener(Id id);

    // Runs fn once, on the frame that comes `frames` frames after the present one; never inside
    // this call: a count below 1 counts as 1 (the next frame).
    Id callLater(double frames, Callback fn);
    void cancel(Id id);
    bool hasPendingCalls() const { return !_delayed.empty(); }

    // One frame: the frame listeners in the order they were added, then the delayed calls that
    // are due, in the order they were made. Listeners and calls added meanwhile wait for the next
    // frame. The ticker may be destroyed by one of them; the rest of the frame is then skipped.
    void tick();

private:
    struct Delayed
    {
        Id id;
        std::int64_t due;
        Callback fn;
    };
    void updateTimer();

    bool _automatic;
    std::int64_t _frame = 0;
    Id _nextId = 1;
    std::map<Id, Callback> _listeners;
    std::vector<Delayed> _delayed;
    QTimer _timer;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
