/*
 * Moves acquisition settings between the device model and the texts and check states of a settings
 * row, and works out which rows the connected vehicle supports. Each store function hands the
 * model's current value to the parser as the fallback, so one rejected text leaves that setting
 * alone while the rest of the row is still stored. Flags count as on only when they equal 1.
 * Battery voltage has its own model fields, while PIDs and derived values go through indexed
 * accessors.
 */
#include "livedata/AcquisitionSettings.h"

#include "livedata/SettingRows.h"
#include "livedata/SettingValidators.h"
#include "core/ELM327_Info.h"
#include "core/NumberText.h"
#include "core/Rounding.h"

namespace velkari {
namespace {

constexpr std::int32_t CycleMin = 50;
constexpr std::int32_t CycleMax = 600000;
constexpr double LimitRange = 30000;

constexpr std::int32_t SpeedPid = 0x0D;
constexpr std::int32_t BarometricPid = 0x33;

// The model holds the cycle as a double but the parser takes a whole number, so the old value is
// rounded first: 100.4 falls back as 100. An old value that cannot be rounded falls back to 50.
double storedCycle(const QString& text, double old)
{
    const std::int32_t oldCycle = roundToInt32(old).value_or(CycleMin);
    return data_Numeric_Long(text, oldCycle, CycleMin, CycleMax, liveSettingNumbers);
}

double storedNumber(const QString& text, double old) { return data_Numeric_Double(text, old, -LimitRange, LimitRange); }

} // namespace

AcquisitionTexts acquisitionTexts(const ELM327_Info& d, std::int32_t pid)
{
    if (pid == 0)
        return {d.t_BATT_Check == 1,           numberText(d.BattVolt_cycle),    d.BattVolt_Alarm_On == 1.0,
                numberText(d.BattVolt_Alarm_Hi), numberText(d.BattVolt_Alarm_Lo), numberText(d.BattVolt_multiply),
                numberText(d.BattVolt_addition)};
    return {d.PID_Receive_Enabled(pid) == 1, numberText(d.PID_Receive_cycle(pid)), d.PID_Alarm_Enabled(pid) == 1,
            numberText(d.PID_Alarm_Hi(pid)),  numberText(d.PID_Alarm_Lo(pid)),     numberText(d.PID_multiply(pid)),
            numberText(d.PID_addition(pid))};
}

void storeAcquisition(ELM327_Info& d, std::int32_t pid, const AcquisitionTexts& t)
{
    if (pid == 0) {
        d.t_BATT_Check = t.read ? 1 : 0;
        d.BattVolt_cycle = storedCycle(t.cycle, d.BattVolt_cycle);
        // This flag is a double in the model, unlike the integer flags of the PIDs, hence 1.0 and
        // 0.0 here and in the comparison when reading.
        d.BattVolt_Alarm_On = t.alarm ? 1.0 : 0.0;
        d.BattVolt_Alarm_Hi = storedNumber(t.hi, d.BattVolt_Alarm_Hi);
        d.BattVolt_Alarm_Lo = storedNumber(t.lo, d.BattVolt_Alarm_Lo);
        d.BattVolt_multiply = storedNumber(t.multiply, d.BattVolt_multiply);
        d.BattVolt_addition = storedNumber(t.addition, d.BattVolt_addition);
        return;
    }
    d.set_PID_Receive_Enabled(pid, t.read ? 1 : 0);
    d.set_PID_Receive_cycle(pid, storedCycle(t.cycle, d.PID_Receive_cycle(pid)));
    d.set_PID_Alarm_Enabled(pid, t.alarm ? 1 : 0);
    d.set_PID_Alarm_Hi(pid, storedNumber(t.hi, d.PID_Alarm_Hi(pid)));
    d.set_PID_Alarm_Lo(pid, storedNumber(t.lo, d.PID_Alarm_Lo(pid)));
    d.set_PID_multiply(pid, storedNumber(t.multiply, d.PID_multiply(pid)));
    d.set_PID_addition(pid, storedNumber(t.addition, d.PID_addition(pid)));
}

AcquisitionTexts derivedTexts(const ELM327_Info& d, std::int32_t k)
{
    // A derived value has no cycle of its own, so the second text stays empty and storeDerived
    // does not read it.
    return {d.OP_Enabled(k) == 1,          QString(),                 d.OP_Alarm_Enabled(k) == 1,
            numberText(d.OP_Alarm_Hi(k)),  numberText(d.OP_Alarm_Lo(k)), numberText(d.OP_multiply(k)),
            numberText(d.OP_addition(k))};
}

void storeDerived(ELM327_Info& d, std::int32_t k, const AcquisitionTexts& t)
{
    d.set_OP_Enabled(k, t.read ? 1 : 0);
    d.set_OP_Alarm_Enabled(k, t.alarm ? 1 : 0);
    d.set_OP_Alarm_Hi(k, storedNumber(t.hi, d.OP_Alarm_Hi(k)));
    d.set_OP_Alarm_Lo(k, storedNumber(t.lo, d.OP_Alarm_Lo(k)));
    d.set_OP_multiply(k, storedNumber(t.multiply, d.OP_multiply(k)));
    d.set_OP_addition(k, storedNumber(t.addition, d.OP_addition(k)));
}

SupportLabels supportLabels(const ELM327_Info& d)
{
    SupportLabels labels;
    std::int32_t supported = 0;
    for (const SettingRow& row : settingRows())
        if (row.row >= 1 && d.Enabled_Mode1_PIDs(row.pid) == 1)
            ++supported;
    // With nothing supported the flags keep their initial false, so no row is marked as
    // unsupported before a vehicle is connected.
    if (supported == 0) {
        labels.status = QStringLiteral("車両未接続");
        return labels;
    }
    labels.status = QStringLiteral("有効情報数：") + QString::number(supported);
    // The row number is the array index and must stay within 0 to 32. Row 0, the battery voltage,
    // needs no PID and is never marked.
    for (const SettingRow& row : settingRows())
        labels.rowUnsupported[static_cast<std::size_t>(row.row)] = row.row >= 1 && d.Enabled_Mode1_PIDs(row.pid) != 1;
    for (std::int32_t k = 0; k < 5; ++k) {
        // Altitude (k 2) comes from barometric pressure; the other four come from vehicle speed.
        const std::int32_t pid = k == 2 ? BarometricPid : SpeedPid;
        labels.derivedUnsupported[static_cast<std::size_t>(k)] = d.Enabled_Mode1_PIDs(pid) != 1;
    }
    return labels;
}

} // namespace velkari
