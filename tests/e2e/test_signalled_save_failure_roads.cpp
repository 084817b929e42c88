#include "FullDisk.h"
#include "RealProgram.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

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

struct LostLogCase {
    const char* name;
    int format;       // 1 workbook, 2 CSV
    bool silent;      // the adapter falls silent, so the signal comes while a request waits
    const char* extension;
};
void PrintTo(const LostLogCase& c, std::ostream* os) { *os << c.name; }

// The real program walking its road (velkari-drive) polls with a log on a disk that runs full; the
// signal's closing cannot write the log anywhere, and the main view that tells it goes with the window.
class SignalledLostLog : public RoadTest, public ::testing::WithParamInterface<LostLogCase> {};

TEST_P(SignalledLostLog, IsNamedOnStandardErrorAndInTheBox)
{
    const LostLogCase& c = GetParam();
    FullDisk disk(FullDiskKind::Tmpfs, fileInFolder(QStringLiteral("disk")));
    if (!disk.problem().isEmpty())
        GTEST_SKIP() << disk.problem().toStdString();
    QString error;
    ASSERT_TRUE(drive::prepareFolder(disk.folder(), builtProgramFolder(), &error)) << error.toStdString();
    ProgramFolder::setOverride(disk.folder());
    storeSettings([&c](ELM327_Info& d) {
        d.t_LogSave_Enable = 1;
        d.t_LogSaveFormat = c.format;
        d.t_LogSampling = 100;
    });
    const QString battery = QStringLiteral("AT RV");
    constexpr int PolledTicks = 10;
    if (c.silent)
        sim->fallSilentOn(battery, PolledTicks);

    QProcess drive;
    drive.start(QStringLiteral(VELKARI_DRIVE), {QStringLiteral("--folder"), disk.folder(), sim->slavePath()});
    ASSERT_TRUE(drive.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return sim->received().count(battery) >= PolledTicks; }, 60000))
        << sim->received().join(u'|').toStdString();
    disk.fill();
    if (c.silent)
        EventPump::pass(300); // the tick waits for the answer that does not come
    ASSERT_EQ(drive.state(), QProcess::Running);
    terminate(drive);
    const bool finished = drive.waitForFinished(60000);
    const QStringList logs = QDir(disk.folder()).entryList({QStringLiteral("*") + QString::fromLatin1(c.extension)}, QDir::Files);
    disk.release();

    ASSERT_TRUE(finished);
    EXPECT_EQ(drive.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(logs.isEmpty()) << logs.join(u' ').toStdString();
    const QString said = QString::fromLocal8Bit(drive.readAllStandardError());
    const QString heading = QStringLiteral("次のファイルはどこにも保存できず、記録が失われました。");
    // The heading and, on the next line, the log with its reason and its rows.
    const QRegularExpression named(QStringLiteral("^velkari: ") + QRegularExpression::escape(heading)
                                       + QStringLiteral("\nvelkari: (.+)：.+（[1-9][0-9]* 行の記録）$"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = named.match(said);
    ASSERT_TRUE(match.hasMatch()) << said.toStdString();
    const QFileInfo log(match.captured(1));
    EXPECT_EQ(log.absolutePath(), QDir(disk.folder()).absolutePath());
    EXPECT_TRUE(log.fileName().endsWith(QString::fromLatin1(c.extension))) << log.fileName().toStdString();
    // The box said the same: the driver lists each box it was shown.
    EXPECT_TRUE(said.contains(QStringLiteral(" / ") + heading + QStringLiteral(" / ") + match.captured(1) + QStringLiteral("："))) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Logs, SignalledLostLog,
                         ::testing::Values(LostLogCase{"Csv", 2, false, ".csv"}, LostLogCase{"Workbook", 1, false, ".xls"},
                                           LostLogCase{"CsvWhileARequestWaits", 2, true, ".csv"},
                                           LostLogCase{"WorkbookWhileARequestWaits", 1, true, ".xls"}),
                         [](const ::testing::TestParamInfo<LostLogCase>& info) { return std::string(info.param.name); });

} // namespace
