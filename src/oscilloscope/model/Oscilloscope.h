/*
 * Keeps the graph's whole state in one object that other code reads and writes directly, through
 * plain public fields and indexed accessors. Samples enter by channel and ring slot, and polyline
 * points are kept in parallel tables of the same size. The channel macro adds names such as
 * Array_mem_ch3 over the same storage, so both ways of access see the same data. Make_FilePass and
 * Make_Comment_SubFolder read the save settings here and write the resulting names back. Call
 * Param_ALL_Clear before relying on any setting, since a new object holds just zeros and empty
 * texts.
 */
#pragma once
#include "core/IndexedTable.h"

#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

// Names one channel's ring or point table as its own property, e.g. Array_mem_ch3(i).
#define VELKARI_GRAPH_CHANNEL_TABLE(Type, Name, Channel, Reader, Writer)                           \
public:                                                                                            \
    Type Name(std::int32_t i) const { return Reader(Channel, i); }                                 \
    void set_##Name(std::int32_t i, const Type& Data) { Writer(Channel, i, Data); }

namespace velkari {

// The graph's data model: settings, six channels, per-value tables, the sample ring, the
// point buffers of the last polylines, the grid geometry and the trigger state.
// Creating it sets nothing beyond zero numbers and empty texts; Param_ALL_Clear sets the defaults.
class Oscilloscope {
public:
    // A count that sizes the per-channel arrays, while ChannelIndexMax is the highest channel
    // number. They are equal because channels are numbered from 1.
    static constexpr std::int32_t ChannelCount = 6;
    static constexpr std::int32_t ChannelIndexMax = 6;
    // Highest slot, not a size: the ring and point tables are declared with RingIndexMax + 1 =
    // 3001 entries, slots 0 to 3000.
    static constexpr std::int32_t RingIndexMax = 3000;
    // The per-value tables are indexed by value number, not by position in the vocabulary, so they
    // are sparse and a new derived value needs a number from 1000 to 1100.
    static constexpr std::int32_t ValueIndexMax = 1100;

    // Value kinds of ch_value_type.
    static constexpr std::int32_t ValueCurrent = 0;
    static constexpr std::int32_t ValueMinimum = 1;
    static constexpr std::int32_t ValueMaximum = 2;

    // The ring value of a channel whose value was not read in its step: the trace has a gap there.
    static constexpr double NoSample = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal even to itself, so comparing with NoSample using == is false for gaps too;
    // test with this instead. A reading of 0 is a real sample.
    static bool holdsSample(double ringValue) { return !std::isnan(ringValue); }

    // States of trig_State.
    static constexpr std::int32_t TriggerArmed = 0;
    // Armed is 0, so a zeroed trig_State means armed; renumbering the states would change what a
    // cleared trigger does.
    static constexpr std::int32_t TriggerCapturing = 1;
    static constexpr std::int32_t TriggerComplete = 2;
    static constexpr std::int32_t TriggerHoldOff = 3;

    // These plain fields check no range, so code that reads them must cope with odd numbers
    // itself.
    std::int32_t t_ch_MAX = 0;
    std::int32_t t_memory_MAX = 0;
    std::int32_t Array_mem_now = 0;
    std::int32_t Array_mem_old = 0;
    double t_sampling_timer_x = 0;
    double t_sampling_time = 0;
    std::int32_t sch_Position_div = 0;
    std::int32_t sch_time_div = 0;
    std::int32_t sch_time_div_unit = 0;
    // graphBaseFolder passes 1 and 2 on and treats any other number, such as 7 or -1, as 0.
    std::int32_t t_LogSaveFilePath_mode = 0;
    // Looking up the base folder can rewrite this text, which is why graphBaseFolder takes the
    // model by non-const reference.
    QString t_LogSaveFilePath;
    // Exactly 1 turns sub-folders on; any other number leaves files in the base folder.
    std::int32_t t_LogSave_subFolder = 0;
    std::int32_t trig_ch_now = 0;
    std::int32_t trig_mem_array = 0;
    std::int32_t grid_width = 0;
    std::int32_t graph_x_start = 0;
    std::int32_t graph_y_start = 0;
    std::int32_t graph_y_string_space = 0;
    std::int32_t graph_height = 0;
    std::int32_t graph_width = 0;
    std::int32_t Squares_x = 0;
    std::int32_t Squares_y = 0;
    std::int32_t picturebox_width = 0;
    std::int32_t picturebox_height = 0;
    std::int32_t trig_x_V_Position = 0;
    std::int32_t Oscillo_mode = 0;
    // Panorama naming group. Make_FilePass updates the date text, number text, number and path of
    // a group together, so change them as a set.
    QString fp_FileName_Date;
    QString fp_FileName_No_S;
    std::int32_t fp_FileName_No_L = 0;
    QString fp_FilePass;
    // Shared by manual and trigger pictures. After "Os" takes 004, a trigger picture in the same
    // hour starts its search at 004 and gets it if that "Ot" name is free.
    QString f_FileName_Date;
    QString f_FileName_No_S;
    // Last number handed out, and tested again first: at 7 within the same hour, 007 is reused if
    // its file was deleted, otherwise 008 is tried. A new hour or a number below 1 starts again at
    // 1.
    std::int32_t f_FileName_No_L = 0;
    // A folder name, not a path, and used for videos and panoramas too despite its prefix.
    // Make_FilePass ignores it when no such folder exists in the base folder.
    QString f_FolderName;
    // Empty after a search that found no free number, so check Make_FilePass's result before
    // saving.
    QString f_FilePass;
    QString fa_FileName_Date;
    QString fa_FileName_No_S;
    // A number whose video still has its ".part" file counts as taken, so a running recording
    // keeps its name.
    std::int32_t fa_FileName_No_L = 0;
    QString fa_FilePass;
    std::int32_t t_Recorder = 0;
    // Holds milliseconds modulo 2^32 in a signed field, so it can be negative: 3000000000 is
    // stored as -1294967296. Work with differences, not with order.
    std::int32_t t_Recorder_timer = 0;
    std::int32_t t_Recorder_timer_MAX = 0;

    // Empties the sample ring, the point buffers and the trigger state; no setting changes.
    void Memory_ALL_Clear();
    // Every default, the sample memory emptied and the 38 graph values' entries filled in.
    void Param_ALL_Clear();

    // Channel c (1 to 6) by number: its ring value in a slot and the y of a point.
    double channelSample(std::int32_t c, std::int32_t slot) const;
    // Store NoSample for a value that was not read; writing 0 instead would draw a real point at
    // zero.
    void setChannelSample(std::int32_t c, std::int32_t slot, double value);
    std::int32_t channelPointY(std::int32_t c, std::int32_t point) const;
    // Sets just the y; the x of a point comes from Array_xy_x, one table for all six channels.
    void setChannelPointY(std::int32_t c, std::int32_t point, std::int32_t y);

    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_Enable, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_PID, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_LineColor, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_GND_div, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_Trigger, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_Triggermode, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_Single_Count, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_Delay_time, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_Trigger_Value, ValueIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_TriggerType, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_Snapshot, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_Threshold_Value, ValueIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_Reserved, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, ch_value_type, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(QString, PID_Graph_Name, ValueIndexMax)
    VELKARI_INDEXED_PROPERTY(QString, PID_Graph_ShortName, ValueIndexMax)
    VELKARI_INDEXED_PROPERTY(QString, PID_Graph_Unit, ValueIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, PID_Graph_Enabled, ValueIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_Volt_div, ValueIndexMax)
    VELKARI_GRAPH_CHANNEL_TABLE(double, Array_mem_ch1, 1, channelSample, setChannelSample)
    VELKARI_GRAPH_CHANNEL_TABLE(double, Array_mem_ch2, 2, channelSample, setChannelSample)
    VELKARI_GRAPH_CHANNEL_TABLE(double, Array_mem_ch3, 3, channelSample, setChannelSample)
    VELKARI_GRAPH_CHANNEL_TABLE(double, Array_mem_ch4, 4, channelSample, setChannelSample)
    VELKARI_GRAPH_CHANNEL_TABLE(double, Array_mem_ch5, 5, channelSample, setChannelSample)
    VELKARI_GRAPH_CHANNEL_TABLE(double, Array_mem_ch6, 6, channelSample, setChannelSample)
    VELKARI_INDEXED_PROPERTY(double, Array_mem_time, RingIndexMax)
    VELKARI_GRAPH_CHANNEL_TABLE(std::int32_t, Array_xy_ch1, 1, channelPointY, setChannelPointY)
    VELKARI_GRAPH_CHANNEL_TABLE(std::int32_t, Array_xy_ch2, 2, channelPointY, setChannelPointY)
    VELKARI_GRAPH_CHANNEL_TABLE(std::int32_t, Array_xy_ch3, 3, channelPointY, setChannelPointY)
    VELKARI_GRAPH_CHANNEL_TABLE(std::int32_t, Array_xy_ch4, 4, channelPointY, setChannelPointY)
    VELKARI_GRAPH_CHANNEL_TABLE(std::int32_t, Array_xy_ch5, 5, channelPointY, setChannelPointY)
    VELKARI_GRAPH_CHANNEL_TABLE(std::int32_t, Array_xy_ch6, 6, channelPointY, setChannelPointY)
    VELKARI_INDEXED_PROPERTY(std::int32_t, Array_xy_x, RingIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, trig_Single_Counter, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(double, trig_Time, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, label_x, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, label_y, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, label2_x, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, label2_y, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, value_x, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, GND_Position, ChannelIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, trig_State, ChannelIndexMax)

private:
    using RingTable = IndexedTable<double, RingIndexMax + 1>;
    using PointTable = IndexedTable<std::int32_t, RingIndexMax + 1>;

    // The 38 graph values' entries, in this order; only Param_ALL_Clear calls them.
    void Set_PID_Graph_Name();
    void Set_PID_Graph_ShortName();
    void Set_PID_Graph_Unit();
    void Set_PID_Graph_Enabled();
    void Set_PID_Volt_div();
    void Set_PID_Trigger_Value();
    void Set_PID_Threshold_Value();

    // Six entries indexed from 0, while callers number channels from 1, so channel 6 lives at
    // index 5.
    std::array<RingTable, ChannelCount> channelRings_;
    std::array<PointTable, ChannelCount> channelPoints_;
};

} // namespace velkari

#undef VELKARI_GRAPH_CHANNEL_TABLE
