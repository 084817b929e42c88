#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

namespace velkari::graph {

// Colour held as 0x00BBGGRR.
QRgb colourFromBgr(std::int32_t bgr);

// Picture layers are 32-bit RGB images, so every pixel written here reads back exactly.
QImage blackLayer(QSize size);

// A 1-pixel solid line from one point to another; the end point itself is not painted and a
// line to its own start paints nothing. Parts outside the image are cut off.
void drawLine(QImage& image, QPoint from, QPoint to, QRgb colour);

// A pen that walks a polyline: moveTo sets the current point, lineTo draws and moves on.
class LinePen {
public:
    LinePen(QImage& image, QRgb colour) : image_(image), colour_(colour) {}
    void moveTo(QPoint p) { current_ = p; }
    void lineTo(QPoint p);
    // Paints the current point alone, when it lies on the image.
    void dot();

private:
    QImage& image_;
    QRgb colour_;
    QPoint current_;
};

// Fills outwards (4-connected) from the seed with the fill colour until the border colour.
// A seed outside the image or on the border fills nothing.
void floodFillToBorder(QImage& image, QPoint seed, QRgb fill, QRgb border);

// Copies a rectangle of one layer onto another at the same place, cut to both images.
void copyArea(QImage& target, const QImage& source, QRect area);

// The graph's text font: the system's gothic at 9 pt (12 pixels), drawn without smoothing.
QFont graphFont();

// Texts on a transparent background with their top-left corner at the given point, in the
// graph's font; a text that would pass the right edge (the picture's, or a margin's that is
// drawn over later) takes a smaller size, so it shows whole.
class TextPen {
public:
    static constexpr int SmallestTextPixels = 6;
    explicit TextPen(QImage& image, int rightEdge = -1);
    void draw(int x, int y, const QString& text, QRgb colour);
    // The font a text at x is drawn in: the graph's font, or a smaller one that ends before the edge.
    QFont fontFor(int x, const QString& text) const;

private:
    int width_;
    QPainter painter_;
};

} // namespace velkari::graph
