/*
 * Sets the defaults of the graph model, empties its sample memory and leads access by channel
 * number to the right ring or point table. Param_ALL_Clear writes the channel settings, runs
 * Memory_ALL_Clear on the way, and then copies the graph vocabulary into the tables indexed by
 * value number. Memory_ALL_Clear also works alone, to drop the samples and trigger progress while
 * the channel settings stay.
 */
#include "oscilloscope/model/Oscilloscope.h"

#include "oscilloscope/model/GraphVocabulary.h"
#include "platform/ProgramFolder.h"

namespace velkari {
namespace {

// Channels 1 to 6 show battery, speed, manifold pressure, ignition timing, acceleration, O2 b1s1.
constexpr std::int32_t channelValueDefaults[Oscilloscope::ChannelIndexMax + 1] = {0, 0, 13, 11, 14, 1000, 20};
// 0x00BBGGRR: yellow, light green, magenta, cyan, light grey, orange; entry 0 is left alone.
constexpr std::int32_t channelColourDefaults[Oscilloscope::ChannelIndexMax + 1] = {
    0, 0x00FFFF, 0x80FF80, 0xFF00FF, 0xFFFF00, 0xE0E0E0, 0x0080FF};

bool isChannel(std::int32_t c)
{
    return c >= 1 && c <= Oscilloscope::ChannelCount;
}

// Callers test isChannel first: channel 6 gives element 5, the last one, but 0 would wrap to the
// largest size_t.
std::size_t channelSlot(std::int32_t c)
{
    return static_cast<std::size_t>(c - 1);
}

} // namespace

double Oscilloscope::channelSample(std::int32_t c, std::int32_t slot) const
{
    // An unknown channel reads as 0.0, which a caller cannot tell from a real sample of zero.
    return isChannel(c) ? channelRings_[channelSlot(c)].get(slot) : 0.0;
}

void Oscilloscope::setChannelSample(std::int32_t c, std::int32_t slot, double value)
{
    if (isChannel(c))
        channelRings_[channelSlot(c)].set(slot, value);
}

std::int32_t Oscilloscope::channelPointY(std::int32_t c, std::int32_t point) const
{
    return isChannel(c) ? channelPoints_[channelSlot(c)].get(point) : 0;
}

void Oscilloscope::setChannelPointY(std::int32_t c, std::int32_t point, std::int32_t y)
{
    if (isChannel(c))
        channelPoints_[channelSlot(c)].set(point, y);
}

void Oscilloscope::Memory_ALL_Clear()
{
    for (auto& ring : channelRings_)
        ring.fillUpTo(RingIndexMax, 0.0);
    Array_mem_time_table.fillUpTo(RingIndexMax, 0.0);
    Array_mem_now = 0;
    // -1 is no ring slot, so it differs from Array_mem_now, which starts at slot 0.
    Array_mem_old = -1;
    for (auto& points : channelPoints_)
        points.fillUpTo(RingIndexMax, 0);
    Array_xy_x_table.fillUpTo(RingIndexMax, 0);
    t_sampling_timer_x = -1.0;
    // Reset together with the samples, so clearing the memory alone also brings this back to 10.
    t_sampling_time = 10.0;
    trig_State_table.fillUpTo(ChannelIndexMax, TriggerArmed);
    trig_mem_array = 0;
    trig_Time_table.fillUpTo(ChannelIndexMax, 0.0);
    trig_Single_Counter_table.fillUpTo(ChannelIndexMax, 0);
    trig_ch_now = 0;
}

// The file naming fields, the grid geometry, the label positions and the recorder's reference and
// period are not touched here and keep their values.
void Oscilloscope::Param_ALL_Clear()
{
    t_ch_MAX = ChannelCount;
    t_memory_MAX = RingIndexMax;
    // Starts at 0, unlike the colour loop below, so entry 0 gets a value number as well.
    for (std::int32_t c = 0; c <= ChannelIndexMax; ++c)
        set_ch_PID(c, channelValueDefaults[c]);
    sch_time_div = 1000;
    sch_time_div_unit = 1;
    Memory_ALL_Clear();
    t_LogSaveFilePath_mode = 0;
    t_LogSaveFilePath = ProgramFolder::path();
    t_LogSave_subFolder = 0;
    ch_Enable_table.fillUpTo(ChannelIndexMax, 1);
    ch_GND_div_table.fillUpTo(ChannelIndexMax, 1);
    for (std::int32_t c = 1; c <= ChannelIndexMax; ++c)
        set_ch_LineColor(c, channelColourDefaults[c]);
    ch_Trigger_table.fillUpTo(ChannelIndexMax, 0);
    ch_Triggermode_table.fillUpTo(ChannelIndexMax, 0);
    ch_Single_Count_table.fillUpTo(ChannelIndexMax, 1);
    ch_Delay_time_table.fillUpTo(ChannelIndexMax, 200);
    ch_TriggerType_table.fillUpTo(ChannelIndexMax, 0);
    ch_Snapshot_table.fillUpTo(ChannelIndexMax, 0);
    ch_value_type_table.fillUpTo(ChannelIndexMax, ValueCurrent);
    sch_Position_div = 8;
    t_Recorder = 0;
    // The seven calls write only the numbers found in the vocabulary; entries of other numbers
    // keep what they held.
    Set_PID_Graph_Name();
    Set_PID_Graph_ShortName();
    Set_PID_Graph_Unit();
    Set_PID_Graph_Enabled();
    Set_PID_Volt_div();
    Set_PID_Trigger_Value();
    Set_PID_Threshold_Value();
}

// The value number is the table index, so a number added to the vocabulary has to stay within
// ValueIndexMax. The texts are UTF-8 and need fromUtf8 to become QString.
void Oscilloscope::Set_PID_Graph_Name()
{
    for (const GraphValue& v : graphVocabulary())
        set_PID_Graph_Name(v.number, QString::fromUtf8(v.name));
}

void Oscilloscope::Set_PID_Graph_ShortName()
{
    for (const GraphValue& v : graphVocabulary())
        set_PID_Graph_ShortName(v.number, QString::fromUtf8(v.shortName));
}

void Oscilloscope::Set_PID_Graph_Unit()
{
    for (const GraphValue& v : graphVocabulary())
        set_PID_Graph_Unit(v.number, QString::fromUtf8(v.unit));
}

void Oscilloscope::Set_PID_Graph_Enabled()
{
    for (const GraphValue& v : graphVocabulary())
        set_PID_Graph_Enabled(v.number, 1);
}

void Oscilloscope::Set_PID_Volt_div()
{
    for (const GraphValue& v : graphVocabulary())
        set_PID_Volt_div(v.number, v.unitsPerDivision);
}

void Oscilloscope::Set_PID_Trigger_Value()
{
    for (const GraphValue& v : graphVocabulary())
        set_PID_Trigger_Value(v.number, v.triggerLevel);
}

void Oscilloscope::Set_PID_Threshold_Value()
{
    // The vocabulary's hysteresis is what the model calls the threshold.
    for (const GraphValue& v : graphVocabulary())
        set_PID_Threshold_Value(v.number, v.hysteresis);
}

} // namespace velkari
