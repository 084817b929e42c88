#include "FullDisk.h"
#include "RealProgram.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <memory>

using namespace velkari;
using namespace velkari::test;
using namespace velkari::test::real;

namespace {

enum class Loss { FullDisk, RemovedFolder };

struct LossCase {
    const char* name;
    Loss loss;
    QString header; // the box's first line, which standard error must carry
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

// The real program, its folder lost after start-up, ended by a termination signal: the box of
// the closing cannot wait for anyone, so standard error and the exit status say what it said.
class SignalledSaveFailure : public RoadTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(SignalledSaveFailure, IsWrittenOnStandardErrorAndEndsWithAFailure)
{
    const LossCase& c = GetParam();
    std::unique_ptr<FullDisk> disk;
    QString run = fileInFolder(QStringLiteral("run"));
    if (c.loss == Loss::FullDisk) {
        // Room for the program itself; the filler takes the rest.
        const qint64 room = QFileInfo(QStringLiteral(VELKARI_PROGRAM)).size() + 4 * 1024 * 1024;
        disk = std::make_unique<FullDisk>(FullDiskKind::Tmpfs, fileInFolder(QStringLiteral("disk")), room);
        if (!disk->problem().isEmpty())
            GTEST_SKIP() << disk->problem().toStdString() << "; the removed folder runs the same road";
        run = disk->folder();
    }
    QString error;
    ASSERT_TRUE(drive::prepareFolder(run, builtProgramFolder(), &error)) << error.toStdString();
    ProgramFolder::setOverride(run);
    ASSERT_TRUE(sim->linkComPort(1, run));
    storeSettings();
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELKARI_PROGRAM), QDir(run).filePath(QStringLiteral("velkari"))));

    QProcess program;
    program.start(QDir(run).filePath(QStringLiteral("velkari")), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return sim->received().contains(QStringLiteral("AT I")); }, 30000));
    ASSERT_TRUE(waitForQuiet(*sim, 1000));
    ASSERT_EQ(program.state(), QProcess::Running);
    if (disk) {
        disk->fill();
    } else {
        ASSERT_TRUE(QDir(run).removeRecursively());
    }
    terminate(program);
    const bool finished = program.waitForFinished(60000);
    if (disk)
        disk->release();

    ASSERT_TRUE(finished);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_TRUE(said.contains(QStringLiteral("velkari: ") + c.header + u'\n')) << said.toStdString();
    for (const char* name : {"lglist.dat", "config.dat", "sp_conf.dat", "os_conf.dat"})
        EXPECT_TRUE(said.contains(QStringLiteral("velkari: %1：").arg(QString::fromLatin1(name)))) << name << "\n"
                                                                                                    << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Losses, SignalledSaveFailure,
    ::testing::Values(LossCase{"FullDisk", Loss::FullDisk, QStringLiteral("次のファイルを保存できなかったため、前の内容のまま残しました。")},
                      LossCase{"RemovedFolder", Loss::RemovedFolder, QStringLiteral("次のファイルは保存できず、以前の内容もありません。")}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

} // namespace
