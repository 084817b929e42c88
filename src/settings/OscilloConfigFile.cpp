#include "settings/OscilloConfigFile.h"

#include "settings/RecordChecks.h"
#include "settings/SettingsRecordFile.h"

#include <memory>

namespace velkari {
namespace {

const QString fileName = QStringLiteral("os_conf.dat");

// Of the per-value tables only the Mode-01 values up to 63 and the derived values carry settings.
constexpr std::int32_t pidValuesLast = 63;
constexpr std::int32_t derivedValuesFirst = 1000;
constexpr std::int32_t derivedValuesLast = 1010;

// A value number the settings window offers in its lists.
auto graphableValue(const Oscilloscope& vocabulary)
{
    return [&vocabulary](std::int32_t v) {
        const bool carried = (v >= 0 && v <= pidValuesLast) || (v >= derivedValuesFirst && v <= derivedValuesLast);
        return carried && vocabulary.PID_Graph_Enabled(v) == 1;
    };
}

template <class Io, class Get, class Set, class Check>
void valueTable(Io& io, Get get, Set set, Check check)
{
    io.table(get, set, 0, pidValuesLast, check);
    io.template filler<double>(derivedValuesFirst - pidValuesLast - 1);
    io.table(get, set, derivedValuesFirst, derivedValuesLast, check);
    io.template filler<double>(Oscilloscope::ValueIndexMax - derivedValuesLast);
}

// The record in file order. Ranges are those the graph settings window accepts.
template <class Io>
void transferOscilloRecord(Io& io, const Oscilloscope& vocabulary)
{
    using M = Oscilloscope;
    using namespace record::check;
    constexpr std::int32_t last = M::ChannelIndexMax;
    const auto level = realBetween(-99999, 99999);

    io.headerVersion();
    io.headerTitle();
    io.headerMaker();
    io.field(&M::sch_time_div, between(1, 86400000));
    io.field(&M::sch_time_div_unit, between(0, 2));
    io.field(&M::t_Recorder, between(0, 2));
    io.table(&M::ch_Enable, &M::set_ch_Enable, 0, last, flag());
    io.table(&M::ch_PID, &M::set_ch_PID, 0, last, graphableValue(vocabulary));
    io.table(&M::ch_LineColor, &M::set_ch_LineColor, 0, last, between(0, 0xFFFFFF));
    io.table(&M::ch_GND_div, &M::set_ch_GND_div, 0, last, between(0, 7));
    io.table(&M::ch_Trigger, &M::set_ch_Trigger, 0, last, flag());
    io.table(&M::ch_Triggermode, &M::set_ch_Triggermode, 0, last, flag());
    io.table(&M::ch_Single_Count, &M::set_ch_Single_Count, 0, last, between(1, 9999));
    io.table(&M::ch_Delay_time, &M::set_ch_Delay_time, 0, last, between(0, 3600000));
    io.table(&M::ch_TriggerType, &M::set_ch_TriggerType, 0, last, between(0, 2));
    io.table(&M::ch_Snapshot, &M::set_ch_Snapshot, 0, last, flag());
    io.table(&M::ch_Reserved, &M::set_ch_Reserved, 0, last, anyValue());
    io.table(&M::ch_value_type, &M::set_ch_value_type, 0, last, between(0, 2));
    io.field(&M::sch_Position_div, between(0, 17));
    io.field(&M::t_LogSaveFilePath_mode, between(0, 2));
    io.field(&M::t_LogSaveFilePath, anyValue());
    io.field(&M::t_LogSave_subFolder, flag());
    // Units per division divide every drawn value, so 0 is never taken.
    valueTable(io, &M::PID_Volt_div, &M::set_PID_Volt_div, realNonZeroBetween(-99999, 99999));
    valueTable(io, &M::PID_Trigger_Value, &M::set_PID_Trigger_Value, level);
    valueTable(io, &M::PID_Threshold_Value, &M::set_PID_Threshold_Value, level);
}

} // namespace

std::int32_t Read_OscilloConfigFile(const ELM327_Info& device, Oscilloscope& OscilloDB)
{
    const auto factory = std::make_unique<Oscilloscope>();
    factory->Param_ALL_Clear();
    return SettingsRecordFile::read(fileName, OscilloDB, *factory, device,
                                    [&](auto& io) { transferOscilloRecord(io, *factory); });
}

std::int32_t Write_OscilloConfigFile(const ELM327_Info& device, const Oscilloscope& OscilloDB, QString* failure)
{
    return SettingsRecordFile::write(fileName, OscilloDB, device,
                                     [&](auto& io) { transferOscilloRecord(io, OscilloDB); }, failure);
}

} // namespace velkari
