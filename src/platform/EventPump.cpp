#include "EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace velkari {

void EventPump::pass(double timeoutMs)
{
    if (!QCoreApplication::instance())
        return;
    if (!(timeoutMs > 0)) {
        drain();
        return;
    }
    // The deadline timer wakes the blocking pass when nothing else does.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(static_cast<int>(std::ceil(std::min(timeoutMs, 2.0e9))));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void EventPump::drain()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace velkari
