/*
 * Reads and writes the oscilloscope settings as one binary record. A single transfer function
 * lists the fields in order, and the Io object passed to it decides whether they are encoded,
 * decoded or copied. The shared record file code is given that function, the model and the device
 * whose values form the header.
 */
#include "settings/OscilloConfigFile.h"

#include "settings/SettingsRecordFile.h"

#include <memory>

namespace velkari {
namespace {

const QString fileName = QStringLiteral("os_conf.dat");

// Of the per-value tables only the Mode-01 values up to 63 and the derived values carry settings.
constexpr std::int32_t pidValuesLast = 63;
constexpr std::int32_t derivedValuesFirst = 1000;
constexpr std::int32_t derivedValuesLast = 1010;

// Covers a table's full index range while the model supplies just two parts of it. Indexes 0 to 63
// are real, then 1000 - 63 - 1 = 936 filler entries stand for 64 to 999, 1000 to 1010 are real,
// and the last filler runs to ValueIndexMax. Fillers count 8 bytes an entry, so the first takes
// 7488 bytes.
template <class Io, class Get, class Set>
void valueTable(Io& io, Get get, Set set)
{
    io.table(get, set, 0, pidValuesLast);
    io.template filler<double>(derivedValuesFirst - pidValuesLast - 1);
    io.table(get, set, derivedValuesFirst, derivedValuesLast);
    io.template filler<double>(Oscilloscope::ValueIndexMax - derivedValuesLast);
}

// The record in file order.
template <class Io>
void transferOscilloRecord(Io& io)
{
    using M = Oscilloscope;
    constexpr std::int32_t last = M::ChannelIndexMax;

    // The record has no field tags, so the order and types of these calls are the file layout:
    // moving, adding or removing one shifts everything after it. When decoding, a header that
    // differs from the device's values makes the whole record unusable.
    io.headerVersion();
    io.headerTitle();
    io.headerMaker();
    io.field(&M::sch_time_div);
    io.field(&M::sch_time_div_unit);
    io.field(&M::t_Recorder);
    io.table(&M::ch_Enable, &M::set_ch_Enable, 0, last);
    // On reading, a value outside 0 to ValueIndexMax is replaced by the factory one for that
    // channel, since it serves as a table index.
    io.table(&M::ch_PID, &M::set_ch_PID, 0, last);
    io.table(&M::ch_LineColor, &M::set_ch_LineColor, 0, last);
    io.table(&M::ch_GND_div, &M::set_ch_GND_div, 0, last);
    io.table(&M::ch_Trigger, &M::set_ch_Trigger, 0, last);
    io.table(&M::ch_Triggermode, &M::set_ch_Triggermode, 0, last);
    io.table(&M::ch_Single_Count, &M::set_ch_Single_Count, 0, last);
    io.table(&M::ch_Delay_time, &M::set_ch_Delay_time, 0, last);
    io.table(&M::ch_TriggerType, &M::set_ch_TriggerType, 0, last);
    io.table(&M::ch_Snapshot, &M::set_ch_Snapshot, 0, last);
    io.table(&M::ch_Reserved, &M::set_ch_Reserved, 0, last);
    io.table(&M::ch_value_type, &M::set_ch_value_type, 0, last);
    io.field(&M::sch_Position_div);
    io.field(&M::t_LogSaveFilePath_mode);
    io.field(&M::t_LogSaveFilePath);
    io.field(&M::t_LogSave_subFolder);
    valueTable(io, &M::PID_Volt_div, &M::set_PID_Volt_div);
    valueTable(io, &M::PID_Trigger_Value, &M::set_PID_Trigger_Value);
    valueTable(io, &M::PID_Threshold_Value, &M::set_PID_Threshold_Value);
}

} // namespace

std::int32_t Read_OscilloConfigFile(const ELM327_Info& device, Oscilloscope& OscilloDB)
{
    // A separate model holding the defaults, from which a refused field takes its replacement.
    const auto factory = std::make_unique<Oscilloscope>();
    factory->Param_ALL_Clear();
    return SettingsRecordFile::read(fileName, OscilloDB, *factory, device,
                                    [](auto& io) { transferOscilloRecord(io); });
}

std::int32_t Write_OscilloConfigFile(const ELM327_Info& device, const Oscilloscope& OscilloDB, QString* failure)
{
    return SettingsRecordFile::write(fileName, OscilloDB, device,
                                     [](auto& io) { transferOscilloRecord(io); }, failure);
}

} // namespace velkari
