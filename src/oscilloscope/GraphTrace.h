#pragma once
#include "oscilloscope/model/Oscilloscope.h"

#include <QImage>
#include <cstdint>

namespace velkari::graph {

// One channel's polyline through its points first to last (Array_xy_x and the channel's y table).
// No segment reaches a point whose sample holds no value: the trace has a gap there and resumes
// at the next point that holds one. A point with only gaps beside it shows as its one pixel.
void drawChannelTrace(const Oscilloscope& m, std::int32_t channel, std::int32_t first, std::int32_t last,
                      QImage& layer);

} // namespace velkari::graph
