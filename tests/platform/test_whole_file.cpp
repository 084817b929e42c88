/*
 * Tests writing a file so that either all of it arrives under its name or nothing changes and a
 * reason is given. The first tests use a disk that can be filled and released, the next ones
 * awkward things under the target name, and the Keep tests inject refusals and a rival writer at
 * the moment a name is taken. The last test feeds the final check a descriptor with one fault at a
 * time. Directory listings are compared as a whole, so a forgotten temporary file fails a test as
 * well.
 */
#include "FullDisk.h"
#include "InjectedFileFaults.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace velkari;
using namespace velkari::test;

namespace {

// A file that cannot be opened reads as empty, the same as an empty one, so the callers compare
// with contents that are not empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed assertion here returns only to the caller, which carries on. The bytes are on their way
// out of the buffer by the time the file object closes at the end.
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
        disk = std::make_unique<FullDisk>(GetParam(), dir_.filePath(QStringLiteral("disk")));
        // A skip during set-up also keeps the test body from running, so the body can rely on a
        // usable disk.
        if (!disk->problem().isEmpty())
            GTEST_SKIP() << disk->problem().toStdString() << "; the SizeLimit variant runs the same checks";
    }
    QString path(const char* name) const { return QDir(disk->folder()).filePath(QString::fromLatin1(name)); }

    // Declared before the disk that lives inside it: members are destroyed in reverse order, so
    // the disk goes before its surrounding folder is removed.
    QTemporaryDir dir_;
    std::unique_ptr<FullDisk> disk;
};

TEST_P(WholeFileOnAFullDisk, TheOldFileSurvivesByteForByteAndTheReasonIsGiven)
{
    // Below Qt's 16 KB buffer, past one page, and past the buffer.
    for (const qsizetype size : {qsizetype(300), qsizetype(12901), qsizetype(40000)}) {
        for (const ExistingFile existing : {ExistingFile::Replace, ExistingFile::Keep}) {
            SCOPED_TRACE(size);
            const QByteArray old(size / 2 + 1, 'o');
            // Written while there is still room; filling the disk first would leave no old file to
            // protect.
            put(path("config.dat"), old);
            disk->fill();
            // Keep gets a name that is still free. On config.dat it would be refused because the
            // file exists, and the full disk would never be put to the test.
            const FileWrite outcome = writeWholeFile(path(existing == ExistingFile::Keep ? "new.csv" : "config.dat"),
                                                     QByteArray(size, 'n'), existing);
            // The next round writes the old file again and needs the room back.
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
    // The link's target is never made, so a check that follows links would call this name free.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), dangling));

    EXPECT_FALSE(writeWholeFile(file, "new", ExistingFile::Keep).written);
    EXPECT_EQ(readAll(file), "old");
    EXPECT_FALSE(writeWholeFile(dangling, "new", ExistingFile::Keep).written);
    // A plain creating open would go through the link and make this file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
    EXPECT_TRUE(writeWholeFile(file, "new", ExistingFile::Replace).written);
    EXPECT_EQ(readAll(file), "new");
}

TEST(WholeFile, AFolderInTheFilesPlaceIsAReasonNotASuccess)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config.dat"));
    ASSERT_TRUE(QDir().mkpath(folder));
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
    // The entry itself counts, not what it leads to: the dangling link exists while its target,
    // the name missing, does not.
    const struct {
        const char* name;
        bool exists;
    } cases[] = {{"file", true}, {"folder", true}, {"dangling", true}, {"missing", false}};
    for (const auto& c : cases)
        EXPECT_EQ(entryExists(dir.filePath(QString::fromLatin1(c.name))), c.exists) << c.name;
}

} // namespace

namespace {

QStringList entriesOf(const QTemporaryDir& dir)
{
    // Without the System filter Qt leaves out links whose target is missing, and the rival's link
    // would vanish from the lists compared below.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The names after the first, one per call, as a numbered write takes them.
NextName namesAfter(const QTemporaryDir& dir, QStringList names)
{
    // The lambda owns its list and shortens it on each call, while the folder is held by reference
    // and must outlive it. An empty string says that no name is left, and the test for it also
    // keeps takeFirst off an empty list.
    return [&dir, names]() mutable { return names.isEmpty() ? QString() : dir.filePath(names.takeFirst()); };
}

// Selects one way of taking a name without replacing anything, by refusing the ways tried before
// it. The link is refused only together with the rename, since it has its turn after that.
struct NamingCase {
    const char* way;
    bool renameRefused;
    bool linkRefused;
};
constexpr NamingCase namingCases[] = {
    {"a rename that never replaces", false, false},
    {"a hard link, where that rename is refused", true, false},
    {"a name claimed first, where hard links are refused too", true, true},
};

} // namespace

TEST(WholeFileKeep, NamesTakenJustBeforeTheLastStepGiveWayToTheNextAndNoFileIsLost)
{
    for (const NamingCase& c : namingCases) {
        SCOPED_TRACE(c.way);
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("VK24012414-001.csv"));
        const QString second = dir.filePath(QStringLiteral("VK24012414-002.csv"));
        // Another writer takes the first name with a file and the second with a link to nowhere,
        // each at the moment this write would have taken it.
        WholeFileFaults faults;
        faults.renameWithoutReplaceRefused = c.renameRefused;
        faults.hardLinkRefused = c.linkRefused;
        // Called with the name about to be taken, after the write has found it free. Names 001 and
        // 002 are lost here in turn; 003 matches neither branch and goes through.
        faults.beforeNaming = [&](const QString& name) {
            if (name == first) {
                put(first, "theirs");
            } else if (name == second) {
                ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), second));
            }
        };
        const InjectedFileFaults injected(faults);

        const FileWrite outcome = writeWholeFile(first, "ours", ExistingFile::Keep,
                                                 namesAfter(dir, {QStringLiteral("VK24012414-002.csv"), QStringLiteral("VK24012414-003.csv")}));
        EXPECT_TRUE(outcome.written) << outcome.reason.toStdString();
        EXPECT_EQ(outcome.path, dir.filePath(QStringLiteral("VK24012414-003.csv")));
        EXPECT_EQ(readAll(first), "theirs");
        // The rival's link must still point where it did, neither replaced nor written through.
        EXPECT_EQ(QFileInfo(second).symLinkTarget(), dir.filePath(QStringLiteral("nowhere")));
        EXPECT_EQ(readAll(outcome.path), "ours");
        // No temporary file and no claimed name stays behind.
        EXPECT_EQ(entriesOf(dir), (QStringList{QStringLiteral("VK24012414-001.csv"), QStringLiteral("VK24012414-002.csv"),
                                               QStringLiteral("VK24012414-003.csv")}));
    }
}

TEST(WholeFileKeep, WithNoNameLeftTheWriteIsRefusedAndTheOtherFileStays)
{
    for (const NamingCase& c : namingCases) {
        SCOPED_TRACE(c.way);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Os24011510-10000.bmp"));
        WholeFileFaults faults;
        faults.renameWithoutReplaceRefused = c.renameRefused;
        faults.hardLinkRefused = c.linkRefused;
        // The name is lost at the last moment and the list of further names is empty, so the write
        // has nowhere left to go and must give up without touching the rival's file.
        faults.beforeNaming = [&](const QString&) { put(path, "theirs"); };
        const InjectedFileFaults injected(faults);

        const FileWrite outcome = writeWholeFile(path, "ours", ExistingFile::Keep, namesAfter(dir, {}));
        EXPECT_FALSE(outcome.written);
        EXPECT_FALSE(outcome.reason.isEmpty());
        EXPECT_EQ(readAll(path), "theirs");
        EXPECT_EQ(entriesOf(dir), QStringList{QStringLiteral("Os24011510-10000.bmp")});
    }
}

namespace {

// Both substitutes fail the way fsync does, with -1 and the cause in errno; only the cause tells a
// lost write from a file that cannot be synced at all.
int syncRefusedByTheDisk(int)
{
    errno = EIO;
    return -1;
}

int syncNotPossibleForThisFile(int)
{
    errno = EINVAL; // as for a pipe or a device
    return -1;
}

} // namespace

TEST(AllBytesArrived, EachCheckCatchesItsOwnFaultAndNamesItsCause)
{
    QTemporaryDir dir;
    const QByteArray bytes(3000, 'n'); // within Qt's buffer: only the flush writes it
    const QString plain = dir.filePath(QStringLiteral("plain"));
    const QString holdingMore = dir.filePath(QStringLiteral("holding-more"));
    // Five bytes that the appending row keeps in front of its own: 5 + 3000 gives the 3005 found
    // where 3000 were written.
    put(holdingMore, "older");
    struct Case {
        const char* what;
        QString path;
        int flags;
        int (*sync)(int);
        bool arrived;
        QString reason; // a part of it
    };
    // The rows on the plain path truncate it, so each starts from an empty file whatever the row
    // before left. On /dev/full every write that reaches the device fails with ENOSPC.
    const Case cases[] = {
        {"every byte arrived", plain, O_WRONLY | O_CREAT | O_TRUNC, nullptr, true, {}},
        {"the flush finds the device full", QStringLiteral("/dev/full"), O_WRONLY, nullptr, false, qt_error_string(ENOSPC)},
        {"the disk refuses the sync", plain, O_WRONLY | O_CREAT | O_TRUNC, syncRefusedByTheDisk, false, qt_error_string(EIO)},
        {"a file that has no sync", plain, O_WRONLY | O_CREAT | O_TRUNC, syncNotPossibleForThisFile, true, {}},
        {"the file holds other bytes than those written", holdingMore, O_WRONLY | O_APPEND, nullptr, false,
         QStringLiteral("3000 バイトのうち 3005 バイト")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int fd = ::open(QFile::encodeName(c.path).constData(), c.flags | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        QFile file;
        // The descriptor was opened outside QFile, so it must be handed over explicitly, or each
        // row would leave one open.
        ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        // This succeeds even for the full device, because 3000 bytes only reach the buffer; the
        // fault has to appear in the check below.
        ASSERT_EQ(file.write(bytes), bytes.size());
        QString reason;
        EXPECT_EQ(allBytesArrived(file, bytes.size(), reason, c.sync), c.arrived);
        if (c.arrived) {
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        } else {
            EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
        }
    }
}
