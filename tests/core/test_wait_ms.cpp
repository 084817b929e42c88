/*
 * Checks when Wait_ms processes events and when it returns. A call queued on a marker object runs
 * only if the event loop is served, so its flag tells whether the wait did so. The remaining tests
 * use a real timer and click, and a clock that cannot be reached.
 */
#include "platform/CompanionLibrary.h"
#include "core/Wait_ms.h"
#include "ProgramFolderTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

using namespace velkari;
using velkari::test::ProgramFolderTest;

class WaitMsTest : public ProgramFolderTest {};

TEST_F(WaitMsTest, ZeroAndNegativeWaitsReturnWithoutProcessingEvents)
{
    for (int ms : {0, -1, -250}) {
        QObject marker;
        bool ran = false;
        QMetaObject::invokeMethod(&marker, [&] { ran = true; }, Qt::QueuedConnection);
        Wait_ms(ms);
        EXPECT_FALSE(ran) << ms;
        QCoreApplication::processEvents(); // let the pending timer go before the next case
        EXPECT_TRUE(ran) << ms;
    }
}

TEST_F(WaitMsTest, ClockAlreadyPastTheWaitReturnsWithoutProcessingEvents)
{
    double now = 1000.0;
    // The first read gives 1000 and the next 1300, already 300 on against a wait of 250. The
    // function holds a reference to the local now, so it has to be taken out again before the test
    // ends.
    CompanionLibrary::setClockOverride([&] {
        const double reading = now;
        now += 300.0; // every read finds the wait already over
        return reading;
    });
    QObject marker;
    bool ran = false;
    QMetaObject::invokeMethod(&marker, [&] { ran = true; }, Qt::QueuedConnection);
    Wait_ms(250);
    EXPECT_FALSE(ran);
    CompanionLibrary::setClockOverride({});
    QCoreApplication::processEvents();
}

TEST_F(WaitMsTest, AClickDuringTheWaitRunsItsHandlerBeforeTheWaitReturns)
{
    QPushButton button;
    bool clicked = false;
    QObject::connect(&button, &QPushButton::clicked, [&] { clicked = true; });
    QTimer::singleShot(50, &button, [&] { button.click(); });
    QElapsedTimer wall;
    wall.start();
    Wait_ms(250);
    EXPECT_TRUE(clicked);
    // One millisecond of slack below the requested 250; the upper bound is wide to allow for a
    // busy machine.
    EXPECT_GE(wall.elapsed(), 249);
    EXPECT_LT(wall.elapsed(), 1000);
}

TEST_F(WaitMsTest, AMissingClockReachesTheCallerAsAFailure)
{
    removeCompanionLibrary();
    EXPECT_THROW(Wait_ms(10), CompanionLibrary::Unavailable);
}
