/*
 * Draws the oscilloscope picture in layers: a static grid, a working frame that starts as a copy
 * of the grid, and the finished picture on show. draw_Graph_zero must come first, since it sets
 * the geometry and the grid that the other steps build on. After that, each call of draw_Graph or
 * draw_trig_Graph takes one sample into the model's ring, draws from it and advances the ring.
 * pictureChanged is called after the shown picture has been replaced.
 */
#include "oscilloscope/GraphCanvas.h"

#include "oscilloscope/GraphGrid.h"
#include "oscilloscope/GraphMath.h"
#include "oscilloscope/GraphRaster.h"
#include "oscilloscope/GraphSampling.h"
#include "oscilloscope/GraphTexts.h"
#include "oscilloscope/RollDrawing.h"
#include "oscilloscope/TriggerDrawing.h"
#include "oscilloscope/TriggerMachine.h"

namespace velkari {
namespace {

constexpr QRgb textColour = qRgb(230, 230, 230);

// Channels are numbered from 1. A completed capture counts too, so its final picture is still
// drawn before the channel goes into hold-off.
bool captureOnShow(const Oscilloscope& m)
{
    for (std::int32_t c = 1; c <= Oscilloscope::ChannelCount; ++c) {
        const std::int32_t state = m.trig_State(c);
        if (state == Oscilloscope::TriggerCapturing || state == Oscilloscope::TriggerComplete)
            return true;
    }
    return false;
}

} // namespace

GraphCanvas::GraphCanvas(QSize pictureSize)
    : grid_(graph::blackLayer(pictureSize)), frame_(graph::blackLayer(pictureSize)), shown_(graph::blackLayer(pictureSize))
{
}

// The layers keep their size, so the canvas can be drawn on again after another draw_Graph_zero.
void GraphCanvas::unload()
{
    grid_ = graph::blackLayer(grid_.size());
    frame_ = graph::blackLayer(grid_.size());
    shown_ = graph::blackLayer(grid_.size());
    Graph_TimeStamp = {};
    Trig_Snapshot_Flag = 0;
    showFrame();
}

void GraphCanvas::showFrame()
{
    if (pictureChanged)
        pictureChanged();
}

void GraphCanvas::draw_Graph_zero(Oscilloscope& m, const ELM327_Info& device)
{
    const std::int32_t mode = graphModeFor(m);
    // The comparison has to precede the assignment below. -1 marks that there is no previous
    // sample, which makes draw_trig_Graph skip its trigger check once.
    if (mode != m.Oscillo_mode) {
        m.Array_mem_old = -1;
        Trig_Snapshot_Flag = 0;
    }
    m.Oscillo_mode = mode;
    setGridGeometry(m, grid_.size());
    drawGridLayer(m, device.Application_title2, grid_);
    // Shows the bare grid until the next step draws traces; the frame layer is left as it was.
    shown_ = grid_;
    showFrame();
}

void GraphCanvas::draw_Graph(Oscilloscope& m, const ELM327_Info& device, double vn_time)
{
    sampling_Graph(m, device, vn_time);
    std::int32_t count = 0;
    making_xy_Graph(m, count);
    // Starting from the grid wipes the previous step's traces and texts. QImage shares its data
    // until one side is drawn on, so the grid itself stays unchanged.
    frame_ = grid_;
    drawing_xy_Graph(m, count, frame_);
    Graph_TimeStamp = LocalTime::now();
    const std::int32_t last = graph::ringLast(m);
    // Kept in a local because the live values and the rate belong to the sample just taken, and
    // advanceRing moves the model's index on.
    const std::int32_t now = m.Array_mem_now;
    {
        // The pen exists only within this block, so it is gone before the frame is patched and
        // copied to the shown picture.
        graph::TextPen pen(frame_);
        pen.draw(m.graph_x_start + 387, 0, graph::stampText(Graph_TimeStamp), textColour);
        for (std::int32_t n = 1; n <= graph::channelCount(m); ++n)
            if (graph::channelSampled(m, n))
                pen.draw(m.value_x(n), m.label2_y(n),
                         graph::valueText(m.channelSample(n, now), m.PID_Graph_Unit(m.ch_PID(n))), textColour);
        // The rate comes from the times of this slot and the one before it; no text is drawn when
        // sampleRateText returns nothing.
        if (const auto rate = graph::sampleRateText(m.Array_mem_time(now), m.Array_mem_time(graph::slotBefore(now, last))))
            pen.draw(m.graph_x_start + 320, 0, *rate, textColour);
    }
    advanceRing(m);
    // Restores the margin left of the plot from the grid, removing any part of a trace that ran
    // into it.
    graph::copyArea(frame_, grid_, QRect(0, 0, m.graph_x_start, m.picturebox_height));
    shown_ = frame_;
    showFrame();
}

void GraphCanvas::draw_trig_Graph(Oscilloscope& m, const ELM327_Info& device, double vn_time)
{
    sampling_Graph(m, device, vn_time);
    // A trigger compares the new sample with the previous one, so the first sample after a change
    // of mode is only recorded.
    if (m.Array_mem_old >= 0)
        for (std::int32_t c = 1; c <= Oscilloscope::ChannelCount; ++c)
            judgment_trigger(c, m, m.channelSample(c, m.Array_mem_now), m.channelSample(c, m.Array_mem_old), vn_time,
                             Graph_TimeStamp);
    // With no capture running or complete, nothing is redrawn and the last picture stays on show.
    if (captureOnShow(m)) {
        std::int32_t left = 0;
        std::int32_t right = 0;
        making_xy_Graph_trig(m, left, right);
        frame_ = grid_;
        drawing_xy_Graph_trig(m, left, right, frame_);
        {
            // The strip right of the plot is restored from the grid layer: the texts end before it.
            graph::TextPen pen(frame_, m.graph_width);
            pen.draw(m.graph_x_start + 350, 0, QStringLiteral("Triger: ") + graph::stampText(Graph_TimeStamp),
                     textColour);
            pen.draw(m.graph_x_start + 130, 0, graph::triggerModeText(m, m.trig_ch_now), textColour);
        }
        for (std::int32_t n = 1; n <= graph::channelCount(m); ++n) {
            if (m.trig_State(n) != Oscilloscope::TriggerComplete)
                continue;
            // Done after drawing, because this state is what made the picture appear. Unless
            // another channel is capturing, the finished picture then stays on show. The flag is
            // only raised here, not cleared.
            m.set_trig_State(n, Oscilloscope::TriggerHoldOff);
            if (m.ch_Snapshot(n) == 1)
                Trig_Snapshot_Flag = 1;
        }
        graph::copyArea(frame_, grid_, QRect(0, 0, m.graph_x_start, m.picturebox_height));
        graph::copyArea(frame_, grid_, QRect(m.graph_width, 0, m.picturebox_width, m.picturebox_height));
        shown_ = frame_;
        showFrame();
    }
    // Runs whether or not a picture was drawn, and before the ring advances, so the next step
    // compares against the sample just taken.
    m.Array_mem_old = m.Array_mem_now;
    advanceRing(m);
}

} // namespace velkari
