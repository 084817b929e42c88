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

// Texts on a transparent background with their top-left corner at the given point.
class TextPen {
public:
    explicit TextPen(QImage& image);
    void draw(int x, int y, const QString& text, QRgb colour);

private:
    QPainter painter_;
    int ascent_;
};

} // namespace velkari::graph
