#pragma once

#include <QObject>
#include <QTimer>

// A timer that counts its ticks and may stop by itself after a number of them (0: never).
// Tests switch every timer to manual mode with setDefaultManual(true) and drive it with tick();
// in manual mode start() arms nothing, so no tick ever comes from the clock.
class TickTimer : public QObject
{
    Q_OBJECT
public:
    TickTimer(int intervalMs, int repeatCount, QObject* parent = nullptr);
    ~TickTimer() override;

    static void setDefaultManual(bool manual);
    static bool defaultManual();

    int interval() const { return _interval; }
    int repeatCount() const { return _repeatCount; }
    // Ticks since the last start (reset()).
    int currentCount() const { return _count; }
    bool running() const { return _running; }

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();

    // One tick, as the clock gives it: counts, raises tick(), and after the last one of a
    // limited timer stops and raises completed(). Does nothing while stopped.
    void tick();

Q_SIGNALS:
    void ticked();
    void completed();

private:
    int _interval;
    int _repeatCount;
    int _count = 0;
    bool _running = false;
    bool _manual;
    QTimer _timer;
};
