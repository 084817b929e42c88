#pragma once
#include <QFont>

namespace velkari {

// The system names its fonts by their Windows names; the IPA fonts stand in for them here.
void mapSystemFonts();

// The font of the system's windows: "ＭＳ Ｐゴシック" at 9 points.
QFont systemWindowFont();

} // namespace velkari
