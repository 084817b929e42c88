#pragma once
#include <QString>
#include <QStringView>

namespace velkari {

// Blanks removed at both ends; tabs and line ends stay (the system's trim).
QString trimBlanks(const QString& text);
// The same, as a view into the text: nothing is copied.
QStringView trimBlanks(QStringView text);

} // namespace velkari
