#pragma once
#include <QFile>
#include <QImage>
#include <QString>
#include <QVector>

#include <cstdint>

namespace velkari {

// Uncompressed AVI video: one stream of 24-bit DIB frames ("00db"), every frame a key frame,
// an idx1 index. The file is written under a temporary name and takes its own name on close.
class AviWriter {
public:
    static constexpr qint64 MaxFileBytes = (qint64(1) << 31) - 1; // players read AVI 1.0 files up to 2 GiB

    AviWriter() = default;
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // Creates the file for frames of width x height at the given rate; false when it cannot be created.
    bool open(const QString& path, int width, int height, int framesPerSecond, const QByteArray& streamName);
    // Appends one frame (scaled to the stream's size when it differs); false when it could not be written.
    bool writeFrame(const QImage& picture);
    // True when one more frame still keeps the file within limitBytes (at most MaxFileBytes).
    bool hasRoomForFrame(qint64 limitBytes = MaxFileBytes) const;
    // Finishes the index and headers and gives the file its name; false when that failed.
    bool close();

    bool isOpen() const { return file_.isOpen(); }
    int frameCount() const { return static_cast<int>(frameOffsets_.size()); }
    qint64 frameBytes() const { return qint64(rowBytes_) * height_; }
    QString path() const { return path_; }
    // The name the frames are written under until close gives them path().
    QString temporaryPath() const { return path_ + QStringLiteral(".part"); }

private:
    bool writeHeaders();
    bool patch(qint64 at, quint32 value);

    QFile file_;
    QString path_;
    int width_ = 0, height_ = 0, fps_ = 4, rowBytes_ = 0;
    QByteArray name_;
    qint64 moviListAt_ = 0;
    QVector<quint32> frameOffsets_; // offset of each chunk from the "movi" fourcc
    bool failed_ = false;
};

} // namespace velkari
