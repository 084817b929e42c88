#pragma once
#include "oscilloscope/GraphCanvas.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "core/ELM327_Info.h"
#include "ProgramFolderTest.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace velkari::test {

// A graph at its factory defaults on the design-size picture, with a fixed local time and
// the system's font names mapped onto the installed gothic fonts.
class GraphTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Redraws the grid after settings were changed.
    void drawGrid() { canvas->draw_Graph_zero(*model, *device); }
    // The device model holds a reading of every value and a record of every extreme in the tick
    // at its clock, as after a tick that read them all; a test takes one away to make a gap.
    void readEverything();
    // Switches every channel off but the given one.
    void onlyChannel(std::int32_t channel);

    // Fills slots 0 .. count-1 as steps `spacing` ms apart from `start`, each channel's value
    // given by value(channel, step); Array_mem_now names the newest slot.
    void fillRing(std::int32_t count, double start, double spacing,
                  const std::function<double(std::int32_t, std::int32_t)>& value);

    std::unique_ptr<Oscilloscope> model;
    std::unique_ptr<ELM327_Info> device;
    std::unique_ptr<GraphCanvas> canvas;
};

// The colour of a pixel without its alpha byte.
QRgb at(const QImage& image, int x, int y);
QRgb bgr(std::int32_t colour);

// Whether the text, drawn alone in the graph's font, reads exactly so at (x, y) in this colour:
// every pixel of its box equals a drawing of that text on black.
bool readsAt(const QImage& image, int x, int y, const QString& text, QRgb colour, int rightEdge = -1);
// Whether any pixel inside the rectangle has the colour.
bool anyPixel(const QImage& image, QRect area, QRgb colour);
// Whether the rectangle holds the same pixels in both images.
bool sameArea(const QImage& a, const QImage& b, QRect area);

QString utf8(const char* text);

} // namespace velkari::test
