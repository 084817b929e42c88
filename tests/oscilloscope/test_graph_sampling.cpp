/*
 * Checks how sampling_Graph turns a channel's value number and kind into one entry of the sample
 * ring. The device model holds the readings, the graph model holds the channel settings and the
 * ring, and a call writes the slot at Array_mem_now together with its time. The call does not move
 * on to the next slot; advanceRing does that, so repeated calls without it write to the same slot.
 * Values that are not valid in the step are stored as Oscilloscope::NoSample, while settings that
 * name no source leave the old entry in place.
 */
#include "GraphFixture.h"

#include "oscilloscope/GraphSampling.h"

#include <functional>

using namespace velkari;
using namespace velkari::test;

namespace {

class GraphSamplingTest : public GraphTest {
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        // The readings differ from each other, so a value taken from the wrong table or the wrong
        // kind shows up as a wrong number.
        device->BattVoltMaked = 12.34;
        device->set_PID_Receive_MinData(0, 11.111111);
        device->set_PID_Receive_MaxData(0, 14.5);
        device->set_PID_Receive_MakedData(12, 2500.5);
        device->set_PID_Receive_MinData(12, 650.25);
        device->set_PID_Receive_MaxData(12, 6100.75);
        device->set_PID_Receive_MakedData(0x100, 7);
        device->set_OP_MakeData(0, -0.5);
        device->set_OP_MinData(1, 0.0625);
        device->odd_met_Cnt1 = -1234;  // counted down in reverse; the table's distance entry stays 0
        device->set_OP_MaxData(3, 1.23456);
        device->set_OP_MakeData(4, 812.0005);
    }
};

} // namespace

TEST_F(GraphSamplingTest, EachValueNumberAndKindReadsItsSource)
{
    struct Case {
        std::int32_t value, kind;
        double stored;
    };
    // Numbers up to 0x100 read the PID tables, with 0 as the battery, and 1000 to 1004 read the
    // derived values at index number - 1000. Kinds 0, 1 and 2 are current, minimum and maximum.
    // Derived values are rounded to three decimals with halves going to the even digit: 0.0625
    // becomes 0.062, 1.23456 becomes 1.235 and 812.0005 becomes 812. PID values are not rounded,
    // as 11.111111 shows.
    const Case cases[] = {
        {0, 0, 12.34},       {0, 1, 11.111111},  {0, 2, 14.5},     {12, 0, 2500.5},  {12, 1, 650.25},
        {12, 2, 6100.75},    {0x100, 0, 7},      {1000, 0, -0.5},  {1001, 1, 0.062}, {1003, 2, 1.235},
        {1004, 0, 812},      {1001, 0, -1234},
    };
    for (const Case& c : cases) {
        model->set_ch_PID(2, c.value);
        model->set_ch_value_type(2, c.kind);
        // Overwrites the result of the case before, which sits in the same slot 0, so a call that
        // writes nothing cannot pass.
        model->setChannelSample(2, 0, -999);
        sampling_Graph(*model, *device, 5000);
        EXPECT_EQ(model->Array_mem_ch2(0), c.stored) << c.value << "/" << c.kind;
    }
}

// A value kind or value number that names no source leaves the ring entry as it was.
TEST_F(GraphSamplingTest, UnknownKindsAndValueNumbersWriteNothing)
{
    struct Case {
        std::int32_t value, kind;
    };
    // 0x101 lies just above the last PID number, and 999 and 1005 lie on either side of the
    // derived range 1000 to 1004. Kinds 3 and -1 lie on either side of the valid kinds.
    const Case cases[] = {{12, 3}, {12, -1}, {0x101, 0}, {999, 0}, {1005, 0}, {1100, 2}, {-1, 0}, {50000, 0}};
    for (const Case& c : cases) {
        model->set_ch_PID(3, c.value);
        model->set_ch_value_type(3, c.kind);
        model->setChannelSample(3, 0, -999);
        // Cleared for each case, since the case before left 5000 here and a missing time stamp
        // would go unnoticed.
        model->set_Array_mem_time(0, 0);
        sampling_Graph(*model, *device, 5000);
        EXPECT_EQ(model->Array_mem_ch3(0), -999) << c.value << "/" << c.kind;
        EXPECT_EQ(model->Array_mem_time(0), 5000) << "the slot's time is new all the same";
    }
}

// A current value that is no reading in the step, and extremes before one was recorded, are gaps.
TEST_F(GraphSamplingTest, AValueNotReadInTheStepIsStoredAsNoSample)
{
    constexpr double gap = Oscilloscope::NoSample;
    struct Case {
        const char* name;
        std::int32_t value, kind;
        std::function<void(ELM327_Info&)> change;
        double stored;
    };
    const auto notRead = [](std::int32_t slot) { return [slot](ELM327_Info& d) { d.set_PID_Receive_Read(slot, 0); }; };
    const auto polledAgo = [](double ago) {
        // A reading stays valid until its cycle has run out. With a cycle of 1000 ms, one polled
        // 999 ms ago still counts, and one polled 1000 ms ago is due again and becomes a gap.
        return [ago](ELM327_Info& d) {
            d.set_PID_Receive_cycle(12, 1000);
            d.set_PID_Receive_lasttime(12, d.t_nowtime - ago);
        };
    };
    // Current values depend on the read flag, the poll time or the tick in which they were
    // computed. Extremes depend on the recorded flag alone: they outlive a failed poll, and a
    // recorded 0 is a value and not a gap.
    const Case cases[] = {
        {"battery whose read failed", 0, 0, notRead(0), gap},
        {"battery due again and not asked", 0, 0, [](ELM327_Info& d) { d.BattVolt_lasttime = d.t_nowtime - 100; }, gap},
        {"PID whose poll failed", 12, 0, notRead(12), gap},
        {"PID on a slower cycle, not yet due", 12, 0, polledAgo(999), 2500.5},
        {"PID due again and not asked", 12, 0, polledAgo(1000), gap},
        {"derived value computed in another tick", 1000, 0, [](ELM327_Info& d) { d.set_OP_Computed_time(0, d.t_nowtime - 100); }, gap},
        {"distance counted in another tick", 1001, 0, [](ELM327_Info& d) { d.set_OP_Computed_time(1, d.t_nowtime - 100); }, gap},
        {"extremes kept after a failed poll", 12, 2, notRead(12), 6100.75},
        {"battery extremes before one was recorded", 0, 1, [](ELM327_Info& d) { d.set_PID_Receive_Recorded(0, 0); }, gap},
        {"PID extremes before one was recorded", 12, 2, [](ELM327_Info& d) { d.set_PID_Receive_Recorded(12, 0); }, gap},
        {"derived extremes before one was recorded", 1003, 2, [](ELM327_Info& d) { d.set_OP_Recorded(3, 0); }, gap},
        {"recorded extremes of 0 are values", 0x100, 1,
         [](ELM327_Info& d) {
             d.set_PID_Receive_MinData(0x100, 0);
             d.set_PID_Receive_MaxData(0x100, 0);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->t_nowtime = 50000;
        // Undoes what the case before changed in the device; the read flag of PID 12, for
        // instance, is cleared by one case and needed by the next. It has to come before change,
        // which then spoils a single thing.
        readEverything();
        c.change(*device);
        model->set_ch_PID(2, c.value);
        model->set_ch_value_type(2, c.kind);
        model->setChannelSample(2, 0, -999);
        sampling_Graph(*model, *device, 50000);
        // Gaps are compared through holdsSample, so the test does not depend on how the NoSample
        // mark itself compares with ==.
        EXPECT_EQ(Oscilloscope::holdsSample(model->Array_mem_ch2(0)), Oscilloscope::holdsSample(c.stored));
        if (Oscilloscope::holdsSample(c.stored)) {
            EXPECT_EQ(model->Array_mem_ch2(0), c.stored);
        }
        EXPECT_EQ(model->Array_mem_time(0), 50000) << "the slot is stamped all the same";
    }
}

TEST_F(GraphSamplingTest, FirstStepFillsSlotZeroAndSwitchedOffChannelsKeepTheirEntry)
{
    model->set_ch_Enable(3, 0);
    model->setChannelSample(3, 0, 42);
    sampling_Graph(*model, *device, 123456);
    EXPECT_EQ(model->Array_mem_now, 0) << "the drawing advances the ring, not the sampling";
    EXPECT_EQ(model->Array_mem_time(0), 123456);
    EXPECT_EQ(model->Array_mem_ch1(0), 12.34);
    EXPECT_EQ(model->Array_mem_ch3(0), 42);
    // Slots without a sample keep the time 0, which is how a ring that is not yet full can be told
    // from one that is.
    for (std::int32_t slot : {1, 2, 1500, 3000})
        EXPECT_EQ(model->Array_mem_time(slot), 0) << slot;
}

TEST_F(GraphSamplingTest, RingHoldsTheLast3001StepsAndThenOverwritesSlotZero)
{
    // Steps 0 to 3000 fill slots 0 to 3000 with the times 1000 to 4000. The last advanceRing wraps
    // to 0, where the oldest sample lies, and the next sample replaces it.
    for (std::int32_t step = 0; step < 3001; ++step) {
        sampling_Graph(*model, *device, 1000.0 + step);
        advanceRing(*model);
    }
    EXPECT_EQ(model->Array_mem_now, 0);
    EXPECT_EQ(model->Array_mem_time(3000), 4000);
    EXPECT_EQ(model->Array_mem_time(0), 1000);
    sampling_Graph(*model, *device, 9999);
    EXPECT_EQ(model->Array_mem_time(0), 9999);
    model->Array_mem_now = 7777;
    advanceRing(*model);
    EXPECT_EQ(model->Array_mem_now, 0) << "a slot outside the ring starts it afresh";
}
