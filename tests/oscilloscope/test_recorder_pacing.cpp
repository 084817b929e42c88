/*
 * Feeds paceRecorder() hand-written clock values and checks the step it answers and the reference
 * time it leaves in t_Recorder_timer. That field carries the state from one call to the next, so
 * the ticks of a table must run in order on one Oscilloscope. recorder() builds that object,
 * walk() plays the table, and reference() reads the signed field back as an unsigned count.
 */
#include "oscilloscope/model/Oscilloscope.h"
#include "oscilloscope/model/RecorderPacing.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

using namespace velkari;

namespace velkari {
void PrintTo(RecorderStep step, std::ostream* out)
{
    *out << (step == RecorderStep::Idle ? "Idle" : step == RecorderStep::Started ? "Started" : "Due");
}
} // namespace velkari

namespace {

struct Tick {
    double clock;
    RecorderStep step;
    double referenceAfter; // as the unsigned millisecond count the field holds
};

double reference(const Oscilloscope& g)
{
    // The inner cast turns a negative field back into the count it holds: -100 reads as
    // 4294967196. Without it, clocks above 2147483647 ms would come back negative.
    return static_cast<double>(static_cast<std::uint32_t>(g.t_Recorder_timer));
}

void walk(Oscilloscope& g, const std::vector<Tick>& ticks)
{
    for (const Tick& t : ticks) {
        EXPECT_EQ(paceRecorder(g, t.clock), t.step) << "at " << t.clock;
        EXPECT_EQ(reference(g), t.referenceAfter) << "at " << t.clock;
    }
}

std::unique_ptr<Oscilloscope> recorder(std::int32_t mode, std::int32_t period, std::int32_t referenceMs = 0)
{
    auto g = std::make_unique<Oscilloscope>();
    g->Param_ALL_Clear();
    g->t_Recorder = mode;
    g->t_Recorder_timer_MAX = period;
    g->t_Recorder_timer = referenceMs;
    return g;
}

} // namespace

TEST(RecorderPacing, VideoFramesKeepTheirPeriodOverTheTicks)
{
    auto g = recorder(1, 200);
    const double T = 1000;
    walk(*g, {
                 {T, RecorderStep::Started, T}, // the first due step only takes the time
                 {T + 100, RecorderStep::Idle, T},
                 {T + 210, RecorderStep::Due, T + 200}, // the overshoot is not carried on
                 {T + 305, RecorderStep::Idle, T + 200},
                 {T + 400, RecorderStep::Due, T + 400},
                 {T + 500, RecorderStep::Idle, T + 400},
                 {T + 600, RecorderStep::Due, T + 600},
                 {T + 700, RecorderStep::Idle, T + 600},
                 {T + 800, RecorderStep::Due, T + 800},
             });
}

TEST(RecorderPacing, AStallRestartsFromTheStepsClockAndHalvesRoundToEven)
{
    // From 1000, the step at 1450 is 450 ms on, more than two periods, so the reference jumps to
    // the clock instead of advancing to 1200.
    auto g = recorder(1, 200, 1000);
    walk(*g, {
                 {1450, RecorderStep::Due, 1450}, // more than a period late: one frame, then afresh
                 {1600, RecorderStep::Idle, 1450},
                 {1650, RecorderStep::Due, 1650},
                 {2050.5, RecorderStep::Due, 2050}, // 400.5 late: restarts at 2050.5, held as 2050
             });
    // 17001.5 rounds to the even 17002, so the next frame falls due at 17002 + 16000 = 33002, and
    // 33001 is still 1 ms short.
    auto started = recorder(2, 16000);
    walk(*started, {{15999, RecorderStep::Idle, 0}, {17001.5, RecorderStep::Started, 17002},
                    {33001, RecorderStep::Idle, 17002}, {33002, RecorderStep::Due, 33002}});
}

TEST(RecorderPacing, NothingHappensWithTheRecorderOffOrWithoutAPeriod)
{
    for (std::int32_t mode : {0, 3, -1}) {
        auto g = recorder(mode, 200, 500);
        EXPECT_EQ(paceRecorder(*g, 100000), RecorderStep::Idle) << "mode " << mode;
        EXPECT_EQ(g->t_Recorder_timer, 500);
    }
    auto noPeriod = recorder(2, 0, 500);
    EXPECT_EQ(paceRecorder(*noPeriod, 100000), RecorderStep::Idle);
    EXPECT_EQ(paceRecorder(*noPeriod, 100100), RecorderStep::Idle);
}

TEST(RecorderPacing, ClockValuesBeyondTheFieldsRangeKeepThePeriod)
{
    const double late = 3000000000.0; // 34 days after boot: beyond a signed 32-bit millisecond field
    auto g = recorder(1, 200);
    walk(*g, {{late, RecorderStep::Started, late}, {late + 100, RecorderStep::Idle, late},
              {late + 200, RecorderStep::Due, late + 200}});

    const double cycle = 4294967296.0;
    // The field wraps at 2^32. From cycle - 100, the clock cycle + 50 is 150 ms on and idle; cycle
    // + 150 is 250 ms on, and the reference advances by 200 to cycle + 100, held as 100.
    auto wrapping = recorder(1, 200, static_cast<std::int32_t>(static_cast<std::uint32_t>(cycle - 100)));
    walk(*wrapping, {{cycle + 50, RecorderStep::Idle, cycle - 100}, {cycle + 150, RecorderStep::Due, 100},
                     {cycle + 300, RecorderStep::Due, 300}});
}
