/*
 * Turns samples and times into pixel positions for the graph and decides which channels can be
 * sampled or drawn. Settings are clamped or checked on the way, so odd model values do not reach a
 * division or a ring index unchecked.
 */
#include "oscilloscope/GraphMath.h"

#include "core/ELM327_Info.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>

namespace velkari::graph {

std::int32_t toPixel(double position)
{
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(position))
        return PixelLimit;
    const double rounded = roundHalfEven(std::clamp(position, double(-PixelLimit), double(PixelLimit)));
    return static_cast<std::int32_t>(rounded);
}

std::int32_t toPixel(std::int64_t position)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, -PixelLimit, PixelLimit));
}

bool valueNumberUsable(std::int32_t valueNumber)
{
    constexpr std::int32_t derivedFirst = 1000;
    return (valueNumber >= 0 && valueNumber <= ELM327_Info::PidIndexMax) ||
           (valueNumber >= derivedFirst && valueNumber <= derivedFirst + ELM327_Info::DerivedIndexMax);
}

bool scaleUsable(double unitsPerDivision)
{
    return std::isfinite(unitsPerDivision) && unitsPerDivision != 0.0;
}

bool channelSampled(const Oscilloscope& m, std::int32_t channel)
{
    return m.ch_Enable(channel) == 1 && valueNumberUsable(m.ch_PID(channel));
}

bool channelDrawable(const Oscilloscope& m, std::int32_t channel)
{
    return channelSampled(m, channel) && scaleUsable(m.PID_Volt_div(m.ch_PID(channel)));
}

double timePerDivision(const Oscilloscope& m)
{
    // The floor of 1 keeps pixelsForSpan from dividing by zero.
    return std::max(1.0, double(m.sch_time_div));
}

std::int32_t ringLast(const Oscilloscope& m)
{
    return std::clamp(m.t_memory_MAX, 0, Oscilloscope::RingIndexMax);
}

std::int32_t channelCount(const Oscilloscope& m)
{
    return std::clamp(m.t_ch_MAX, 0, Oscilloscope::ChannelCount);
}

std::int32_t slotBefore(std::int32_t slot, std::int32_t last)
{
    // With last = 99, slot 0 wraps to 99, and so does an out-of-range 150.
    return (slot <= 0 || slot > last) ? last : slot - 1;
}

std::int32_t slotAfter(std::int32_t slot, std::int32_t last)
{
    return (slot < 0 || slot >= last) ? 0 : slot + 1;
}

double pixelsForSpan(const Oscilloscope& m, double milliseconds)
{
    return milliseconds * m.grid_width / timePerDivision(m);
}

std::int32_t traceY(const Oscilloscope& m, std::int32_t channel, double value)
{
    if (!Oscilloscope::holdsSample(value))
        return NoPoint;
    // Expects a channel that passes channelDrawable. With height 320, grid width 40, value 50, 20
    // units per division and ground offset 60, y is 320 - 100 - 60 = 160.
    const double divisions = m.grid_width * value / m.PID_Volt_div(m.ch_PID(channel));
    return toPixel(double(m.graph_height) - roundHalfEven(divisions) - m.GND_Position(channel));
}

} // namespace velkari::graph
