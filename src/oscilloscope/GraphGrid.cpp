/*
 * Lays out the graph and paints its static background. setGridGeometry writes every position into
 * the shared Oscilloscope object, and the drawing helpers only read it back, so it has to run
 * before drawGridLayer and again after a change of picture size, time base, trigger position or
 * ground row. It also reads Oscillo_mode, so the mode must be set first. drawGridLayer then paints
 * from back to front: black, grid lines, trigger triangle, ground marks and finally the texts.
 */
#include "oscilloscope/GraphGrid.h"

#include "oscilloscope/GraphMath.h"
#include "oscilloscope/GraphRaster.h"
#include "oscilloscope/GraphTexts.h"
#include "core/Rounding.h"

#include <algorithm>
#include <limits>

namespace velkari {
namespace {

constexpr QRgb gridColour = qRgb(0, 100, 0);
constexpr QRgb markerColour = qRgb(255, 0, 0);
constexpr QRgb textColour = qRgb(230, 230, 230);

// Caption rows of channels 1 to 6: x offset from the plot's left edge and y below its bottom.
struct CaptionPlace {
    std::int32_t dx;
    std::int32_t dy;
};
constexpr CaptionPlace captionPlaces[Oscilloscope::ChannelCount] = {
    {0, 5}, {0, 17}, {170, 5}, {170, 17}, {340, 5}, {340, 17}};

// Halves go to the even number; the divisor must not be zero.
std::int32_t roundedRatio(std::int32_t value, std::int32_t divisor)
{
    return static_cast<std::int32_t>(roundHalfEven(double(value) / divisor));
}

void drawGridLines(const Oscilloscope& m, QImage& layer)
{
    // The 64-bit counter cannot overflow while stepping past the edge. grid_width must be positive
    // or the loop would not end; setGridGeometry sets it to 30.
    for (std::int64_t x = m.graph_x_start; x <= m.graph_width; x += m.grid_width)
        graph::drawLine(layer, QPoint(int(x), m.graph_y_start), QPoint(int(x), m.graph_height), gridColour);
    for (std::int64_t y = m.graph_y_start; y <= m.graph_height; y += m.grid_width)
        graph::drawLine(layer, QPoint(m.graph_x_start, int(y)), QPoint(m.graph_width, int(y)), gridColour);
}

// A filled red triangle above the top grid line, its tip on the trigger position.
void drawTriggerMarker(const Oscilloscope& m, QImage& layer)
{
    // The outline is closed because the last stroke ends on the tip, which the first stroke has
    // already painted. The fill seed three pixels above the tip lies between the slanted sides,
    // and a marker off the picture is cut by the line and fill routines.
    const int x = m.trig_x_V_Position;
    const int top = m.graph_y_start;
    graph::LinePen pen(layer, markerColour);
    pen.moveTo(QPoint(x, top));
    pen.lineTo(QPoint(x + 4, top - 8));
    pen.lineTo(QPoint(x - 4, top - 8));
    pen.lineTo(QPoint(x, top));
    graph::floodFillToBorder(layer, QPoint(x, top - 3), markerColour, markerColour);
}

// A small mark per channel in the margin left of the grid, on the channel's ground row.
void drawGroundMarkers(const Oscilloscope& m, QImage& layer)
{
    for (std::int32_t n = 1; n <= graph::channelCount(m); ++n) {
        if (m.ch_Enable(n) != 1)
            continue;
        // Squares_y counts the horizontal grid lines, so the bottom line is row Squares_y - 1.
        // With 11 lines and ground division 2, the mark sits 8 cells below the top, at y = 20 + 8
        // * 30 = 260.
        const std::int64_t rows = std::int64_t(m.Squares_y) - m.ch_GND_div(n) - 1;
        const std::int32_t y = graph::toPixel(m.graph_y_start + rows * m.grid_width);
        graph::LinePen pen(layer, graph::colourFromBgr(m.ch_LineColor(n)));
        pen.moveTo(QPoint(m.graph_x_start, y));
        // The mark reaches n pixels into the margin, so channels sharing a ground row keep
        // separate vertical strokes. Channel 6 ends at x = 0, using up the 6-pixel margin.
        pen.lineTo(QPoint(m.graph_x_start - n, y));
        pen.lineTo(QPoint(m.graph_x_start - n, y + 5));
    }
}

void drawTexts(const Oscilloscope& m, const QString& title, QImage& layer)
{
    graph::TextPen pen(layer);
    pen.draw(m.graph_x_start, 0, title, textColour);
    // The time base text starts further right in trigger mode than in roll mode.
    const int timeBaseX = m.graph_x_start + (m.Oscillo_mode == 0 ? 200 : 285);
    pen.draw(timeBaseX, 0, graph::timeBaseText(m.sch_time_div, m.sch_time_div_unit), textColour);
    for (std::int32_t j = 1; j <= graph::channelCount(m); ++j) {
        if (m.ch_Enable(j) != 1)
            continue;
        const QRgb colour = graph::colourFromBgr(m.ch_LineColor(j));
        pen.draw(m.label_x(j), m.label_y(j), graph::scaleCaption(m, j), colour);
        // The second caption row depends on the mode: roll mode names each enabled channel,
        // trigger mode describes only those with their trigger on.
        if (m.Oscillo_mode == 0)
            pen.draw(m.label2_x(j), m.label2_y(j), graph::channelCaption(j), colour);
        else if (m.ch_Trigger(j) == 1)
            pen.draw(m.label2_x(j), m.label2_y(j), graph::triggerCaption(m, j), colour);
    }
}

} // namespace

// Only ch_Trigger decides; ch_Enable is not consulted.
std::int32_t graphModeFor(const Oscilloscope& OscilloDB)
{
    for (std::int32_t c = 1; c <= graph::channelCount(OscilloDB); ++c)
        if (OscilloDB.ch_Trigger(c) == 1)
            return 1;
    return 0;
}

void setGridGeometry(Oscilloscope& m, QSize picture)
{
    m.grid_width = 30;
    m.graph_x_start = 6;
    m.graph_y_start = 20;
    m.graph_y_string_space = 54;
    const std::int32_t w = picture.width();
    const std::int32_t h = picture.height();
    m.graph_height = h - m.graph_y_string_space;
    // Cuts the height to whole cells and adds one. For a picture 400 high: 346 - (326 % 30) + 1 =
    // 321, with the bottom grid line at 320. The extra pixel matters because drawLine leaves out
    // its end point, so a line to 321 still paints row 320.
    m.graph_height = m.graph_height - ((m.graph_height - m.graph_y_start) % m.grid_width) + 1;
    m.graph_width = w - ((w - m.graph_x_start) % m.grid_width) + 1;
    // The two counts differ in meaning because of the margins. A width of 577 gives 19.2, rounded
    // to 19, the number of cells; a height of 321 gives 10.7, rounded to 11, one more than its 10
    // cells.
    m.Squares_x = roundedRatio(m.graph_width, m.grid_width);
    m.Squares_y = roundedRatio(m.graph_height, m.grid_width);
    m.picturebox_width = w;
    m.picturebox_height = h;
    if (m.Oscillo_mode == 0 && m.t_Recorder == 2) {
        // Multiplied in 64 bits and then clamped, since a long time base could overflow the 32-bit
        // timer limit. The timer restarts at 0, so each new layout in this mode begins a full
        // period.
        const std::int64_t period = (std::int64_t(m.Squares_x) - 1) * m.sch_time_div;
        m.t_Recorder_timer_MAX = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            period, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        m.t_Recorder_timer = 0;
    }
    // Places are set for all six channels, whatever t_ch_MAX says. The order counts: label2 is
    // derived from label, and value_x from label2.
    for (std::int32_t c = 1; c <= Oscilloscope::ChannelCount; ++c) {
        const CaptionPlace& place = captionPlaces[c - 1];
        m.set_label_x(c, m.graph_x_start + place.dx);
        m.set_label_y(c, m.graph_height + place.dy);
        m.set_label2_x(c, m.label_x(c));
        m.set_label2_y(c, m.label_y(c) + 24);
        m.set_value_x(c, m.label2_x(c) + 24);
    }
    // Ground offsets are pixels above the bottom edge, which traceY subtracts from graph_height.
    for (std::int32_t c = 1; c <= graph::channelCount(m); ++c)
        m.set_GND_Position(c, graph::toPixel(std::int64_t(m.grid_width) * m.ch_GND_div(c)));
    m.trig_x_V_Position = graph::toPixel(m.graph_x_start + std::int64_t(m.sch_Position_div) * m.grid_width);
}

void drawGridLayer(const Oscilloscope& m, const QString& title, QImage& layer)
{
    // The fill removes the previous background, so a layer can be reused. Texts come last, which
    // also means their painter is not yet active while the line routines write straight into the
    // image memory.
    layer.fill(Qt::black);
    drawGridLines(m, layer);
    if (m.Oscillo_mode == 1)
        drawTriggerMarker(m, layer);
    drawGroundMarkers(m, layer);
    drawTexts(m, title, layer);
}

} // namespace velkari
