#pragma once
#include "platform/LocalTime.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace velkari {

class GraphFileNotices;
class Oscilloscope;

// Writes the picture as a 24-bit BMP file: whole or not at all, never over an existing file (a
// numbered name taken meanwhile gives way to the next free number).
bool saveGraphPicture(const QImage& picture, const QString& path);

// Names the next picture of the mode (manual, trigger or panorama) and saves the picture there;
// a name that cannot be found or a file that cannot be written is said once and skipped.
bool saveNumberedGraphPicture(Oscilloscope& graph, std::int32_t mode, const LocalTimeValue& time,
                              const QImage& picture, GraphFileNotices& notices);

// Empties the clipboard and puts the picture on it.
void copyGraphPicture(const QImage& picture);

} // namespace velkari
