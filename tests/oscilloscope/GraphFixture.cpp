/*
 * Prepares what a graph test needs, from a fixed clock and fonts to a device with everything read
 * and a canvas with its grid drawn, and holds the pixel checks for the resulting pictures. The
 * checks compare colours without alpha and cut a rectangle to the image before reading it.
 */
#include "GraphFixture.h"

#include "oscilloscope/GraphRaster.h"
#include "platform/LocalTime.h"

#include <QFont>

namespace velkari::test {

void GraphTest::SetUp()
{
    ProgramFolderTest::SetUp();
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    LocalTime::setOverride([] { return LocalTimeValue{2024, 1, 2, 2, 9, 5, 3, 7}; });
    model = std::make_unique<Oscilloscope>();
    model->Param_ALL_Clear();
    device = std::make_unique<ELM327_Info>();
    device->Param_ALL_Clear();
    // Has to precede drawGrid(), which draws from the device as well as the model.
    readEverything();
    canvas = std::make_unique<GraphCanvas>();
    drawGrid();
}

void GraphTest::readEverything()
{
    for (std::int32_t pid = 0; pid <= ELM327_Info::PidIndexMax; ++pid) {
        device->set_PID_Receive_Read(pid, 1);
        device->set_PID_Receive_lasttime(pid, device->t_nowtime);
        device->set_PID_Receive_Recorded(pid, 1);
    }
    // The battery keeps its reading time outside the PID table, so the loop above does not cover
    // it.
    device->BattVolt_lasttime = device->t_nowtime;
    for (std::int32_t k = 0; k <= ELM327_Info::DerivedIndexMax; ++k) {
        device->set_OP_Computed_time(k, device->t_nowtime);
        device->set_OP_Recorded(k, 1);
    }
}

void GraphTest::TearDown()
{
    // The override is static and would otherwise reach the next test.
    LocalTime::setOverride({});
    ProgramFolderTest::TearDown();
}

void GraphTest::onlyChannel(std::int32_t channel)
{
    // A number outside 1 to 6, such as 0, matches no channel and switches all six off.
    for (std::int32_t c = 1; c <= 6; ++c)
        model->set_ch_Enable(c, c == channel ? 1 : 0);
}

void GraphTest::fillRing(std::int32_t count, double start, double spacing,
                         const std::function<double(std::int32_t, std::int32_t)>& value)
{
    for (std::int32_t step = 0; step < count; ++step) {
        // Past the last slot the ring wraps and overwrites its oldest entries, while value() still
        // gets the running step. With count 3, start 100 and spacing 50, slots 0 to 2 hold the
        // times 100, 150 and 200, and slot 2 is the newest.
        const std::int32_t slot = step % (Oscilloscope::RingIndexMax + 1);
        model->set_Array_mem_time(slot, start + step * spacing);
        for (std::int32_t c = 1; c <= 6; ++c)
            model->setChannelSample(c, slot, value(c, step));
    }
    model->Array_mem_now = (count - 1) % (Oscilloscope::RingIndexMax + 1);
}

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

QRgb bgr(std::int32_t colour)
{
    // Masked like at(), so the two compare directly.
    return graph::colourFromBgr(colour) & 0xFFFFFF;
}

bool readsAt(const QImage& image, int x, int y, const QString& text, QRgb colour, int rightEdge)
{
    // The inner scope below ends the pen before the reference is read.
    QImage reference = graph::blackLayer(image.size());
    {
        graph::TextPen pen(reference, rightEdge);
        pen.draw(x, y, text, colour);
    }
    QRect ink;
    for (int row = 0; row < reference.height(); ++row)
        for (int column = 0; column < reference.width(); ++column)
            if (at(reference, column, row) != 0)
                ink |= QRect(column, row, 1, 1);
    // Blank or black text leaves no ink, and sameArea() answers true for an empty area, so that
    // case is refused first.
    return !ink.isEmpty() && sameArea(image, reference, ink);
}

bool anyPixel(const QImage& image, QRect area, QRgb colour)
{
    // For a rectangle outside the image the cut is empty, the loops do not run and the answer is
    // false.
    const QRect cut = area & image.rect();
    for (int y = cut.top(); y <= cut.bottom(); ++y)
        for (int x = cut.left(); x <= cut.right(); ++x)
            if (at(image, x, y) == (colour & 0xFFFFFF))
                return true;
    return false;
}

bool sameArea(const QImage& a, const QImage& b, QRect area)
{
    const QRect cut = area & a.rect() & b.rect();
    for (int y = cut.top(); y <= cut.bottom(); ++y)
        for (int x = cut.left(); x <= cut.right(); ++x)
            if (at(a, x, y) != at(b, x, y))
                return false;
    return true;
}

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace velkari::test
