/*
 * Checks that a whole-file write either succeeds completely or leaves the folder as it was and
 * gives a reason. The parameterised tests run on a disk that can be filled and released at will,
 * in two kinds, so that writes fail for lack of room. The plain tests cover the choice between
 * replacing and keeping an existing entry, including links that lead nowhere and folders in the
 * file's place.
 */
#include "FullDisk.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace velkari;
using namespace velkari::test;

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty contents also proves
// that the file is there.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed assertion here leaves this helper only; the calling test is marked as failed but runs
// on.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class WholeFileOnAFullDisk : public ::testing::TestWithParam<FullDiskKind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // A kind of disk that cannot be set up on this machine reports a problem text, and the
        // test is skipped instead of failing.
        disk = std::make_unique<FullDisk>(GetParam(), dir_.filePath(QStringLiteral("disk")));
        if (!disk->problem().isEmpty())
            GTEST_SKIP() << disk->problem().toStdString() << "; the SizeLimit variant runs the same checks";
    }
    QString path(const char* name) const { return QDir(disk->folder()).filePath(QString::fromLatin1(name)); }

    // Declared before the disk, so the disk is destroyed first, while the folder it lies in still
    // exists.
    QTemporaryDir dir_;
    std::unique_ptr<FullDisk> disk;
};

TEST_P(WholeFileOnAFullDisk, TheOldFileSurvivesByteForByteAndTheReasonIsGiven)
{
    // Below Qt's 16 KB buffer, past one page, and past the buffer.
    for (const qsizetype size : {qsizetype(300), qsizetype(12901), qsizetype(40000)}) {
        for (const ExistingFile existing : {ExistingFile::Replace, ExistingFile::Keep}) {
            SCOPED_TRACE(size);
            // The old contents differ from the new in letter and in length: for 300 new bytes
            // there are 151 old ones. A partly overwritten file cannot pass for the old one.
            const QByteArray old(size / 2 + 1, 'o');
            // The old file has to be written before the disk is filled, or there would be no room
            // for it.
            put(path("config.dat"), old);
            disk->fill();
            // Keep gets a fresh name, because it refuses an existing one and would then fail for a
            // reason other than the full disk.
            const FileWrite outcome = writeWholeFile(path(existing == ExistingFile::Keep ? "new.csv" : "config.dat"),
                                                     QByteArray(size, 'n'), existing);
            // Room is given back before the checks, so the next round can write its old file
            // again.
            disk->release();
            EXPECT_FALSE(outcome.written);
            EXPECT_FALSE(outcome.reason.isEmpty());
            EXPECT_EQ(readAll(path("config.dat")), old);
            // No short file and no temporary file stays behind.
            EXPECT_EQ(QDir(disk->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("config.dat")});
        }
    }
}

TEST_P(WholeFileOnAFullDisk, WithRoomAgainTheFileIsWritten)
{
    put(path("config.dat"), "old");
    disk->fill();
    disk->release();
    EXPECT_TRUE(writeWholeFile(path("config.dat"), QByteArray(20000, 'n')).written);
    EXPECT_EQ(readAll(path("config.dat")), QByteArray(20000, 'n'));
}

INSTANTIATE_TEST_SUITE_P(Disks, WholeFileOnAFullDisk, ::testing::Values(FullDiskKind::Tmpfs, FullDiskKind::SizeLimit),
                         [](const auto& info) { return std::string(fullDiskName(info.param)); });

TEST(WholeFile, ReplaceTakesTheOldFilesPlaceAndKeepNeverDoes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("VK24012414-001.csv"));
    const QString dangling = dir.filePath(QStringLiteral("VK24012414-002.csv"));
    put(file, "old");
    // The link's target does not exist. A check that follows links would call the name free, but
    // Keep must still refuse it.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), dangling));

    EXPECT_FALSE(writeWholeFile(file, "new", ExistingFile::Keep).written);
    EXPECT_EQ(readAll(file), "old");
    EXPECT_FALSE(writeWholeFile(dangling, "new", ExistingFile::Keep).written);
    // The refused write must not have gone through the link and created its target either.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
    EXPECT_TRUE(writeWholeFile(file, "new", ExistingFile::Replace).written);
    EXPECT_EQ(readAll(file), "new");
}

TEST(WholeFile, AFolderInTheFilesPlaceIsAReasonNotASuccess)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config.dat"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // No mode is given here; a call without one replaces an existing file, as the test with the
    // released disk shows.
    const FileWrite outcome = writeWholeFile(folder, "settings");
    EXPECT_FALSE(outcome.written);
    EXPECT_FALSE(outcome.reason.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(WholeFile, EveryDirectoryEntryCountsAsExisting)
{
    QTemporaryDir dir;
    put(dir.filePath(QStringLiteral("file")), "x");
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("dangling"))));
    // The dangling link counts as an entry although the name it points to does not.
    const struct {
        const char* name;
        bool exists;
    } cases[] = {{"file", true}, {"folder", true}, {"dangling", true}, {"missing", false}};
    for (const auto& c : cases)
        EXPECT_EQ(entryExists(dir.filePath(QString::fromLatin1(c.name))), c.exists) << c.name;
}

} // namespace
