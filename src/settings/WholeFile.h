#pragma once
#include <QByteArray>
#include <QString>

namespace velkari {

// Writes the file through a temporary file in its folder and a rename, so it is either
// replaced whole or left as it was. False when it could not be written.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace velkari
