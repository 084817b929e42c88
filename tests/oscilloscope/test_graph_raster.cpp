/*
 * Compares graph::drawLine with a slow reference that works out each pixel from the line's
 * definition. Both paint on a black layer of the same size, and the whole images must match, so
 * stray pixels count as much as missing ones. Hand-picked lines cover the special directions, and
 * random ones fill in the rest.
 */
#include "oscilloscope/GraphRaster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace velkari;

namespace {

// The line as the graph defines it, pixel by pixel: pixel k of `steps` lies k along the major
// axis and k * delta / steps, rounded to the nearer pixel, along the minor one; the end is left out.
QImage lineByDefinition(QSize size, QPoint from, QPoint to, QRgb colour)
{
    QImage image = graph::blackLayer(size);
    const qint64 dx = to.x() - from.x(), dy = to.y() - from.y();
    const qint64 steps = std::max(std::abs(dx), std::abs(dy));
    for (qint64 k = 0; k < steps; ++k) {
        auto along = [&](qint64 start, qint64 delta) {
            // Adding steps before dividing by 2 * steps rounds halves away from the start: with
            // delta 1 and steps 2, pixel k = 1 gives (2 + 2) / 4 = 1. A line of no length never
            // gets here, so steps is not zero.
            const qint64 offset = (2 * k * std::abs(delta) + steps) / (2 * steps);
            return delta < 0 ? start - offset : start + offset;
        };
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const qint64 x = xMajor ? from.x() + (dx < 0 ? -k : k) : along(from.x(), dx);
        const qint64 y = xMajor ? along(from.y(), dy) : from.y() + (dy < 0 ? -k : k);
        if (image.rect().contains(int(x), int(y)))
            image.setPixel(int(x), int(y), colour);
    }
    return image;
}

TEST(GraphRaster, LinesPaintTheirDefinedPixelsAndAreCutAtTheEdges)
{
    const QSize size(40, 30);
    const QRgb colour = qRgb(10, 200, 30);
    std::vector<std::pair<QPoint, QPoint>> lines = {
        {{0, 0}, {39, 29}},   {{39, 29}, {0, 0}},   {{5, 3}, {5, 3}},      {{2, 10}, {37, 10}},
        {{20, 0}, {20, 29}},  {{-50, 15}, {90, 2}}, {{10, -40}, {14, 70}}, {{-5, -5}, {-1, -30}},
        {{0, 29}, {39, 0}},   {{3, 1}, {38, 2}},    {{1, 3}, {2, 28}},     {{-1000, -3}, {1000, 31}},
    };
    // The fixed seed repeats the same lines on each run. Coordinates from -60 to 100 reach well
    // outside the 40 x 30 image, so many lines need cutting.
    std::mt19937 random(22);
    std::uniform_int_distribution<int> coordinate(-60, 100);
    for (int i = 0; i < 300; ++i)
        lines.push_back({{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}});
    for (const auto& [from, to] : lines) {
        QImage drawn = graph::blackLayer(size);
        graph::drawLine(drawn, from, to, colour);
        EXPECT_EQ(drawn, lineByDefinition(size, from, to, colour))
            << from.x() << "," << from.y() << " to " << to.x() << "," << to.y();
    }
}

} // namespace
