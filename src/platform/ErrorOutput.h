#pragma once
#include <QString>

namespace velkari {

// Writes a box's text on standard error, each of its lines after "velkari: ", for whoever started
// the program from a terminal or a session and may never see the box.
void writeErrorOutput(const QString& text);

} // namespace velkari
