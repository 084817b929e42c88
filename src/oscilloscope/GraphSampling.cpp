/*
 * Turns the device model's readings into graph samples, one slot per step. graphSourceValue first
 * refuses unknown numbers and kinds, then lets holdsValue choose between a real value and
 * NoSample, and only then reads the table that belongs to the number and kind. sampling_Graph
 * fills slot Array_mem_now without moving it, so advanceRing has to run before the next step or
 * that step overwrites the same slot.
 */
#include "oscilloscope/GraphSampling.h"

#include "oscilloscope/GraphMath.h"
#include "core/Readings.h"
#include "core/Rounding.h"

namespace velkari {
namespace {

// Value numbers from here on are derived values, and the rest is their index: 1001 is index 1, the
// distance.
constexpr std::int32_t derivedFirst = 1000;
constexpr std::int32_t distanceIndex = 1;

// The travelled distance lives in the distance meter's count, not in the derived-value table.
double derivedCurrent(const ELM327_Info& device, std::int32_t d)
{
    return d == distanceIndex ? device.odd_met_Cnt1 : device.OP_MakeData(d);
}

// A current value counts only as a reading of this tick; the extremes once one has been recorded.
bool holdsValue(const ELM327_Info& device, std::int32_t valueNumber, std::int32_t valueKind)
{
    const bool current = valueKind == Oscilloscope::ValueCurrent;
    if (valueNumber >= derivedFirst) {
        const std::int32_t d = valueNumber - derivedFirst;
        return current ? derivedReading(device, d) : device.OP_Recorded(d) == 1;
    }
    if (!current)
        return device.PID_Receive_Recorded(valueNumber) == 1;
    // Number 0 is the battery, which has its own check for current values; its extremes are looked
    // up like those of a PID.
    return valueNumber == 0 ? batteryReading(device) : pidReading(device, valueNumber);
}

} // namespace

std::optional<double> graphSourceValue(const ELM327_Info& device, std::int32_t valueNumber, std::int32_t valueKind)
{
    // Must come before holdsValue, which uses the number as an index.
    if (!graph::valueNumberUsable(valueNumber) || valueKind < Oscilloscope::ValueCurrent ||
        valueKind > Oscilloscope::ValueMaximum)
        return std::nullopt;
    if (!holdsValue(device, valueNumber, valueKind))
        return Oscilloscope::NoSample;
    if (valueNumber >= derivedFirst) {
        const std::int32_t d = valueNumber - derivedFirst;
        const double v = valueKind == Oscilloscope::ValueCurrent ? derivedCurrent(device, d)
                         : valueKind == Oscilloscope::ValueMinimum ? device.OP_MinData(d)
                                                                   : device.OP_MaxData(d);
        // Only derived values are rounded here, to three decimals: 12.3456 becomes 12.346.
        return roundHalfEven(v, 3);
    }
    if (valueKind == Oscilloscope::ValueMinimum)
        return device.PID_Receive_MinData(valueNumber);
    if (valueKind == Oscilloscope::ValueMaximum)
        return device.PID_Receive_MaxData(valueNumber);
    return valueNumber == 0 ? device.BattVoltMaked : device.PID_Receive_MakedData(valueNumber);
}

void sampling_Graph(Oscilloscope& OscilloDB, const ELM327_Info& device, double vn_time)
{
    const std::int32_t slot = OscilloDB.Array_mem_now;
    OscilloDB.set_Array_mem_time(slot, vn_time);
    for (std::int32_t c = 1; c <= Oscilloscope::ChannelCount; ++c) {
        if (OscilloDB.ch_Enable(c) != 1)
            continue;
        // NoSample is stored like a value and so replaces what the slot held a round ago; an empty
        // result stores nothing.
        if (const auto value = graphSourceValue(device, OscilloDB.ch_PID(c), OscilloDB.ch_value_type(c)))
            OscilloDB.setChannelSample(c, slot, *value);
    }
}

void advanceRing(Oscilloscope& OscilloDB)
{
    OscilloDB.Array_mem_now = graph::slotAfter(OscilloDB.Array_mem_now, graph::ringLast(OscilloDB));
}

} // namespace velkari
