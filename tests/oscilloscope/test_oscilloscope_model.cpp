/*
 * Checks the model's settings, its sample memory and trigger state, and the limits of its tables.
 * Helpers fill a model with values that differ from the defaults; a test then runs either the
 * memory clear or the factory reset and compares what changed with what had to stay. The memory
 * clear leaves settings alone, while the factory reset restores them and empties the memory as
 * well. Some entries must outlive even the factory reset, and a separate test lists them. The last
 * two tests work on a model that has not been reset.
 */
#include "oscilloscope/model/Oscilloscope.h"
#include "ProgramFolderTest.h"

#include <functional>
#include <memory>
#include <vector>

using namespace velkari;
using velkari::test::ProgramFolderTest;

namespace {

std::unique_ptr<Oscilloscope> freshModel()
{
    auto model = std::make_unique<Oscilloscope>();
    model->Param_ALL_Clear();
    return model;
}

// Per-channel settings by channel 0 to 6 after the factory reset.
struct ChannelRow {
    const char* name;
    // Pointers to the accessors let one loop handle every per-channel setting. Their types must
    // match the model's exactly, including the setter's value passed by const reference.
    std::int32_t (Oscilloscope::*get)(std::int32_t) const;
    void (Oscilloscope::*set)(std::int32_t, const std::int32_t&);
    std::vector<std::int32_t> factory;
};

// Builds a row from one name: the text for failure messages, the getter, and the setter by putting
// set_ in front. The remaining arguments are the defaults for channels 0 to 6, so each use needs
// seven of them; a shorter list would be read past its end.
#define CHANNEL(name, ...) ChannelRow{#name, &Oscilloscope::name, &Oscilloscope::set_##name, {__VA_ARGS__}}

const std::vector<ChannelRow>& channelRows()
{
    static const std::vector<ChannelRow> rows = {
        CHANNEL(ch_Enable, 1, 1, 1, 1, 1, 1, 1),
        CHANNEL(ch_PID, 0, 0, 13, 11, 14, 1000, 20),
        CHANNEL(ch_LineColor, 0, 0x00FFFF, 0x80FF80, 0xFF00FF, 0xFFFF00, 0xE0E0E0, 0x0080FF),
        CHANNEL(ch_GND_div, 1, 1, 1, 1, 1, 1, 1),
        CHANNEL(ch_Trigger, 0, 0, 0, 0, 0, 0, 0),
        CHANNEL(ch_Triggermode, 0, 0, 0, 0, 0, 0, 0),
        CHANNEL(ch_Single_Count, 1, 1, 1, 1, 1, 1, 1),
        CHANNEL(ch_Delay_time, 200, 200, 200, 200, 200, 200, 200),
        CHANNEL(ch_TriggerType, 0, 0, 0, 0, 0, 0, 0),
        CHANNEL(ch_Snapshot, 0, 0, 0, 0, 0, 0, 0),
        CHANNEL(ch_value_type, 0, 0, 0, 0, 0, 0, 0),
    };
    return rows;
}

#undef CHANNEL

void changeEverySetting(Oscilloscope& m)
{
    // Adding 5 to the present value makes every entry differ from its default, whatever that is:
    // channel 3's ch_PID goes from 11 to 16. Channel 0 is changed too.
    for (const ChannelRow& row : channelRows())
        for (std::int32_t c = 0; c <= Oscilloscope::ChannelIndexMax; ++c)
            (m.*row.set)(c, (m.*row.get)(c) + 5);
    m.sch_time_div = 250;
    m.sch_time_div_unit = 0;
    m.sch_Position_div = 3;
    m.t_Recorder = 2;
    m.t_LogSaveFilePath_mode = 2;
    m.t_LogSaveFilePath = QStringLiteral("/elsewhere");
    m.t_LogSave_subFolder = 1;
    // These three tables are indexed by value number, so 12 is a graph value here and not a
    // channel.
    m.set_PID_Volt_div(12, 250);
    m.set_PID_Trigger_Value(12, 2500);
    m.set_PID_Threshold_Value(12, 25);
}

// Fills the sample memory and trigger state as a running connection leaves them.
void useTheMemory(Oscilloscope& m)
{
    // The first, a middle and the last slot stand for the whole ring, so a clear that stops one
    // slot early is noticed at 3000.
    for (std::int32_t slot : {0, 1500, 3000}) {
        m.set_Array_mem_time(slot, 1000.0 + slot);
        m.set_Array_xy_x(slot, slot);
        for (std::int32_t c = 1; c <= 6; ++c) {
            m.setChannelSample(c, slot, c * 1.5);
            m.setChannelPointY(c, slot, c * 10);
        }
    }
    m.Array_mem_now = 17;
    m.Array_mem_old = 16;
    m.t_sampling_timer_x = 98765.0;
    m.t_sampling_time = 55.0;
    for (std::int32_t c = 0; c <= 6; ++c) {
        m.set_trig_State(c, Oscilloscope::TriggerHoldOff);
        m.set_trig_Time(c, 4321.0);
        m.set_trig_Single_Counter(c, 2);
    }
    m.trig_mem_array = 15;
    m.trig_ch_now = 4;
}

// Empty does not mean zero everywhere: the previous slot and the sampling timer go back to -1, and
// the sampling time to 10. Both the memory clear and the factory reset must end in this state.
void expectMemoryEmpty(const Oscilloscope& m)
{
    for (std::int32_t slot : {0, 1500, 3000}) {
        EXPECT_EQ(m.Array_mem_time(slot), 0.0) << slot;
        EXPECT_EQ(m.Array_xy_x(slot), 0) << slot;
        for (std::int32_t c = 1; c <= 6; ++c) {
            EXPECT_EQ(m.channelSample(c, slot), 0.0) << c << "/" << slot;
            EXPECT_EQ(m.channelPointY(c, slot), 0) << c << "/" << slot;
        }
    }
    EXPECT_EQ(m.Array_mem_now, 0);
    EXPECT_EQ(m.Array_mem_old, -1);
    EXPECT_EQ(m.t_sampling_timer_x, -1.0);
    EXPECT_EQ(m.t_sampling_time, 10.0);
    for (std::int32_t c = 0; c <= 6; ++c) {
        EXPECT_EQ(m.trig_State(c), Oscilloscope::TriggerArmed) << c;
        EXPECT_EQ(m.trig_Time(c), 0.0) << c;
        EXPECT_EQ(m.trig_Single_Counter(c), 0) << c;
    }
    EXPECT_EQ(m.trig_mem_array, 0);
    EXPECT_EQ(m.trig_ch_now, 0);
}

class OscilloscopeModelTest : public ProgramFolderTest {};

} // namespace

TEST_F(OscilloscopeModelTest, FactoryResetGivesSixDefaultChannelsAndGraphSettings)
{
    const auto m = freshModel();
    for (const ChannelRow& row : channelRows())
        for (std::int32_t c = 0; c <= Oscilloscope::ChannelIndexMax; ++c)
            EXPECT_EQ(((*m).*row.get)(c), row.factory[static_cast<std::size_t>(c)]) << row.name << "(" << c << ")";
    EXPECT_EQ(m->t_ch_MAX, 6);
    // This is the highest slot index, not the number of slots: 3000 can be used and 3001 is
    // outside.
    EXPECT_EQ(m->t_memory_MAX, 3000);
    EXPECT_EQ(m->sch_time_div, 1000);
    EXPECT_EQ(m->sch_time_div_unit, 1);
    EXPECT_EQ(m->sch_Position_div, 8);
    EXPECT_EQ(m->t_Recorder, 0);
    EXPECT_EQ(m->t_LogSaveFilePath_mode, 0);
    // The default save path is the program folder, which the fixture supplies; a fixed path would
    // not match it.
    EXPECT_EQ(m->t_LogSaveFilePath, folder());
    EXPECT_EQ(m->t_LogSave_subFolder, 0);
    expectMemoryEmpty(*m);
}

TEST_F(OscilloscopeModelTest, MemoryClearEmptiesSamplesAndTriggersAndKeepsEverySetting)
{
    auto m = freshModel();
    changeEverySetting(*m);
    // Without this the clear would run on memory that is already empty and the check after it
    // would prove nothing.
    useTheMemory(*m);
    m->Memory_ALL_Clear();
    expectMemoryEmpty(*m);
    // Compares with the default plus 5, the amount changeEverySetting added, so a setting that
    // fell back to its default is caught. Channel 3 stands for the others.
    for (const ChannelRow& row : channelRows())
        EXPECT_EQ(((*m).*row.get)(3), row.factory[3] + 5) << row.name;
    EXPECT_EQ(m->sch_time_div, 250);
    EXPECT_EQ(m->sch_Position_div, 3);
    EXPECT_EQ(m->t_Recorder, 2);
    EXPECT_EQ(m->t_LogSaveFilePath, QStringLiteral("/elsewhere"));
    EXPECT_EQ(m->PID_Volt_div(12), 250);
}

// The settings window's reset while connected also empties the memory and re-arms every trigger.
TEST_F(OscilloscopeModelTest, FactoryResetRestoresSettingsAndEmptiesTheMemory)
{
    auto m = freshModel();
    changeEverySetting(*m);
    useTheMemory(*m);
    m->Param_ALL_Clear();
    const auto fresh = freshModel();
    // Starts at channel 1 because entry 0 is not restored throughout: its line colour survives the
    // reset, as the next test shows, and here it was changed.
    for (const ChannelRow& row : channelRows())
        for (std::int32_t c = 1; c <= Oscilloscope::ChannelIndexMax; ++c)
            EXPECT_EQ(((*m).*row.get)(c), ((*fresh).*row.get)(c)) << row.name << "(" << c << ")";
    EXPECT_EQ(m->sch_time_div, 1000);
    EXPECT_EQ(m->sch_time_div_unit, 1);
    EXPECT_EQ(m->sch_Position_div, 8);
    EXPECT_EQ(m->t_Recorder, 0);
    EXPECT_EQ(m->t_LogSaveFilePath_mode, 0);
    EXPECT_EQ(m->t_LogSaveFilePath, folder());
    EXPECT_EQ(m->t_LogSave_subFolder, 0);
    // Value 12 had been set to 250, 2500 and 25, so these defaults can come only from the reset.
    EXPECT_EQ(m->PID_Volt_div(12), 1000);
    EXPECT_EQ(m->PID_Trigger_Value(12), 3000);
    EXPECT_EQ(m->PID_Threshold_Value(12), 300);
    expectMemoryEmpty(*m);
}

// What the settings file or the grid drawing put there survives any number of resets.
TEST_F(OscilloscopeModelTest, FactoryResetLeavesReservedEntriesGeometryAndUnlistedValues)
{
    auto m = freshModel();
    for (std::int32_t c = 0; c <= 6; ++c)
        m->set_ch_Reserved(c, 40 + c);
    m->set_ch_LineColor(0, 0x123456);
    // These numbers lie inside the table but are not offered as graph values, so the reset has no
    // default to put there. 1100 is the last index of the table.
    for (std::int32_t unlisted : {2, 18, 64, 1005, 1010, 1100}) {
        m->set_PID_Volt_div(unlisted, 7.5);
        m->set_PID_Trigger_Value(unlisted, 8.5);
        m->set_PID_Threshold_Value(unlisted, 0.5);
    }
    m->graph_width = 517;
    m->Oscillo_mode = 1;
    m->set_GND_Position(2, 60);
    m->set_label2_y(5, 290);
    m->t_Recorder_timer_MAX = 16000;
    m->f_FileName_No_L = 12;
    m->fp_FilePass = QStringLiteral("/x/Op24010209-001.bmp");
    // Two resets in a row, so that an entry touched only by a repeated reset is noticed as well.
    m->Param_ALL_Clear();
    m->Param_ALL_Clear();
    for (std::int32_t c = 0; c <= 6; ++c)
        EXPECT_EQ(m->ch_Reserved(c), 40 + c) << c;
    EXPECT_EQ(m->ch_LineColor(0), 0x123456);
    for (std::int32_t unlisted : {2, 18, 64, 1005, 1010, 1100}) {
        EXPECT_EQ(m->PID_Volt_div(unlisted), 7.5) << unlisted;
        EXPECT_EQ(m->PID_Trigger_Value(unlisted), 8.5) << unlisted;
        EXPECT_EQ(m->PID_Threshold_Value(unlisted), 0.5) << unlisted;
    }
    EXPECT_EQ(m->graph_width, 517);
    EXPECT_EQ(m->Oscillo_mode, 1);
    EXPECT_EQ(m->GND_Position(2), 60);
    EXPECT_EQ(m->label2_y(5), 290);
    EXPECT_EQ(m->t_Recorder_timer_MAX, 16000);
    EXPECT_EQ(m->f_FileName_No_L, 12);
    EXPECT_EQ(m->fp_FilePass, QStringLiteral("/x/Op24010209-001.bmp"));
}

TEST(OscilloscopeTables, EachChannelHasItsOwnRingAndPointTable)
{
    auto m = std::make_unique<Oscilloscope>();
    // Writes go through the accessors named after each channel and reads through the ones that
    // take a channel number, so a mix-up between the two shows. The vector starts at 0, hence c -
    // 1 for channel c.
    const std::vector<std::function<void(Oscilloscope&, double)>> ringWriters = {
        [](Oscilloscope& o, double v) { o.set_Array_mem_ch1(3000, v); },
        [](Oscilloscope& o, double v) { o.set_Array_mem_ch2(3000, v); },
        [](Oscilloscope& o, double v) { o.set_Array_mem_ch3(3000, v); },
        [](Oscilloscope& o, double v) { o.set_Array_mem_ch4(3000, v); },
        [](Oscilloscope& o, double v) { o.set_Array_mem_ch5(3000, v); },
        [](Oscilloscope& o, double v) { o.set_Array_mem_ch6(3000, v); },
    };
    const std::vector<std::function<void(Oscilloscope&, std::int32_t)>> pointWriters = {
        [](Oscilloscope& o, std::int32_t y) { o.set_Array_xy_ch1(0, y); },
        [](Oscilloscope& o, std::int32_t y) { o.set_Array_xy_ch2(0, y); },
        [](Oscilloscope& o, std::int32_t y) { o.set_Array_xy_ch3(0, y); },
        [](Oscilloscope& o, std::int32_t y) { o.set_Array_xy_ch4(0, y); },
        [](Oscilloscope& o, std::int32_t y) { o.set_Array_xy_ch5(0, y); },
        [](Oscilloscope& o, std::int32_t y) { o.set_Array_xy_ch6(0, y); },
    };
    // All channels are written before the first read; if two shared a table, the later write would
    // replace the earlier value. The numbers differ per channel, and quarters are exact in binary,
    // so they can be compared with EXPECT_EQ.
    for (std::int32_t c = 1; c <= 6; ++c) {
        ringWriters[static_cast<std::size_t>(c - 1)](*m, c + 0.25);
        pointWriters[static_cast<std::size_t>(c - 1)](*m, -c);
    }
    for (std::int32_t c = 1; c <= 6; ++c) {
        EXPECT_EQ(m->channelSample(c, 3000), c + 0.25) << c;
        EXPECT_EQ(m->channelPointY(c, 0), -c) << c;
    }
    // The opposite direction: written through the table above and read back by the channel's own
    // accessor.
    EXPECT_EQ(m->Array_mem_ch4(3000), 4.25);
    EXPECT_EQ(m->Array_xy_ch6(0), -6);
}

TEST(OscilloscopeTables, OutsideChannelsSlotsAndValuesReadZeroAndWriteNothing)
{
    auto m = std::make_unique<Oscilloscope>();
    // Per-channel settings have an entry 0, but samples and points exist for channels 1 to 6, so 0
    // counts as outside here, as do 7 and -1.
    for (std::int32_t c : {0, 7, -1}) {
        m->setChannelSample(c, 5, 9.0);
        m->setChannelPointY(c, 5, 9);
        EXPECT_EQ(m->channelSample(c, 5), 0.0) << c;
        EXPECT_EQ(m->channelPointY(c, 5), 0) << c;
    }
    // -1 and 3001 are the nearest slots outside the range 0 to 3000.
    for (std::int32_t slot : {-1, 3001, 100000}) {
        m->set_Array_mem_ch1(slot, 9.0);
        m->set_Array_mem_time(slot, 9.0);
        m->set_Array_xy_x(slot, 9);
        EXPECT_EQ(m->Array_mem_ch1(slot), 0.0) << slot;
        EXPECT_EQ(m->Array_mem_time(slot), 0.0) << slot;
        EXPECT_EQ(m->Array_xy_x(slot), 0) << slot;
    }
    // The value tables end at 1100, so 1101 is the first number beyond them. Numbers read as 0 and
    // texts as empty.
    for (std::int32_t value : {-1, 1101}) {
        m->set_PID_Volt_div(value, 9.0);
        m->set_PID_Graph_Unit(value, QStringLiteral("V"));
        EXPECT_EQ(m->PID_Volt_div(value), 0.0) << value;
        EXPECT_EQ(m->PID_Graph_Unit(value), QString()) << value;
    }
    m->set_ch_PID(7, 12);
    EXPECT_EQ(m->ch_PID(7), 0);
    // Slot 3001 was written on channel 1 above. Had that index been moved to the nearest valid
    // slot instead of being ignored, the 9.0 would now be here.
    EXPECT_EQ(m->channelSample(1, 3000), 0.0);
}
