#pragma once
#include "oscilloscope/model/Oscilloscope.h"

#include <cstdint>

namespace velkari::graph {

// Pixel positions beyond this lie far outside any picture; keeping them here keeps every
// later sum within 32 bits while a clipped line keeps its direction on screen.
constexpr std::int32_t PixelLimit = 1'000'000;

// The y of a point whose sample holds no value: no line reaches it. It lies beyond every clamped pixel.
constexpr std::int32_t NoPoint = -PixelLimit - 1;

// Nearest whole pixel (halves to even) held within +-PixelLimit; not-a-number lies below the picture.
std::int32_t toPixel(double position);
// The same for a whole-number sum that may leave 32 bits.
std::int32_t toPixel(std::int64_t position);

// Value numbers whose values the device model holds: battery, PIDs it keeps, the derived values.
bool valueNumberUsable(std::int32_t valueNumber);
// A vertical scale that can divide: finite and not zero (negative turns the trace upside down).
bool scaleUsable(double unitsPerDivision);
// Channel that gets a trace: switched on, with a usable value number and scale.
bool channelDrawable(const Oscilloscope& m, std::int32_t channel);
// Channel that is sampled and judged: switched on, with a usable value number.
bool channelSampled(const Oscilloscope& m, std::int32_t channel);

// Milliseconds per division as a divisor; a damaged setting below 1 ms counts as 1 ms.
double timePerDivision(const Oscilloscope& m);
// Last ring slot and last point number that the tables really have.
std::int32_t ringLast(const Oscilloscope& m);
// Channels to loop over in the drawing, never beyond the six the tables have.
std::int32_t channelCount(const Oscilloscope& m);

std::int32_t slotBefore(std::int32_t slot, std::int32_t last);
std::int32_t slotAfter(std::int32_t slot, std::int32_t last);

// Pixels between two clock values on the time axis, unrounded.
double pixelsForSpan(const Oscilloscope& m, double milliseconds);
// y of a channel's value: its ground row minus the value's divisions, rounded; NoPoint for no sample.
std::int32_t traceY(const Oscilloscope& m, std::int32_t channel, double value);

} // namespace velkari::graph
