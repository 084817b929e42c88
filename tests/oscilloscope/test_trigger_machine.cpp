/*
 * Drives the trigger state machine of one channel through Armed, Capturing, Complete and HoldOff
 * by calling judgment_trigger with made-up readings and times. Most tests are tables: each row
 * adjusts a fresh copy of the fixture's model, forces a starting state, then makes its calls in
 * order on that copy, so state, trigger time and counters carry from one call to the next within a
 * row but not into the next row. The last two tests call the machine directly, to look at what a
 * firing records and how single captures are counted.
 */
#include "GraphFixture.h"

#include "oscilloscope/TriggerMachine.h"

#include <functional>
#include <vector>

using namespace velkari;
using namespace velkari::test;

namespace {

constexpr std::int32_t Armed = Oscilloscope::TriggerArmed;
constexpr std::int32_t Capturing = Oscilloscope::TriggerCapturing;
constexpr std::int32_t Complete = Oscilloscope::TriggerComplete;
constexpr std::int32_t HoldOff = Oscilloscope::TriggerHoldOff;

// One call of the machine for channel 1 and the state it leaves.
struct Step {
    // now is the reading of this step, old the one of the step before, time the clock in
    // milliseconds. The caller supplies old by hand, so a row may pair readings that did not
    // really follow each other.
    double now, old, time;
    std::int32_t state;
};

// One row of a table. The setup changes only what differs from the fixture, and the expected state
// of each step is also the state the next step starts from.
struct SequenceCase {
    const char* name;
    std::function<void(Oscilloscope&)> setup;
    std::int32_t startState;
    std::vector<Step> steps;
};

// Channel 1 shows the battery voltage: level 11 V, hysteresis 0.2 V, delay 200 ms, 1 s per division.
class TriggerMachineTest : public GraphTest {
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        model->set_ch_Trigger(1, 1);
        drawGrid();
        // The machine fires only when there is a previous step; an Array_mem_old of -1 means there
        // is none, so the fixture needs a valid slot here for the other rows to fire.
        model->Array_mem_old = 0;
        model->Array_mem_now = 1;
    }

    void run(const SequenceCase& c)
    {
        auto m = std::make_unique<Oscilloscope>(*model);
        c.setup(*m);
        // Set after the setup, so the row's starting state holds whatever the setup did.
        m->set_trig_State(1, c.startState);
        LocalTimeValue stamp{};
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            const Step& s = c.steps[k];
            judgment_trigger(1, *m, s.now, s.old, s.time, stamp);
            // A failed assertion leaves only this function: the rest of the row is dropped, since
            // its later states would build on a wrong one, but the following rows still run.
            ASSERT_EQ(m->trig_State(1), s.state) << c.name << ", call " << k + 1;
        }
    }
};

void nothing(Oscilloscope&) {}

} // namespace

TEST_F(TriggerMachineTest, EdgesFireOnTheirConditions)
{
    // Rising looks only at the present reading, and the level itself counts: 10.99 stays armed, 11
    // fires, and 12 after 12 fires too. The type for both edges needs a real crossing: the old
    // reading must lie strictly off the level and the new one at it or beyond it, so 11.1 to 11
    // fires, while 11 to 12 does not.
    const std::vector<SequenceCase> cases = {
        {"rising fires at the level", nothing, Armed, {{10, 9, 100, Armed}, {10.99, 10, 200, Armed}, {11, 10.99, 300, Capturing}}},
        {"rising fires at once when already above", nothing, Armed, {{12, 12, 100, Capturing}}},
        {"falling fires at or below the level", [](Oscilloscope& m) { m.set_ch_TriggerType(1, 1); }, Armed,
         {{12, 12, 100, Armed}, {11.01, 12, 200, Armed}, {11, 11.01, 300, Capturing}}},
        {"falling fires at once when already below", [](Oscilloscope& m) { m.set_ch_TriggerType(1, 1); }, Armed,
         {{3, 3, 100, Capturing}}},
        {"both: a rising crossing", [](Oscilloscope& m) { m.set_ch_TriggerType(1, 2); }, Armed,
         {{12, 12, 100, Armed}, {10.9, 12, 200, Capturing}}},
        {"both: a falling crossing to the level", [](Oscilloscope& m) { m.set_ch_TriggerType(1, 2); }, Armed,
         {{11, 11.1, 100, Capturing}}},
        {"both: from the level never fires", [](Oscilloscope& m) { m.set_ch_TriggerType(1, 2); }, Armed,
         {{12, 11, 100, Armed}, {5, 11, 200, Armed}, {11, 11, 300, Armed}, {11, 10, 400, Capturing}}},
        {"both: staying on one side never fires", [](Oscilloscope& m) { m.set_ch_TriggerType(1, 2); }, Armed,
         {{12, 13, 100, Armed}, {9, 10, 200, Armed}}},
        {"an unknown edge does nothing", [](Oscilloscope& m) { m.set_ch_TriggerType(1, 3); }, Armed,
         {{12, 10, 100, Armed}}},
        {"an unknown mode never fires", [](Oscilloscope& m) { m.set_ch_Triggermode(1, 2); }, Armed,
         {{12, 10, 100, Armed}}},
        {"nothing fires before a previous step", [](Oscilloscope& m) { m.Array_mem_old = -1; }, Armed,
         {{12, 10, 100, Armed}}},
        {"a switched-off channel never fires", [](Oscilloscope& m) { m.set_ch_Enable(1, 0); }, Armed,
         {{12, 10, 100, Armed}}},
        {"a channel with its trigger off never fires", [](Oscilloscope& m) { m.set_ch_Trigger(1, 0); }, Armed,
         {{12, 10, 100, Armed}}},
        {"a value number without a source never fires", [](Oscilloscope& m) { m.set_ch_PID(1, 5000); }, Armed,
         {{12, 10, 100, Armed}}},
    };
    for (const SequenceCase& c : cases)
        run(c);
}

TEST_F(TriggerMachineTest, CaptureCompletesOnceThePlotRightOfTheTriggerIsFull)
{
    // The distance to fill is 517 pixels less trig_x_V_Position. At 516 one pixel is left, 33.33
    // ms, so a trigger at 10000 is still capturing at 10033 and complete at 10100. At 6 it is 511
    // pixels, 17033.33 ms, which falls between 27033 and 27034.
    const std::vector<SequenceCase> cases = {
        // 271 pixels at 30 pixels per 1000 ms: 9033.33 ms after the trigger.
        {"default position", nothing, Armed,
         {{12, 10, 10000, Capturing}, {12, 12, 19000, Capturing}, {12, 12, 19033, Capturing},
          {12, 12, 19033.34, Complete}, {12, 12, 19100, Complete}}},
        {"position 17 completes one division later",
         [](Oscilloscope& m) { m.trig_x_V_Position = 516; }, Armed,
         {{12, 10, 10000, Capturing}, {12, 12, 10033, Capturing}, {12, 12, 10100, Complete}}},
        {"position 0 needs 511 pixels", [](Oscilloscope& m) { m.trig_x_V_Position = 6; }, Armed,
         {{12, 10, 10000, Capturing}, {12, 12, 27033, Capturing}, {12, 12, 27034, Complete}}},
        {"a damaged time base below 1 ms counts as 1 ms", [](Oscilloscope& m) { m.sch_time_div = 0; }, Armed,
         {{12, 10, 10000, Capturing}, {12, 12, 10009, Capturing}, {12, 12, 10010, Complete}}},
        {"a channel switched off while capturing stays frozen", nothing, Capturing,
         {{12, 12, 50000, Complete}}},
    };
    for (const SequenceCase& c : cases)
        run(c);
    // With the channel on, the last row completes at 50000. Switched off, the same capture stays
    // as it is even at 1e9 ms, so being off has to be judged before the elapsed time.
    auto frozen = std::make_unique<Oscilloscope>(*model);
    frozen->set_trig_State(1, Capturing);
    frozen->set_ch_Enable(1, 0);
    LocalTimeValue stamp{};
    judgment_trigger(1, *frozen, 12, 12, 1e9, stamp);
    EXPECT_EQ(frozen->trig_State(1), Capturing);
}

TEST_F(TriggerMachineTest, HoldOffRearmsAfterTheDelayOncePastTheLevelByTheHysteresis)
{
    // A quarter is exact in binary, so 11 - 0.25 is exactly 10.75 and the rows can test the
    // boundary itself. With 0.2 the bounds 10.8 and 11.2 would be rounded, and a reading at the
    // edge could fall on either side.
    const auto quarter = [](Oscilloscope& m) { m.set_PID_Threshold_Value(0, 0.25); };
    const auto both = [](Oscilloscope& m) { m.set_ch_TriggerType(1, 2); };
    // With no hysteresis a reading at the level must not re-arm: a rising trigger fires at 11, so
    // a signal resting there would fire again and again.
    const auto noHysteresis = [](Oscilloscope& m) { m.set_PID_Threshold_Value(0, 0); };
    // These rows start in HoldOff without having fired, so the trigger time must be planted. Both
    // values are captured by copy because the returned setup runs long after this call has ended.
    const auto trigAt = [](double t, std::function<void(Oscilloscope&)> more) {
        return [t, more](Oscilloscope& m) {
            m.set_trig_Time(1, t);
            more(m);
        };
    };
    // Re-arming needs both conditions in the same call. With the trigger at 1000 and a delay of
    // 200, a reading of 10 at 1100 is low enough but too early, 10.76 at 1300 is late enough but
    // 0.01 too high, and 10.75 at 1500 meets both.
    const std::vector<SequenceCase> cases = {
        {"rising: below by the hysteresis after the delay", trigAt(1000, quarter), HoldOff,
         {{10, 0, 1100, HoldOff}, {10.76, 0, 1300, HoldOff}, {11, 0, 1400, HoldOff}, {10.75, 0, 1500, Armed}}},
        {"rising: the delay counts from the trigger", trigAt(1000, nothing), HoldOff,
         {{5, 0, 1199, HoldOff}, {5, 0, 1200, Armed}}},
        {"rising: never back below the level", trigAt(1000, nothing), HoldOff,
         {{12, 0, 1e7, HoldOff}, {10.81, 0, 2e7, HoldOff}}},
        {"falling: above by the hysteresis", trigAt(1000, [](Oscilloscope& m) {
             m.set_ch_TriggerType(1, 1);
             m.set_PID_Threshold_Value(0, 0.25);
         }), HoldOff, {{11.1, 0, 1300, HoldOff}, {11.24, 0, 1350, HoldOff}, {11.25, 0, 1400, Armed}}},
        {"both: either side", trigAt(1000, both), HoldOff, {{11.25, 0, 1300, Armed}}},
        {"both: below works too", trigAt(1000, both), HoldOff, {{10.75, 0, 1300, Armed}}},
        {"zero hysteresis: strictly the other side", trigAt(1000, noHysteresis), HoldOff,
         {{11, 0, 1300, HoldOff}, {10.999, 0, 1400, Armed}}},
        {"an hour's delay", trigAt(1000, [](Oscilloscope& m) { m.set_ch_Delay_time(1, 3600000); }), HoldOff,
         {{0, 0, 3600999, HoldOff}, {0, 0, 3601000, Armed}}},
        {"complete waits for the drawing", trigAt(1000, nothing), Complete, {{0, 0, 1e7, Complete}}},
    };
    for (const SequenceCase& c : cases)
        run(c);
}

// A value that was not read in its step is a gap in the ring: nothing about the level is known there.
TEST_F(TriggerMachineTest, AStepWithoutASampleNeitherFiresNorRearmsWhileACaptureRunsOn)
{
    // The marker can stand in either place of a step, as the present reading or as the previous
    // one, and the rows try both.
    constexpr double gap = Oscilloscope::NoSample;
    const auto single = [](Oscilloscope& m) {
        m.set_ch_Triggermode(1, 1);
        m.set_ch_Single_Count(1, 1);
    };
    // A gap as the old reading stops only the type for both edges, which needs two known sides;
    // rising and falling fire on the next real reading. Completion depends on time alone, so it
    // comes at 19033.34 with gaps in both places.
    const std::vector<SequenceCase> cases = {
        {"rising: a gap never fires, the next reading does", nothing, Armed, {{gap, 12, 100, Armed}, {12, gap, 200, Capturing}}},
        {"falling: a gap never fires", [](Oscilloscope& m) { m.set_ch_TriggerType(1, 1); }, Armed,
         {{gap, 10, 100, Armed}, {gap, gap, 200, Armed}, {10, gap, 300, Capturing}}},
        {"both: no crossing from or to a gap", [](Oscilloscope& m) { m.set_ch_TriggerType(1, 2); }, Armed,
         {{gap, 10, 100, Armed}, {12, gap, 200, Armed}, {12, 12, 300, Armed}, {10, 12, 400, Capturing}}},
        {"single: a gap spends no capture", single, Armed, {{gap, 12, 100, Armed}, {12, gap, 200, Capturing}}},
        {"hold-off: a gap never re-arms", [](Oscilloscope& m) { m.set_trig_Time(1, 1000); }, HoldOff,
         {{gap, 10, 5000, HoldOff}, {12, gap, 5100, HoldOff}, {10, 12, 5200, Armed}}},
        {"a capture completes on time through a gap", [](Oscilloscope& m) { m.set_trig_Time(1, 10000); }, Capturing,
         {{gap, 12, 19033, Capturing}, {gap, gap, 19033.34, Complete}}},
    };
    for (const SequenceCase& c : cases)
        run(c);
}

TEST_F(TriggerMachineTest, FiringRecordsTimeSlotChannelAndStamp)
{
    model->Array_mem_now = 1234;
    model->set_ch_Trigger(3, 1);
    // Channel 3 gets a value number that has a source; without one it could not fire.
    model->set_ch_PID(3, 0);
    LocalTimeValue stamp{};
    // Both firings write the same slot and channel fields, so the later call decides trig_ch_now.
    // The result 3 rests on judging the channels in ascending order.
    judgment_trigger(1, *model, 12, 10, 5000, stamp);
    judgment_trigger(3, *model, 12, 10, 5000, stamp);
    EXPECT_EQ(model->trig_Time(1), 5000);
    EXPECT_EQ(model->trig_Time(3), 5000);
    EXPECT_EQ(model->trig_mem_array, 1234);
    EXPECT_EQ(model->trig_ch_now, 3) << "the higher channel of one step wins";
    // The stamp began zeroed, so these values can only have been filled in by a firing.
    EXPECT_EQ(stamp.year, 2024);
    EXPECT_EQ(stamp.milliseconds, 7);
    EXPECT_EQ(model->trig_Single_Counter(1), 0) << "Auto firings are not counted";
}

TEST_F(TriggerMachineTest, SingleModeFiresItsAllowedNumberOfTimesPerConnection)
{
    for (std::int32_t allowed : {1, 3}) {
        auto m = std::make_unique<Oscilloscope>(*model);
        m->set_ch_Triggermode(1, 1);
        m->set_ch_Single_Count(1, allowed);
        LocalTimeValue stamp{};
        std::int32_t captures = 0;
        for (std::int32_t round = 0; round < 5; ++round) {
            // Forcing the state back to Armed skips capture and hold-off, so the counter is all
            // that can stop a round. With 1 allowed, round 0 fires and rounds 1 to 4 stay armed.
            m->set_trig_State(1, Armed);
            judgment_trigger(1, *m, 12, 10, 1000.0 * round, stamp);
            captures += m->trig_State(1) == Capturing ? 1 : 0;
        }
        EXPECT_EQ(captures, allowed);
        EXPECT_EQ(m->trig_Single_Counter(1), allowed);
        EXPECT_EQ(m->trig_State(1), Armed) << "the spent channel stays armed";
        // The limit is compared at each firing, not remembered from the first, so raising it from
        // 1 to 2 frees a channel that was spent.
        m->set_ch_Single_Count(1, allowed + 1);
        judgment_trigger(1, *m, 12, 10, 9000, stamp);
        EXPECT_EQ(m->trig_State(1), Capturing) << "a raised count allows one more";
        m->Memory_ALL_Clear();
        EXPECT_EQ(m->trig_Single_Counter(1), 0);
    }
}
