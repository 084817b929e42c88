#include "oscilloscope/GraphTrace.h"

#include "oscilloscope/GraphMath.h"
#include "oscilloscope/GraphRaster.h"

namespace velkari::graph {

void drawChannelTrace(const Oscilloscope& m, std::int32_t n, std::int32_t first, std::int32_t last, QImage& layer)
{
    const auto isPoint = [&](std::int32_t k) { return k >= first && k <= last && m.channelPointY(n, k) != NoPoint; };
    LinePen pen(layer, colourFromBgr(m.ch_LineColor(n)));
    for (std::int32_t k = first; k <= last; ++k) {
        if (!isPoint(k))
            continue;
        const QPoint p(m.Array_xy_x(k), m.channelPointY(n, k));
        const bool joinsBefore = isPoint(k - 1);
        if (joinsBefore)
            pen.lineTo(p);
        else
            pen.moveTo(p);
        // A reading with only gaps beside it has no segment to show it; a walk of one point shows none.
        if (!joinsBefore && !isPoint(k + 1) && first < last)
            pen.dot();
    }
}

} // namespace velkari::graph
