/*
 * Checks AviWriter by recording to temporary folders and examining the result from outside:
 * ffprobe decodes finished files, and one test reads the stored bytes itself. A recording goes
 * through open(), writeFrame() and close(), and its file appears under the requested name only
 * once close() succeeds. The refusal tests then cover bad paths and sizes, a name already taken
 * and a frame too big for the format. The last test runs on each kind of full disk and accepts
 * either result of close(), provided the file left behind, or its absence, agrees with it.
 */
#include "FullDisk.h"
#include "platform/video/AviWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>

using namespace velkari;

namespace {
// What ffprobe reads of the first video stream: frames counted by decoding, size and rate.
QString probe(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                                        QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                        QStringLiteral("-show_entries"),
                                        QStringLiteral("stream=nb_read_frames,width,height,r_frame_rate,codec_name"),
                                        QStringLiteral("-of"), QStringLiteral("compact=p=0:nk=0"), path});
    // Also reached when ffprobe cannot be started, since waiting then fails at once. The text
    // comes back as the result, so the caller's comparison fails and shows it.
    if (!p.waitForFinished(60000))
        return QStringLiteral("ffprobe did not finish");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The one odd pixel makes the picture asymmetric, so a flipped image or swapped colour channels
// show up in the stored bytes. Both sides must be at least 1 for it to exist.
QImage picture(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    img.setPixel(0, 0, qRgb(10, 20, 30)); // top-left, ends up in the last stored row
    return img;
}
} // namespace

TEST(AviWriter, FramesReadBackWithCountSizeAndRate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Oa24011510-001.avi"));
    AviWriter avi;
    ASSERT_TRUE(avi.open(path, 524, 320, 4, "Velkari"));
    EXPECT_FALSE(QFile::exists(path)); // only a finished file takes its name
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(avi.writeFrame(picture(524, 320, qRgb(i * 40, 100, 200))));
    // 524 pixels of 3 bytes make rows of 1572 bytes, already a multiple of 4, so no padding is
    // added: 1572 x 320 = 503040.
    EXPECT_EQ(avi.frameBytes(), 503040);
    ASSERT_TRUE(avi.close());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(probe(path), QStringLiteral("codec_name=rawvideo|width=524|height=320|r_frame_rate=4/1|nb_read_frames=5"));
}

TEST(AviWriter, PixelsAreStoredBottomUpAsBlueGreenRed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.avi"));
    AviWriter avi;
    ASSERT_TRUE(avi.open(path, 3, 2, 4, "Velkari"));
    ASSERT_TRUE(avi.writeFrame(picture(3, 2, qRgb(1, 2, 3))));
    ASSERT_TRUE(avi.close());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A chunk is a four-byte name, a four-byte little-endian size and then the data, hence the
    // offsets 4 and 8 below.
    const qsizetype chunk = bytes.indexOf("00db");
    ASSERT_GT(chunk, 0);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + chunk + 4), 24u); // two rows padded to 12 bytes each
    const QByteArray data = bytes.mid(chunk + 8, 24);
    EXPECT_EQ(data.left(3), QByteArray("\x03\x02\x01"));  // bottom row first, blue green red
    EXPECT_EQ(data.mid(12, 3), QByteArray("\x1e\x14\x0a")); // the top-left pixel in the last row
    // An index entry follows the eight-byte idx1 header and starts with the four-byte chunk name,
    // so its flags are at 4 + 4 + 4 = 12. The explicit length 4 keeps the zero bytes, which would
    // otherwise end the literal.
    EXPECT_EQ(bytes.mid(bytes.indexOf("idx1") + 12, 4), QByteArray("\x10\0\0\0", 4)); // a key frame
}

TEST(AviWriter, RefusesWhatItCannotWriteAndNeverReplacesAFile)
{
    QTemporaryDir dir;
    AviWriter avi;
    EXPECT_FALSE(avi.open(QStringLiteral("/nonexistent-folder/x.avi"), 10, 10, 4, "Velkari"));
    // After a failed open() there is no recording, so a frame must be refused rather than written
    // anywhere.
    EXPECT_FALSE(avi.writeFrame(picture(10, 10, 0)));
    EXPECT_FALSE(avi.open(dir.filePath(QStringLiteral("y.avi")), 0, 10, 4, "Velkari"));

    const QString taken = dir.filePath(QStringLiteral("taken.avi"));
    QFile existing(taken);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // A taken name does not stop open() or the frames; the refusal comes at close(), which must
    // leave the earlier contents as they were.
    ASSERT_TRUE(avi.open(taken, 10, 10, 4, "Velkari"));
    ASSERT_TRUE(avi.writeFrame(picture(10, 10, 0)));
    EXPECT_FALSE(avi.close());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));
}

TEST(AviWriter, AFrameThatWouldPassTwoGibibytesIsRefused)
{
    // One frame of 30000 x 30000 pixels alone needs 2.7 GB: no room for it in any file.
    QTemporaryDir dir;
    AviWriter avi;
    ASSERT_TRUE(avi.open(dir.filePath(QStringLiteral("z.avi")), 30000, 30000, 4, "Velkari"));
    EXPECT_FALSE(avi.hasRoomForFrame());
    // The small picture spares the test a 32-bit image of the opened size, which would take 3.6 GB
    // of memory.
    EXPECT_FALSE(avi.writeFrame(picture(8, 8, 0)));
    EXPECT_EQ(avi.frameCount(), 0);
    EXPECT_TRUE(avi.close());

    // The design size leaves room for its 4000 frames.
    ASSERT_TRUE(avi.open(dir.filePath(QStringLiteral("w.avi")), 524, 320, 4, "Velkari"));
    // 4000 frames of 503040 bytes come to 2,012,160,000, below the 2,147,483,648 of two gibibytes.
    EXPECT_TRUE(avi.hasRoomForFrame());
    EXPECT_TRUE(avi.close());
}

namespace {
class AviWriterOnAFullDisk : public ::testing::TestWithParam<test::FullDiskKind> {};
} // namespace

TEST_P(AviWriterOnAFullDisk, AKeptRecordingHoldsEveryFrameItTookAndAFailedOneLeavesNoFile)
{
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first, before the temporary folder around it is
    // removed.
    test::FullDisk disk(GetParam(), dir.filePath(QStringLiteral("disk")));
    if (!disk.problem().isEmpty())
        GTEST_SKIP() << disk.problem().toStdString() << "; the SizeLimit variant runs the same checks";
    const QString path = QDir(disk.folder()).filePath(QStringLiteral("VK24012414-001.avi"));
    // Frames smaller than Qt's buffer and frames larger; the disk fills after the first frame and
    // has room again by the close.
    for (const QSize size : {QSize(10, 10), QSize(200, 100)}) {
        SCOPED_TRACE(size.width());
        AviWriter avi;
        ASSERT_TRUE(avi.open(path, size.width(), size.height(), 4, "Velkari"));
        ASSERT_TRUE(avi.writeFrame(picture(size.width(), size.height(), qRgb(0, 0, 255))));
        disk.fill();
        // Starts at 1 for the frame written before the disk filled; after that only frames the
        // writer reports as accepted count. A buffered frame may be accepted although the disk is
        // full, so the number is not fixed in advance.
        int taken = 1;
        for (int i = 0; i < 2; ++i)
            taken += avi.writeFrame(picture(size.width(), size.height(), qRgb(0, 0, 255))) ? 1 : 0;
        disk.release();
        if (avi.close()) {
            EXPECT_EQ(probe(path).toStdString(),
                      QStringLiteral("codec_name=rawvideo|width=%1|height=%2|r_frame_rate=4/1|nb_read_frames=%3")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(taken)
                          .toStdString());
            // The next size uses the same path, and close() would refuse to replace a file still
            // there.
            QFile::remove(path);
        }
        // Hidden entries are listed too, so a leftover temporary file fails the test as well as a
        // leftover recording.
        EXPECT_TRUE(QDir(disk.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

// The lambda names each variant in the test output; googletest needs these names unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Disks, AviWriterOnAFullDisk,
                         ::testing::Values(test::FullDiskKind::Tmpfs, test::FullDiskKind::SizeLimit),
                         [](const auto& info) { return std::string(test::fullDiskName(info.param)); });
