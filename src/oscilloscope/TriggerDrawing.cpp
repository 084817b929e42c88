/*
 * Lays out a capture as two polylines that both start at the trigger sample, one running back in
 * time and one forward. The x pass fills a single point table, left half first, and the y pass has
 * to walk the slots in the same order so that x and y of a point come from one sample. Drawing
 * takes the two end indexes that the layout produced.
 */
#include "oscilloscope/TriggerDrawing.h"

#include "oscilloscope/GraphMath.h"
#include "oscilloscope/GraphTrace.h"
#include "core/Rounding.h"

#include <algorithm>

namespace velkari {
namespace {

// Samples newer than the trigger sample.
std::int32_t samplesAfterTrigger(const Oscilloscope& m, std::int32_t trigger, std::int32_t last)
{
    const std::int32_t now = m.Array_mem_now;
    // The second form counts across the ring's end: with last 9, trigger 8 and now 2 it gives 2 -
    // 8 + 9 + 1 = 4, the slots 9, 0, 1 and 2.
    return now >= trigger ? now - trigger : now - trigger + last + 1;
}

double xFromTrigger(const Oscilloscope& m, double triggerTime, double t)
{
    return m.trig_x_V_Position + roundHalfEven(graph::pixelsForSpan(m, t - triggerTime));
}

void fillHalfY(Oscilloscope& m, std::int32_t firstPoint, std::int32_t lastPoint, std::int32_t firstSlot,
               bool backwards, std::int32_t last)
{
    for (std::int32_t n = 1; n <= Oscilloscope::ChannelCount; ++n) {
        if (!graph::channelDrawable(m, n))
            continue;
        std::int32_t slot = firstSlot;
        for (std::int32_t k = firstPoint; k <= lastPoint; ++k) {
            m.setChannelPointY(n, k, graph::traceY(m, n, m.channelSample(n, slot)));
            slot = backwards ? graph::slotBefore(slot, last) : graph::slotAfter(slot, last);
        }
    }
}

} // namespace

void making_xy_Graph_trig(Oscilloscope& m, std::int32_t& count_GDI_L, std::int32_t& count_GDI_R)
{
    const std::int32_t last = graph::ringLast(m);
    const std::int32_t trigger = std::clamp(m.trig_mem_array, 0, last);
    const double triggerTime = m.Array_mem_time(trigger);
    const std::int32_t after = samplesAfterTrigger(m, trigger, last);
    // The right half holds at most the trigger sample and every later one, so the left half
    // leaves it that room and so never reaches slots written after the trigger either.
    const std::int32_t leftCapacity = std::max(1, last - after);

    std::int32_t k = 0;
    // With last 9 and 4 samples after the trigger, the left half may take points 0 to 4, and a
    // completed capture's right half then ends at point 9 at most.
    for (std::int32_t slot = trigger; k < leftCapacity; slot = graph::slotBefore(slot, last)) {
        const double t = m.Array_mem_time(slot);
        const double x = xFromTrigger(m, triggerTime, t);
        if (t <= 0 || x < -40)
            break;
        m.set_Array_xy_x(k++, graph::toPixel(x));
    }
    count_GDI_L = std::max(0, k - 1);

    std::int32_t r = std::min(count_GDI_L + 1, last);
    const std::int32_t state = m.trig_State(m.trig_ch_now);
    // Capturing shows the samples before the newest one, a completed capture the newest too.
    const std::int32_t rightPoints = state == Oscilloscope::TriggerCapturing ? after
                                     : state == Oscilloscope::TriggerComplete ? after + 1
                                                                              : 0;
    for (std::int32_t slot = trigger; r <= last && r - count_GDI_L <= rightPoints; slot = graph::slotAfter(slot, last)) {
        const double t = m.Array_mem_time(slot);
        const double x = xFromTrigger(m, triggerTime, t);
        // The last test stops at a slot whose time lies before the trigger's, which does not
        // belong to the right half.
        if (t <= 0 || x > m.graph_width + 60 || x < m.trig_x_V_Position)
            break;
        m.set_Array_xy_x(r++, graph::toPixel(x));
    }
    // With no right-hand points both ends are equal, so the range from count_GDI_L + 1 to
    // count_GDI_R is empty.
    count_GDI_R = std::max(r - 1, count_GDI_L);

    fillHalfY(m, 0, count_GDI_L, trigger, true, last);
    fillHalfY(m, count_GDI_L + 1, count_GDI_R, trigger, false, last);
}

void drawing_xy_Graph_trig(const Oscilloscope& m, std::int32_t count_GDI_L, std::int32_t count_GDI_R, QImage& layer)
{
    const std::int32_t last = graph::ringLast(m);
    // The counts come from the caller, so they are held to the ring's last index before the tables
    // are read.
    const std::int32_t leftEnd = std::min(count_GDI_L, last);
    const std::int32_t rightEnd = std::min(count_GDI_R, last);
    for (std::int32_t n = 1; n <= Oscilloscope::ChannelCount; ++n) {
        if (!graph::channelDrawable(m, n))
            continue;
        graph::drawChannelTrace(m, n, 0, leftEnd, layer);
        graph::drawChannelTrace(m, n, count_GDI_L + 1, rightEnd, layer);
    }
}

} // namespace velkari
