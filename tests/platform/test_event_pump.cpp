#include "platform/DeadlineAlarm.h"
#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace velkari;
using namespace std::chrono_literals;

namespace {
// Ends the next blocking pass at once, as arriving data would.
void postSomething()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

// Lets an armed alarm go, so the next case starts with none: a short pass re-arms it to its own end.
void disarm()
{
    while (DeadlineAlarm::forWindowThread().armed())
        EventPump::pass(1);
}
} // namespace

TEST(DeadlineAlarmTest, AnArmedWakeIsKeptOnlyWhenItComesNoLaterThanTheDeadlineAndShortlyBefore)
{
    DeadlineAlarm& alarm = DeadlineAlarm::forWindowThread();
    struct Case {
        const char* name;
        int first, second;
        bool kept;
    };
    const Case cases[] = {
        {"a later deadline a little after the armed one", 400, 440, true},
        {"the same deadline", 400, 400, true},
        {"an earlier deadline", 400, 200, false},
        {"a deadline far beyond the armed one", 400, 1200, false},
    };
    for (const Case& c : cases) {
        alarm.wakeWithin(c.first);
        const DeadlineAlarm::Clock::time_point armed = alarm.armedFor();
        const DeadlineAlarm::Clock::time_point deadline = DeadlineAlarm::Clock::now() + std::chrono::milliseconds(c.second);
        alarm.wakeWithin(c.second);
        EXPECT_EQ(alarm.armedFor() == armed, c.kept) << c.name;
        EXPECT_TRUE(alarm.armed()) << c.name;
        // Whatever it keeps, the wake never comes after the deadline asked for (allowing for the read).
        EXPECT_LE(alarm.armedFor(), deadline + 5ms) << c.name;
    }
    disarm();
}

TEST(EventPumpTest, APassReturnsByItsOwnDeadlineWhateverAnEarlierPassArmed)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        int passMs;
        int withinMs;
    };
    const Case cases[] = {
        {"after a long pass that data ended early",
         [] {
             postSomething();
             EventPump::pass(3000);
         },
         60, 1500},
        {"after a pass of nearly the same length", [] { EventPump::pass(60); }, 70, 1500},
        {"with nothing armed", [] {}, 60, 1500},
    };
    for (const Case& c : cases) {
        disarm();
        c.before();
        QElapsedTimer wall;
        wall.start();
        EventPump::pass(c.passMs);
        EXPECT_LT(wall.elapsed(), c.withinMs) << c.name;
    }
    disarm();
}

TEST(EventPumpTest, ANestedPassAndTheOuterOneEachReturnByTheirDeadlines)
{
    disarm();
    qint64 nestedTook = -1;
    // A handler that runs inside the outer pass and waits itself, as an exchange inside a click does.
    QTimer::singleShot(10, QCoreApplication::instance(), [&] {
        postSomething();
        EventPump::pass(3000); // arms a late wake and is ended by the posted event
        QElapsedTimer nested;
        nested.start();
        EventPump::pass(80);
        nestedTook = nested.elapsed();
    });
    QElapsedTimer outer;
    outer.start();
    // The outer loop waits as the waits do: pass again until its own time is up.
    while (outer.elapsed() < 200)
        EventPump::pass(200 - static_cast<double>(outer.elapsed()));
    EXPECT_GE(nestedTook, 75);
    EXPECT_LT(nestedTook, 1500);
    EXPECT_LT(outer.elapsed(), 1500);
    disarm();
}
