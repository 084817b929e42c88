/*
 * Holds the fixed table that tells the live-data tasks how to treat each PID: its group, task,
 * meter element, conversion and rounding. Lookups scan the rows in order and return a pointer into
 * the static table, valid for the whole run, or null when nothing matches. pidValue then applies
 * the found row's formula to the raw number.
 */
#include "livedata/PidTable.h"

#include "core/Rounding.h"

#include <array>

namespace velkari {
namespace {

constexpr auto raw = [](double d) { return d; };
// Full scale 255 becomes 100.
constexpr auto percentOf255 = [](double d) { return d * 100 / 255; };
constexpr auto minus40 = [](double d) { return d - 40; };
// Centred on 128, which gives 0; raw 0 gives -100 and raw 255 gives 99.21875.
constexpr auto fuelTrim = [](double d) { return (d * 100 - 12800) / 128; };
constexpr auto times3 = [](double d) { return d * 3; };
constexpr auto quarter = [](double d) { return d / 4; };
// Also centred on 128, in half steps: 148 gives 10 and 108 gives -10.
constexpr auto advance = [](double d) { return (d - 128) / 2; };
constexpr auto hundredth = [](double d) { return d / 100; };
// Raw 90 gives 0.45.
constexpr auto oxygenVolts = [](double d) { return d * 0.005; };
// Tenths with an offset of 40: 4400 gives 440 - 40 = 400.
constexpr auto catalystCelsius = [](double d) { return d / 10 - 40; };

constexpr PidGroup D = PidGroup::DiagCount;
constexpr PidGroup E = PidGroup::Engine;
constexpr PidGroup S = PidGroup::Sensor;
constexpr PidTask M = PidTask::Meter;
constexpr UserScaling Scaled = UserScaling::On;
constexpr UserScaling Unscaled = UserScaling::Off;
constexpr PositiveSign Plus = PositiveSign::Plus;
constexpr PositiveSign Plain = PositiveSign::Plain;

// An element of -1 means the row has no meter, and decimals of -1 mean the value is not rounded.
// Rows follow neither PID nor element order; 3E, for example, is element 9 and 3D element 10. Each
// PID, and each meter element within a group, must appear once, because the lookups stop at the
// first match.
constexpr std::array<PidRow, 32> rows{{
    {0x01, "01", D, PidTask::DiagCount, -1, raw, -1, Unscaled, Plain},
    {0x05, "05", E, M, 4, minus40, -1, Scaled, Plain},
    {0x0C, "0C", E, M, 1, quarter, 1, Scaled, Plain},
    {0x0D, "0D", E, M, 0, raw, -1, Scaled, Plain},
    {0x0E, "0E", E, M, 3, advance, 1, Scaled, Plain},
    {0x0F, "0F", E, M, 5, minus40, -1, Scaled, Plain},
    {0x11, "11", E, M, 2, percentOf255, 1, Scaled, Plain},
    {0x2E, "2E", E, M, 6, percentOf255, 1, Scaled, Plain},
    {0x33, "33", E, M, 7, raw, -1, Scaled, Plain},
    {0x2F, "2F", E, M, 8, percentOf255, 1, Scaled, Plain},
    {0x0B, "0B", E, M, 9, raw, -1, Scaled, Plain},
    {0x2C, "2C", E, M, 10, percentOf255, 1, Scaled, Plain},
    {0x04, "04", E, M, 11, percentOf255, 1, Scaled, Plain},
    {0x06, "06", E, M, 12, fuelTrim, 1, Scaled, Plus},
    {0x07, "07", E, M, 13, fuelTrim, 1, Scaled, Plus},
    {0x08, "08", E, M, 14, fuelTrim, 1, Scaled, Plus},
    {0x09, "09", E, M, 15, fuelTrim, 1, Scaled, Plus},
    {0x0A, "0A", E, M, 16, times3, -1, Scaled, Plain},
    {0x10, "10", E, M, 17, hundredth, 2, Scaled, Plain},
    {0x03, "03", E, PidTask::FuelSystem, -1, raw, -1, Unscaled, Plain},
    {0x14, "14", S, M, 0, oxygenVolts, -1, Scaled, Plain},
    {0x15, "15", S, M, 1, oxygenVolts, -1, Scaled, Plain},
    {0x16, "16", S, M, 2, oxygenVolts, -1, Scaled, Plain},
    {0x17, "17", S, M, 3, oxygenVolts, -1, Scaled, Plain},
    {0x18, "18", S, M, 4, oxygenVolts, -1, Scaled, Plain},
    {0x19, "19", S, M, 5, oxygenVolts, -1, Scaled, Plain},
    {0x1A, "1A", S, M, 6, oxygenVolts, -1, Scaled, Plain},
    {0x1B, "1B", S, M, 7, oxygenVolts, -1, Scaled, Plain},
    // Catalyst temperatures come in tenths: one decimal keeps binary noise out (-0.8, not -0.799999999999997).
    {0x3C, "3C", S, M, 8, catalystCelsius, 1, Scaled, Plain},
    {0x3E, "3E", S, M, 9, catalystCelsius, 1, Scaled, Plain},
    {0x3D, "3D", S, M, 10, catalystCelsius, 1, Scaled, Plain},
    {0x3F, "3F", S, M, 11, catalystCelsius, 1, Scaled, Plain},
}};

} // namespace

std::span<const PidRow> pidTable() { return rows; }

const PidRow* pidRow(std::int32_t pid)
{
    for (const PidRow& row : rows)
        if (row.pid == pid)
            return &row;
    return nullptr;
}

// The task test leaves out the rows for the code count and the fuel system, which have no meter
// element.
const PidRow* meterRow(PidGroup group, std::int32_t element)
{
    for (const PidRow& row : rows)
        if (row.group == group && row.task == PidTask::Meter && row.element == element)
            return &row;
    return nullptr;
}

// For PID 11 a raw 128 gives 12800 / 255, about 50.196, rounded to 50.2. The row's user scaling
// and plus sign are not applied here.
double pidValue(const PidRow& row, std::int32_t data)
{
    const double value = row.formula(static_cast<double>(data));
    return row.decimals < 0 ? value : roundHalfEven(value, row.decimals);
}

} // namespace velkari
