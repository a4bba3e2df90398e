/*
 * Starts property animations and keeps guarded pointers to them in one static list, so that they
 * can be stopped, counted or finished together. to() starts and records each tween; fadeIn()
 * builds on it with a temporary opacity effect and tags the animation with the widget, since the
 * animated object is then the effect. Ended entries stay in the list until the next prune().
 */
#include "ui/Tweens.h"

#include <QGraphicsOpacityEffect>
#include <QList>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace {
QList<QPointer<QPropertyAnimation>>& running()
{
    static QList<QPointer<QPropertyAnimation>> list;
    return list;
}

void prune()
{
    // Qt deletes a stopped animation later, from the event loop, so a pointer can still be set
    // after the end; the state test drops those too.
    running().removeIf(
        [](const QPointer<QPropertyAnimation>& a) { return a.isNull() || a->state() != QAbstractAnimation::Running; });
}

const char* const TWEEN_TARGET = "tweenTarget";
} // namespace

QPropertyAnimation* Tweens::to(QObject* target, const QByteArray& property, const QVariant& from, const QVariant& to, int ms,
                               Done done, QEasingCurve easing)
{
    auto* animation = new QPropertyAnimation(target, property, target);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // Qt refuses a negative duration and would keep its default length.
    animation->setDuration(std::max(0, ms));
    animation->setEasingCurve(easing);
    QObject::connect(animation, &QAbstractAnimation::finished, animation, [animation, done = std::move(done)] {
        // finished comes both at the end and on stop(); only the end counts.
        if (animation->currentTime() >= animation->totalDuration() && done)
            done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    prune();
    running().append(animation);
    return animation;
}

QPropertyAnimation* Tweens::fadeIn(QWidget* widget, int ms, Done done)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    // An earlier fade on this effect would go on writing the opacity against the new one.
    stopAll(effect);
    effect->setOpacity(0);
    widget->setVisible(true);
    QPointer<QWidget> guard(widget);
    QPointer<QGraphicsOpacityEffect> effectGuard(effect);
    auto* animation = to(effect, "opacity", 0.0, 1.0, ms, [guard, effectGuard, done = std::move(done)] {
        // The widget deletes the effect it gives up. If another effect has taken its place
        // meanwhile, that one is left alone.
        if (guard && effectGuard && guard->graphicsEffect() == effectGuard)
            guard->setGraphicsEffect(nullptr);
        if (done)
            done();
    });
    animation->setProperty(TWEEN_TARGET, QVariant::fromValue<QObject*>(widget));
    return animation;
}

void Tweens::stopAll(QObject* target)
{
    if (!target)
        return;
    prune();
    // stop() emits signals whose listeners may start or stop tweens, so the walk uses a copy.
    const auto list = running();
    for (const auto& a : list) {
        if (!a)
            continue;
        const auto alias = a->property(TWEEN_TARGET).value<QObject*>();
        if (a->targetObject() == target || alias == target)
            a->stop(); // deletes itself
    }
    // A fade borrows the widget's effect: stopping the widget's tweens stops the effect's too.
    if (auto* widget = qobject_cast<QWidget*>(target); widget && widget->graphicsEffect())
        for (const auto& a : list)
            if (a && a->targetObject() == widget->graphicsEffect())
                a->stop();
    prune();
}

int Tweens::runningCount()
{
    prune();
    return int(running().size());
}

int Tweens::runningCountOf(const QObject* target)
{
    prune();
    int n = 0;
    for (const auto& a : running())
        if (a->targetObject() == target || a->property(TWEEN_TARGET).value<QObject*>() == target)
            ++n;
    return n;
}

int Tweens::finishAll()
{
    int finished = 0;
    // Each round takes the tweens that the last round's completions started: if the end of one
    // starts a second, two rounds finish both and the result is 2. The limit ends a chain that
    // keeps renewing itself.
    for (int round = 0; round < 100; ++round) {
        prune();
        const auto list = running();
        if (list.isEmpty())
            break;
        for (const auto& a : list) {
            if (a && a->state() == QAbstractAnimation::Running) {
                // Reaching the total duration makes Qt stop the animation and emit finished, and
                // the time then passes the end test in to().
                a->setCurrentTime(a->totalDuration());
                ++finished;
            }
        }
    }
    return finished;
}
