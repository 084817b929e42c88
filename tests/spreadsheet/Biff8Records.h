#pragma once
// Reads the record list back out of a written workbook, for checks freexl does not expose.
#include <QByteArray>
#include <QVector>
#include <QtEndian>

namespace velkari::test {

struct Record {
    quint16 type;
    QByteArray body;
};

// The workbook stream of a file written by the built-in writer (one stream, sectors in order).
inline QByteArray workbookStream(const QByteArray& file)
{
    if (file.size() < 512)
        return {};
    const quint32 miniCutoff = qFromLittleEndian<quint32>(file.constData() + 56);
    const quint32 dirSector = qFromLittleEndian<quint32>(file.constData() + 48);
    const qsizetype dirAt = 512 + qsizetype(dirSector) * 512;
    if (dirAt + 256 > file.size())
        return {};
    const quint32 size = qFromLittleEndian<quint32>(file.constData() + dirAt + 128 + 120);
    if (size < miniCutoff)
        return file.mid(512, size); // the mini-stream container is sector 0 and holds it from its start
    return file.mid(512, size);     // the writer stores the stream in sectors 0.. in order
}

inline QVector<Record> records(const QByteArray& stream)
{
    QVector<Record> out;
    qsizetype at = 0;
    while (at + 4 <= stream.size()) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 len = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (at + 4 + len > stream.size())
            break;
        out.append({type, stream.mid(at + 4, len)});
        at += 4 + len;
    }
    return out;
}

} // namespace velkari::test
