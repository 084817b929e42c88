/*
 * Writes uncompressed 24-bit frames one after another into a temporary file and turns it into a
 * finished AVI when closed. Opening writes headers whose sizes and frame counts are provisional,
 * each frame then adds a chunk and remembers its offset, and closing appends the index built from
 * those offsets before patching the header. The open file, the offset list and the failure flag
 * are shared by these steps, so frames are accepted only between a successful open and the close.
 */
#include "AviWriter.h"

#include <QtEndian>

#include <algorithm>

namespace velkari {
namespace {
// Collects header bytes in memory, integers little-endian whatever the host. It adds neither sizes
// nor padding, so the caller supplies both, and fourcc needs at least four characters.
class Chunk {
public:
    Chunk& fourcc(const char* f) { data.append(f, 4); return *this; }
    Chunk& u16(quint16 v) { char b[2]; qToLittleEndian(v, b); data.append(b, 2); return *this; }
    Chunk& u32(quint32 v) { char b[4]; qToLittleEndian(v, b); data.append(b, 4); return *this; }
    Chunk& i32(qint32 v) { return u32(static_cast<quint32>(v)); }
    Chunk& raw(const QByteArray& b) { data.append(b); return *this; }
    QByteArray data;
};

// Offsets of the fields patched on close, fixed by the header layout below.
constexpr qint64 RiffSizeAt = 4;
constexpr qint64 TotalFramesAt = 48;
// Counted from the file's start: the strh data begins at 108 and its length field lies 32 bytes
// in, giving 140. Adding or resizing a field before it in writeHeaders shifts this offset.
constexpr qint64 StreamLengthAt = 140;
constexpr quint32 KeyFrame = 0x10;
} // namespace

// A recording still open is finished here rather than dropped, but nobody learns whether that
// worked.
AviWriter::~AviWriter()
{
    if (isOpen())
        close();
}

bool AviWriter::open(const QString& path, int width, int height, int framesPerSecond, const QByteArray& streamName)
{
    if (isOpen() || width <= 0 || height <= 0 || width > 32768 || height > 32768 || framesPerSecond <= 0)
        return false;
    path_ = path;
    width_ = width;
    height_ = height;
    fps_ = framesPerSecond;
    // DIB rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16. Frame
    // sizes are therefore even, and chunks need no pad byte.
    rowBytes_ = (width * 3 + 3) / 4 * 4;
    name_ = streamName.left(63);
    frameOffsets_.clear();
    failed_ = false;
    file_.setFileName(temporaryPath());
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (!writeHeaders() || !file_.flush()) {
        file_.close();
        file_.remove();
        return false;
    }
    return true;
}

bool AviWriter::writeHeaders()
{
    const quint32 frameSize = static_cast<quint32>(std::min<qint64>(frameBytes(), 0xFFFFFFFF));
    Chunk avih;
    avih.u32(1000000u / static_cast<quint32>(fps_)).u32(frameSize * static_cast<quint32>(fps_)).u32(0)
        .u32(0x10) // AVIF_HASINDEX
        .u32(0).u32(0).u32(1).u32(frameSize).u32(static_cast<quint32>(width_)).u32(static_cast<quint32>(height_))
        .u32(0).u32(0).u32(0).u32(0);
    Chunk strh;
    strh.fourcc("vids").fourcc("DIB ").u32(0).u16(0).u16(0).u32(0).u32(1).u32(static_cast<quint32>(fps_))
        .u32(0).u32(0).u32(0).i32(-1).u32(0)
        .u16(0).u16(0).u16(static_cast<quint16>(width_)).u16(static_cast<quint16>(height_));
    Chunk strf;
    strf.u32(40).i32(width_).i32(height_).u16(1).u16(24).u32(0).u32(frameSize).u32(0).u32(0).u32(0).u32(0);
    QByteArray name = name_;
    // The size written for strn counts the terminator and the pad: a four-character name takes 5
    // bytes, then 6.
    name.append('\0');
    if (name.size() % 2)
        name.append('\0');

    Chunk strl;
    strl.fourcc("LIST").u32(static_cast<quint32>(4 + 8 + strh.data.size() + 8 + strf.data.size() + 8 + name.size()))
        .fourcc("strl")
        .fourcc("strh").u32(static_cast<quint32>(strh.data.size())).raw(strh.data)
        .fourcc("strf").u32(static_cast<quint32>(strf.data.size())).raw(strf.data)
        .fourcc("strn").u32(static_cast<quint32>(name.size())).raw(name);
    Chunk hdrl;
    hdrl.fourcc("LIST").u32(static_cast<quint32>(4 + 8 + avih.data.size() + strl.data.size())).fourcc("hdrl")
        .fourcc("avih").u32(static_cast<quint32>(avih.data.size())).raw(avih.data).raw(strl.data);
    Chunk head;
    head.fourcc("RIFF").u32(0).fourcc("AVI ").raw(hdrl.data);
    // Kept because the name's length varies, so the movi list has no fixed offset.
    moviListAt_ = head.data.size();
    head.fourcc("LIST").u32(4).fourcc("movi");
    return file_.write(head.data) == head.data.size();
}

bool AviWriter::hasRoomForFrame(qint64 limitBytes) const
{
    // Besides the frame and its 8-byte chunk header, this reserves the index that close will
    // append: 16 bytes for each frame, the new one included, and 8 for its header.
    const qint64 next = file_.size() + 8 + frameBytes() + 16 * (frameCount() + 1) + 8;
    return isOpen() && next <= std::min(limitBytes, MaxFileBytes);
}

bool AviWriter::writeFrame(const QImage& picture)
{
    if (!isOpen() || failed_ || picture.isNull() || !hasRoomForFrame())
        return false;
    QImage frame = picture.convertToFormat(QImage::Format_RGB888);
    if (frame.width() != width_ || frame.height() != height_)
        frame = frame.scaled(width_, height_);
    // Zero-filled, so the padding at each row's end is defined.
    QByteArray pixels(frameBytes(), '\0');
    for (int y = 0; y < height_; ++y) {
        // Bottom-up rows of blue, green, red.
        const uchar* src = frame.constScanLine(height_ - 1 - y);
        char* dst = pixels.data() + qsizetype(y) * rowBytes_;
        for (int x = 0; x < width_; ++x) {
            dst[x * 3 + 0] = static_cast<char>(src[x * 3 + 2]);
            dst[x * 3 + 1] = static_cast<char>(src[x * 3 + 1]);
            dst[x * 3 + 2] = static_cast<char>(src[x * 3 + 0]);
        }
    }
    const qint64 at = file_.size();
    Chunk head;
    head.fourcc("00db").u32(static_cast<quint32>(pixels.size()));
    // Each frame is flushed, so a frame that did not arrive whole is known as that frame.
    if (file_.write(head.data) != head.data.size() || file_.write(pixels) != pixels.size() || !file_.flush()) {
        // A failed frame does not count; cut the file back to the last whole frame. Where even
        // that fails, what lies on the disk is no longer what the index will say.
        if (!file_.resize(at) || !file_.seek(at))
            failed_ = true;
        return false;
    }
    // Offsets count from the "movi" fourcc, 8 bytes into the list, so the first frame gets 4.
    frameOffsets_.append(static_cast<quint32>(at - (moviListAt_ + 8)));
    return true;
}

bool AviWriter::patch(qint64 at, quint32 value)
{
    char b[4];
    qToLittleEndian(value, b);
    return file_.seek(at) && file_.write(b, 4) == 4;
}

bool AviWriter::close()
{
    if (!isOpen())
        return false;
    bool ok = file_.seek(file_.size());
    // Taken before the index is written, because the movi list ends here while the RIFF size below
    // must include the index.
    const qint64 moviEnd = file_.size();
    Chunk idx;
    idx.fourcc("idx1").u32(static_cast<quint32>(16 * frameOffsets_.size()));
    for (quint32 offset : frameOffsets_)
        idx.fourcc("00db").u32(KeyFrame).u32(offset).u32(static_cast<quint32>(frameBytes()));
    ok = ok && file_.write(idx.data) == idx.data.size();
    const quint32 frames = static_cast<quint32>(frameOffsets_.size());
    ok = ok && patch(RiffSizeAt, static_cast<quint32>(file_.size() - 8));
    ok = ok && patch(moviListAt_ + 4, static_cast<quint32>(moviEnd - moviListAt_ - 8));
    ok = ok && patch(TotalFramesAt, frames);
    ok = ok && patch(StreamLengthAt, frames);
    ok = ok && !failed_ && file_.flush();
    file_.close();
    if (!ok) {
        file_.remove();
        return false;
    }
    // An existing file is never replaced: the recording then keeps its temporary name.
    return QFile::rename(file_.fileName(), path_);
}

} // namespace velkari
