#pragma once
#include "oscilloscope/model/Oscilloscope.h"

#include <QImage>
#include <cstdint>

namespace velkari {

// Points of a capture around the trigger sample: 0 to count_GDI_L the trigger sample and the
// samples before it, count_GDI_L + 1 to count_GDI_R the trigger sample and those after it.
// Both halves always fit the point tables together.
void making_xy_Graph_trig(Oscilloscope& OscilloDB, std::int32_t& count_GDI_L, std::int32_t& count_GDI_R);

// The two polylines of every drawable channel, channel 6 on top, with a gap wherever a sample
// holds no value.
void drawing_xy_Graph_trig(const Oscilloscope& OscilloDB, std::int32_t count_GDI_L, std::int32_t count_GDI_R,
                           QImage& layer);

} // namespace velkari
