/*
 * Waits by running Qt's event loop in short slices.
 */
#include "support/EventLoopWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

bool spinUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // One last check, since the condition may have come true since the loop tested it.
        if (deadline.hasExpired())
            return condition();
        QTest::qWait(1);
    }
    return true;
}

void spinFor(int ms)
{
    QTest::qWait(ms);
}
