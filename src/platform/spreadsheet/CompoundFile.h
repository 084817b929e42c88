#pragma once
#include <QByteArray>
#include <QString>

namespace velkari {

// Writes a compound file (structured storage, 512-byte sectors) holding one stream,
// as the 97-2003 workbook format keeps its "Workbook" stream.
class CompoundFile {
public:
    // The whole file's bytes for one stream of the given name (at most 31 characters).
    static QByteArray build(const QString& streamName, const QByteArray& stream);
};

} // namespace velkari
