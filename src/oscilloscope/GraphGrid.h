#pragma once
#include "oscilloscope/model/Oscilloscope.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace velkari {

// Roll mode (0) or trigger mode (1): trigger mode as soon as any channel has its trigger on.
std::int32_t graphModeFor(const Oscilloscope& OscilloDB);

// Geometry, panorama period, caption places, ground offsets and trigger x for a picture size.
void setGridGeometry(Oscilloscope& OscilloDB, QSize picture);

// Draws the static background onto a black grid layer: grid, trigger marker, ground markers,
// title, time base and channel captions.
void drawGridLayer(const Oscilloscope& OscilloDB, const QString& title, QImage& layer);

} // namespace velkari
