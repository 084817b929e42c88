#pragma once
#include "oscilloscope/model/Oscilloscope.h"

#include <QImage>
#include <cstdint>

namespace velkari {

// Points of the roll-mode polylines, newest sample first at the plot's right edge;
// count_GDI becomes the index of the last point (0 with at most one point).
void making_xy_Graph(Oscilloscope& OscilloDB, std::int32_t& count_GDI);

// One polyline per drawable channel through points 0 to count_GDI, channel 6 on top, with a gap
// wherever a sample holds no value.
void drawing_xy_Graph(const Oscilloscope& OscilloDB, std::int32_t count_GDI, QImage& layer);

} // namespace velkari
