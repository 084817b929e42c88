#pragma once
#include <QString>

namespace velkari {

// Blanks removed at both ends; tabs and line ends stay (the system's trim).
QString trimBlanks(const QString& text);

} // namespace velkari
