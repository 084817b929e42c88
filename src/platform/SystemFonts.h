#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

#include <span>

namespace velkari {

// One family the windows (or a rich text the main view reads) name, and what stands in for it.
struct FontStandIn {
    const char* family;
    QStringList standIns; // first the font of close metrics, then one for the glyphs it lacks
};

// Every family the program's windows and texts name, each onto an installed font of close metrics:
// the Japanese Gothic families onto IPA (P)Gothic, the Latin ones onto Liberation Sans and Mono.
std::span<const FontStandIn> fontStandIns();

// Puts the stand-ins in place and gives every window without a font of its own the system's
// window font, as the windows were laid out for it.
void mapSystemFonts();

// The font of the system's windows: "ＭＳ Ｐゴシック" at 9 points.
QFont systemWindowFont();

} // namespace velkari
