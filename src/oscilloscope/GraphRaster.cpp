/*
 * Paints the graph's layers directly into image memory and its texts through QPainter. drawLine
 * cuts a line to the steps that can touch the image, and LineWalk then yields the same pixels for
 * them as an uncut walk would. LinePen chains such lines into polylines. Lines, dots and area
 * copies address rows as QRgb, so their images need 32 bits a pixel, as those from blackLayer
 * have.
 */
#include "oscilloscope/GraphRaster.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace velkari::graph {

QRgb colourFromBgr(std::int32_t bgr)
{
    // Red sits in the lowest byte, so 0x00FF8000 gives red 0, green 128, blue 255. The top byte is
    // dropped.
    const auto v = static_cast<std::uint32_t>(bgr);
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QImage blackLayer(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

namespace {

// Step range [first, last] of a line's pixels k = 0 .. steps-1 whose one coordinate,
// start + k * delta / steps, can lie within [0, limit); widened by one, checked per pixel later.
void narrowSteps(std::int64_t start, std::int64_t delta, std::int64_t steps, std::int64_t limit,
                 std::int64_t& first, std::int64_t& last)
{
    // The coordinate never changes here, so either every step is inside or none is. The range 1 to
    // 0 marks "none", and a second call for the other axis cannot widen it again.
    if (delta == 0) {
        if (start < 0 || start >= limit) {
            first = 1;
            last = 0;
        }
        return;
    }
    // The steps at which the coordinate reaches -1 and limit, the nearest positions outside. With
    // start -10, delta 100, steps 100 and limit 50 they are 9 and 60, which gives the range 8 to
    // 61 around the visible steps 10 to 59. A negative delta swaps the two, hence min and max.
    const double a = double(-1 - start) * double(steps) / double(delta);
    const double b = double(limit - start) * double(steps) / double(delta);
    first = std::max(first, std::int64_t(std::floor(std::min(a, b))) - 1);
    last = std::min(last, std::int64_t(std::ceil(std::max(a, b))) + 1);
}

// The pixels of a line in order: the major axis moves one pixel a step, the minor axis by
// k * |delta| / steps rounded to the nearer pixel, carried from pixel to pixel as an offset
// and the remainder of (2k|delta| + steps) / (2 steps).
class LineWalk {
public:
    // Jumps straight to step first without walking the steps before it. For dx 5 and dy 2 the
    // minor offsets are 0, 0, 1, 1, 2; starting at step 3, the remainder 3 * 4 + 5 = 17 over 10
    // gives offset 1 and carries 7, just as three calls of next() would.
    LineWalk(QPoint from, std::int64_t dx, std::int64_t dy, std::int64_t steps, std::int64_t first)
        : xMajor_(std::abs(dx) >= std::abs(dy)), majorStep_((xMajor_ ? dx : dy) < 0 ? -1 : 1),
          minorStep_((xMajor_ ? dy : dx) < 0 ? -1 : 1), twiceDelta_(2 * std::abs(xMajor_ ? dy : dx)),
          twiceSteps_(2 * steps)
    {
        major_ = (xMajor_ ? from.x() : from.y()) + majorStep_ * first;
        remainder_ = first * twiceDelta_ + steps;
        minor_ = (xMajor_ ? from.y() : from.x()) + minorStep_ * (remainder_ / twiceSteps_);
        remainder_ %= twiceSteps_;
    }
    std::int64_t x() const { return xMajor_ ? major_ : minor_; }
    std::int64_t y() const { return xMajor_ ? minor_ : major_; }
    void next()
    {
        major_ += majorStep_;
        remainder_ += twiceDelta_;
        // The minor delta is never longer than the major one, so this runs at most once a step.
        while (remainder_ >= twiceSteps_) {
            remainder_ -= twiceSteps_;
            minor_ += minorStep_;
        }
    }

private:
    // Must stay declared first: the initialisers of the other members read it, and members are
    // initialised in order of declaration.
    bool xMajor_;
    std::int64_t majorStep_, minorStep_, twiceDelta_, twiceSteps_;
    std::int64_t major_ = 0, minor_ = 0, remainder_ = 0;
};

} // namespace

void drawLine(QImage& image, QPoint from, QPoint to, QRgb colour)
{
    // Widened before subtracting, so that points far apart cannot overflow 32 bits.
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0)
        return;
    const std::int64_t width = image.width(), height = image.height();
    std::int64_t first = 0;
    // Step number steps would be the end point, which is left to the next segment of a polyline.
    std::int64_t last = steps - 1;
    // A line between two points on the image stays on it: only one leaving it is cut.
    const auto onImage = [&](QPoint p) { return p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height; };
    if (!onImage(from) || !onImage(to)) {
        narrowSteps(from.x(), dx, steps, width, first, last);
        narrowSteps(from.y(), dy, steps, height, first, last);
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, steps - 1);
        if (first > last)
            return;
    }
    // Straight into the image's memory: one row stride apart, no accessor per pixel.
    uchar* const bits = image.bits();
    const std::int64_t stride = image.bytesPerLine();
    LineWalk walk(from, dx, dy, steps, first);
    for (std::int64_t k = first; k <= last; ++k, walk.next()) {
        const std::int64_t x = walk.x(), y = walk.y();
        // Needed for cut lines, whose step range is slightly wider than what is visible; without
        // it the write could land outside the image.
        if (x >= 0 && y >= 0 && x < width && y < height)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour;
    }
}

void LinePen::lineTo(QPoint p)
{
    // The corner p stays unpainted until the next lineTo starts from it, so the last point of a
    // polyline needs dot() if it is to show.
    drawLine(image_, current_, p, colour_);
    current_ = p;
}

void LinePen::dot()
{
    if (image_.rect().contains(current_))
        reinterpret_cast<QRgb*>(image_.scanLine(current_.y()))[current_.x()] = colour_;
}

void floodFillToBorder(QImage& image, QPoint seed, QRgb fill, QRgb border)
{
    // The alpha byte is left out, because RGB32 pixels read back as opaque whatever alpha the
    // given colours carry.
    const auto matches = [&](int x, int y, QRgb c) { return (image.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF); };
    // A list of waiting points instead of recursion, so a large area cannot exhaust the call
    // stack.
    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        // The bounds test comes first, since pixel() needs a valid position. A point can be queued
        // several times; the test against the fill colour drops the repeats and so ends the loop.
        // Areas that already have the fill colour therefore stop the fill like a border.
        if (!image.rect().contains(p) || matches(p.x(), p.y(), border) || matches(p.x(), p.y(), fill))
            continue;
        image.setPixel(p, fill);
        pending.insert(pending.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
}

void copyArea(QImage& target, const QImage& source, QRect area)
{
    // Both images share one coordinate system, so a single rectangle serves as source and
    // destination.
    const QRect cut = area & target.rect() & source.rect();
    if (cut.isEmpty())
        return;
    const auto bytes = static_cast<std::size_t>(cut.width()) * sizeof(QRgb);
    for (int y = cut.top(); y <= cut.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(y)) + cut.left(),
                    reinterpret_cast<const QRgb*>(source.constScanLine(y)) + cut.left(), bytes);
}

QFont graphFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// A negative edge means the full image width, and an edge beyond the image is pulled back to it.
// The painter stays active on the image for the pen's whole life, so the image must outlive the
// pen.
TextPen::TextPen(QImage& image, int rightEdge)
    : width_(rightEdge >= 0 ? std::min(rightEdge, image.width()) : image.width()), painter_(&image)
{
}

void TextPen::draw(int x, int y, const QString& text, QRgb colour)
{
    const QFont font = fontFor(x, text);
    painter_.setFont(font);
    painter_.setPen(QColor::fromRgb(colour));
    // drawText places the baseline, so the ascent is added to make y the top of the text.
    painter_.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
}

QFont TextPen::fontFor(int x, const QString& text) const
{
    QFont font = graphFont();
    // Measures 12 pixels down to 7 and takes the first size that fits; 6 is the floor and is used
    // without measuring.
    for (int pixels = font.pixelSize(); pixels > SmallestTextPixels; --pixels) {
        font.setPixelSize(pixels);
        if (x + QFontMetrics(font).horizontalAdvance(text) <= width_)
            return font;
    }
    font.setPixelSize(SmallestTextPixels);
    return font;
}

} // namespace velkari::graph
