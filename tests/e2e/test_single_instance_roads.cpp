/*
 * Starts the real program on folders where the name velkari.lock is already taken, is held by a
 * running copy or cannot be written, and checks how each start ends. A start that should succeed
 * is followed through the simulated adapter: new traffic and then quiet mean the window is up, and
 * a termination then has to end it with status 0. A refused start goes through runRefusedStart,
 * whose result carries standard error and the exit state. In each test the folder is prepared and
 * the program copied before the first start, because the program works on what it finds there.
 */
#include "FullDisk.h"
#include "RealProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

using namespace velkari;
using namespace velkari::test;
using namespace velkari::test::real;

namespace {

const QString lockName = QStringLiteral("velkari.lock");

// Starts the real program in the test's folder and waits until its start-up has talked to the
// adapter and gone quiet: the window is up.
bool startUntilShown(RoadTest& test, QProcess& program)
{
    // Counted before the start, so the traffic of an earlier copy in the same test, such as the
    // one leaveAKilledCopy runs, does not pass for this program's.
    const qint64 heard = test.sim->receivedCount();
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(test.fileInFolder(QStringLiteral("velkari")), {});
    // The order matters: an adapter that has heard nothing yet is quiet too, so new traffic must
    // come before the wait for a quiet second. The state is checked last to catch a program that
    // talked to the adapter and then ended.
    return program.waitForStarted(10000) && waitFor([&] { return test.sim->receivedCount() > heard; }, 30000)
           && waitForQuiet(*test.sim, 1000) && program.state() == QProcess::Running;
}

// Ends it as a closing does; true when it ended normally with status 0 after a completed start-up
// (only then does the closing write the main-view file).
bool endsAsAShownProgram(const RoadTest& test, QProcess& program)
{
    terminate(program);
    return program.waitForFinished(60000) && program.exitStatus() == QProcess::NormalExit
           && program.exitCode() == 0 && QFileInfo::exists(test.fileInFolder(QStringLiteral("lglist.dat")));
}

// One thing found under the lock's name before the start. A false from leave means it could not be
// put there, and the test stops before starting the program.
struct LeftoverCase {
    const char* name;
    // Leaves something under the lock's name, as a crash, a power cut or a copy tool would.
    std::function<bool(RoadTest&)> leave;
};
void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

// True only when the whole content was accepted. Empty bytes work too: opening creates the file,
// and write returns 0, which equals the size.
bool writeLock(const RoadTest& test, const QByteArray& bytes)
{
    QFile lock(test.fileInFolder(lockName));
    return lock.open(QIODevice::WriteOnly) && lock.write(bytes) == bytes.size();
}

// A copy that was killed: its lock file stays behind with the number of a process that is gone.
bool leaveAKilledCopy(RoadTest& test)
{
    QProcess copy;
    if (!startUntilShown(test, copy))
        return false;
    // kill takes 0 as the caller's own process group and -1 as every process it may signal, so
    // only a positive number may reach it.
    if (copy.processId() <= 0)
        return false;
    ::kill(static_cast<pid_t>(copy.processId()), SIGKILL);
    // Waiting also reaps the child. Until then the killed process keeps its number as a zombie,
    // and the lock would not yet name a process that is gone.
    return copy.waitForFinished(30000) && QFileInfo::exists(test.fileInFolder(lockName));
}

class LeftLockProgram : public RoadTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftLockProgram, StartsAndOpensItsWindow)
{
    // Settings and program come before the leftover, since the KilledCopy case already runs the
    // copied program to make its lock.
    storeSettings();
    ASSERT_TRUE(copyProgramInto(*this));
    ASSERT_TRUE(GetParam().leave(*this));

    QProcess program;
    ASSERT_TRUE(startUntilShown(*this, program)) << "the program ended at the lock it found";
    // An empty folder or a link to nothing fails this check, so the leftover must have given way
    // to a regular file while the program runs.
    EXPECT_TRUE(QFileInfo(fileInFolder(lockName)).isFile());
    EXPECT_TRUE(endsAsAShownProgram(*this, program));
    EXPECT_FALSE(QFileInfo::exists(fileInFolder(lockName)));
}

// The corrupt content is given its length, 3 bytes and the 7 letters of "garbage", because its
// second byte is zero and would otherwise end the string after one byte. The dangling link points
// into a folder "gone" that the case does not create.
INSTANTIATE_TEST_SUITE_P(
    Leftovers, LeftLockProgram,
    ::testing::Values(
        LeftoverCase{"EmptyFile", [](RoadTest& t) { return writeLock(t, QByteArray()); }},
        LeftoverCase{"CorruptFile", [](RoadTest& t) { return writeLock(t, QByteArray("\xff\x00\x13garbage", 10)); }},
        LeftoverCase{"DanglingLink",
                     [](RoadTest& t) { return QFile::link(t.fileInFolder(QStringLiteral("gone/velkari.lock")), t.fileInFolder(lockName)); }},
        LeftoverCase{"EmptyFolder", [](RoadTest& t) { return QDir().mkdir(t.fileInFolder(lockName)); }},
        LeftoverCase{"KilledCopy", leaveAKilledCopy}),
    [](const ::testing::TestParamInfo<LeftoverCase>& info) { return std::string(info.param.name); });

TEST_F(RoadTest, ASecondStartWhileACopyRunsEndsAtOnceWithoutAWordOrAnExchange)
{
    storeSettings();
    ASSERT_TRUE(copyProgramInto(*this));
    QProcess first;
    ASSERT_TRUE(startUntilShown(*this, first));
    // The first copy has been quiet for a second here, so a higher count after the second start
    // would mean another exchange with the adapter.
    const qint64 heard = sim->receivedCount();

    QProcess second;
    // The error channel is not forwarded as in startUntilShown, because the test reads what this
    // copy wrote there.
    second.start(fileInFolder(QStringLiteral("velkari")), {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardError().contains("velkari: "));
    EXPECT_EQ(sim->receivedCount(), heard);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(endsAsAShownProgram(*this, first));
}

TEST_F(RoadTest, AFolderOfTheLocksNameHoldingFilesIsKeptAndTheStartIsRefusedWithItsReason)
{
    ASSERT_TRUE(QDir().mkpath(fileInFolder(lockName)));
    {
        QFile inside(QDir(fileInFolder(lockName)).filePath(QStringLiteral("note.txt")));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(copyProgramInto(*this));

    const RefusedStart run = runRefusedStart(fileInFolder(QStringLiteral("velkari")));

    ASSERT_TRUE(run.said) << run.standardError.toStdString();
    EXPECT_TRUE(run.waiting);
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("同じ名前のフォルダがあり"))) << run.standardError.toStdString();
    EXPECT_NE(run.exitCode, 0);
    // The refusal must leave the user's file where it was, not clear the folder to make room for
    // the lock.
    EXPECT_TRUE(QFileInfo::exists(QDir(fileInFolder(lockName)).filePath(QStringLiteral("note.txt"))));
    // No program was started earlier in this test, so the count must still be zero.
    EXPECT_EQ(sim->receivedCount(), 0);
}

struct UnwritableCase {
    const char* name;
    FullDiskKind kind;
    bool lockLeft; // a crashed copy's empty lock file was there before the folder stopped taking bytes
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

// The program's folder cannot take the lock file: the program says why and does not start.
class UnwritableFolderProgram : public RoadTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableFolderProgram, SaysWhyInABoxAndOnStandardErrorAndExitsWithAFailure)
{
    // Room for the program itself; the filler takes the rest.
    const qint64 room = QFileInfo(QStringLiteral(VELKARI_PROGRAM)).size() + 4 * 1024 * 1024;
    // A program of 10 MiB, for example, gets a disk of 14 MiB.
    FullDisk disk(GetParam().kind, fileInFolder(QStringLiteral("disk")), room);
    if (!disk.problem().isEmpty())
        GTEST_SKIP() << disk.problem().toStdString() << "; the SizeLimit variant runs the same road";
    QString error;
    ASSERT_TRUE(drive::prepareFolder(disk.folder(), builtProgramFolder(), &error)) << error.toStdString();
    const QString program = QDir(disk.folder()).filePath(QStringLiteral("velkari"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELKARI_PROGRAM), program));
    if (GetParam().lockLeft) {
        // The temporary QFile creates the empty file and closes it at the end of the statement.
        ASSERT_TRUE(QFile(QDir(disk.folder()).filePath(lockName)).open(QIODevice::WriteOnly));
    }
    // Folder contents, program copy and any left lock must be in place by now, as the folder takes
    // no more bytes afterwards.
    disk.fill();

    const RefusedStart run = runRefusedStart(program);
    // Released ahead of the assertions, because a failing ASSERT leaves the test at once.
    disk.release();

    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.said) << run.standardError.toStdString();
    EXPECT_TRUE(run.waiting);
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("ロックファイルを作成できないため、起動できません。")))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(lockName)) << run.standardError.toStdString();
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(disk.folder()).filePath(QStringLiteral("config.dat"))));
}

// Each of the three kinds of disk runs once without a lock file and once with an empty one left
// behind.
INSTANTIATE_TEST_SUITE_P(Disks, UnwritableFolderProgram,
                         ::testing::Values(UnwritableCase{"ReadOnly", FullDiskKind::ReadOnly, false},
                                           UnwritableCase{"Tmpfs", FullDiskKind::Tmpfs, false},
                                           UnwritableCase{"SizeLimit", FullDiskKind::SizeLimit, false},
                                           UnwritableCase{"ReadOnlyWithALeftLock", FullDiskKind::ReadOnly, true},
                                           UnwritableCase{"TmpfsWithALeftLock", FullDiskKind::Tmpfs, true},
                                           UnwritableCase{"SizeLimitWithALeftLock", FullDiskKind::SizeLimit, true}),
                         [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

} // namespace
