#pragma once

#include <QByteArray>
#include <QEasingCurve>
#include <QVariant>
#include <functional>

class QObject;
class QPropertyAnimation;
class QWidget;

// The one way the interface animates a property over time. Every tween is a QPropertyAnimation
// parented to its target, so it dies with it; tweens of one object can be stopped together, and
// tests finish every running tween at once instead of waiting for it.
class Tweens
{
public:
    using Done = std::function<void()>;

    // Animates target's property from `from` to `to` over ms milliseconds; done runs when the
    // tween reaches its end (not when it is stopped).
    static QPropertyAnimation* to(QObject* target, const QByteArray& property, const QVariant& from, const QVariant& to,
                                  int ms, Done done = {}, QEasingCurve easing = QEasingCurve::InOutQuad);

    // Makes the widget visible at opacity 0 and fades it to 1; the opacity effect goes once the
    // fade is over (a widget holds one graphics effect, the fade borrows it).
    static QPropertyAnimation* fadeIn(QWidget* widget, int ms, Done done = {});

    // Stops every running tween of the target; their completions do not run.
    static void stopAll(QObject* target);
    // Running tweens, all targets.
    static int runningCount();
    static int runningCountOf(const QObject* target);
    // Jumps every running tween to its end, running the completions, also of tweens that those
    // completions start. Returns how many were finished.
    static int finishAll();
};
