/*
 * Keeps one reusable precise timer whose only job is to make a blocking event-loop pass return by
 * its deadline.
 */
#include "DeadlineAlarm.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>

namespace velkari {

DeadlineAlarm& DeadlineAlarm::forWindowThread()
{
    static QPointer<DeadlineAlarm> alarm;
    if (!alarm)
        alarm = new DeadlineAlarm(QCoreApplication::instance());
    return *alarm;
}

void DeadlineAlarm::wakeWithin(int ms)
{
    const auto wait = std::chrono::milliseconds(ms);
    const Clock::time_point deadline = Clock::now() + wait;
    // With `ms` 100, a timer due 75 to 100 ms from now is kept; one due sooner or later is
    // restarted.
    if (timer_.isActive() && armedFor_ <= deadline && armedFor_ >= deadline - wait / 4)
        return;
    timer_.start(ms, Qt::PreciseTimer, this);
    // Read after arming: the timer counts from a moment no later than this one.
    armedFor_ = Clock::now() + wait;
}

void DeadlineAlarm::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        timer_.stop();
    else
        QObject::timerEvent(event);
}

} // namespace velkari
