#include "EventPump.h"

#include "DeadlineAlarm.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace velkari {

namespace {
// Set and read on the window thread only.
bool waitsEndedFlag = false;
} // namespace

void EventPump::pass(double timeoutMs)
{
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app)
        return;
    if (!(timeoutMs > 0)) {
        drain();
        return;
    }
    const int wakeAfterMs = static_cast<int>(std::ceil(std::min(timeoutMs, 2.0e9)));
    if (QThread::currentThread() == app->thread()) {
        // The window thread waits for every exchange: its alarm stays armed from pass to pass.
        DeadlineAlarm::forWindowThread().wakeWithin(wakeAfterMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return;
    }
    // The deadline timer wakes the blocking pass when nothing else does.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(wakeAfterMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void EventPump::drain()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void EventPump::endWaits()
{
    waitsEndedFlag = true;
    // The request usually comes from an event the pass is handling; from anywhere else it wakes the pass.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

bool EventPump::waitsEnded()
{
    return waitsEndedFlag;
}

void EventPump::resumeWaits()
{
    waitsEndedFlag = false;
}

} // namespace velkari
