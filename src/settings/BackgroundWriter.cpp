#include "settings/BackgroundWriter.h"

#include "platform/EventPump.h"

#include <QCoreApplication>

#include <malloc.h>

namespace velkari {

BackgroundWriter::BackgroundWriter() : windowSide_(std::make_unique<QObject>())
{
    pool_.setMaxThreadCount(1);
}

BackgroundWriter::~BackgroundWriter()
{
    waitForIdle();
}

void BackgroundWriter::hand(std::function<void()> work, std::function<void()> done)
{
    if (!QCoreApplication::instance()) {
        work();
        if (done)
            done();
        return;
    }
    ++pending_;
    QObject* windowSide = windowSide_.get();
    pool_.start([this, windowSide, work = std::move(work), done = std::move(done)]() mutable {
        std::move(work)();
        work = nullptr; // whatever the work held goes here, on the worker
        // The worker's heap keeps what a write freed (a workbook's tens of MB) unless given back.
        ::malloc_trim(0);
        // A writer destroyed meanwhile takes its window side along, and this call is dropped.
        QMetaObject::invokeMethod(
            windowSide,
            [this, done = std::move(done)] {
                --pending_;
                if (done)
                    done();
            },
            Qt::QueuedConnection);
    });
}

void BackgroundWriter::awaitIdle()
{
    // Each finished write posts its done part, which wakes the pass; the deadline only bounds a pass.
    while (pending_ > 0 && QCoreApplication::instance())
        EventPump::pass(1000);
}

void BackgroundWriter::waitForIdle()
{
    pool_.waitForDone();
}

} // namespace velkari
