/*
 * Turns the ring of samples into roll-mode polylines. One pass walks back from the newest slot and
 * fixes the x shared by the channels, then a second walks the same slots per drawable channel for
 * y. Drawing reads those tables, so it has to follow with the count that pass returned.
 */
#include "oscilloscope/RollDrawing.h"

#include "oscilloscope/GraphMath.h"
#include "oscilloscope/GraphTrace.h"
#include "core/Rounding.h"

namespace velkari {

void making_xy_Graph(Oscilloscope& m, std::int32_t& count_GDI)
{
    const std::int32_t last = graph::ringLast(m);
    const double newest = m.Array_mem_time(m.Array_mem_now);
    std::int32_t points = 0;
    for (std::int32_t slot = m.Array_mem_now; points <= last; slot = graph::slotBefore(slot, last)) {
        const double t = m.Array_mem_time(slot);
        const double x = m.graph_width - roundHalfEven(graph::pixelsForSpan(m, newest - t));
        // A 500 pixel plot drops a sample 540 pixels old, since 500 - 540 = -40; a time of zero or
        // less ends the walk too.
        if (t <= 0 || x <= -40)
            break;
        m.set_Array_xy_x(points++, graph::toPixel(x));
    }
    count_GDI = points > 0 ? points - 1 : 0;

    for (std::int32_t n = 1; n <= Oscilloscope::ChannelCount; ++n) {
        if (!graph::channelDrawable(m, n))
            continue;
        std::int32_t slot = m.Array_mem_now;
        for (std::int32_t i = 0; i <= count_GDI; ++i, slot = graph::slotBefore(slot, last))
            m.setChannelPointY(n, i, graph::traceY(m, n, m.channelSample(n, slot)));
    }
}

void drawing_xy_Graph(const Oscilloscope& m, std::int32_t count_GDI, QImage& layer)
{
    const std::int32_t lastPoint = std::min(count_GDI, graph::ringLast(m));
    for (std::int32_t n = 1; n <= Oscilloscope::ChannelCount; ++n)
        if (graph::channelDrawable(m, n))
            graph::drawChannelTrace(m, n, 0, lastPoint, layer);
}

} // namespace velkari
