#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtEndian>

namespace velkari::test {

// What ffprobe reads of a video's first stream: size, rate and the frames it decoded.
inline QString probeVideo(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
             QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
             QStringLiteral("stream=width,height,r_frame_rate,nb_read_frames"), QStringLiteral("-of"),
             QStringLiteral("compact=p=0:nk=0"), path});
    if (!p.waitForFinished(120000))
        return QStringLiteral("ffprobe did not finish");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The file names in a folder matching a pattern, sorted.
inline QStringList filesIn(const QString& folder, const QString& pattern = QStringLiteral("*"))
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

// Bits per pixel of a BMP file's header; 0 when it is no BMP.
inline int bmpBitsPerPixel(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = f.read(30);
    if (head.size() < 30 || !head.startsWith("BM"))
        return 0;
    return qFromLittleEndian<quint16>(head.constData() + 28);
}

} // namespace velkari::test
