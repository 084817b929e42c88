/*
 * The built program runs as a separate process in the test's folder, is ended by a signal, and is
 * judged by its exit status and the files it leaves. Each test prepares the folder, copies the
 * program in, starts it, and waits for an outward sign of progress before it sends the signal: the
 * lock file, traffic at the simulated adapter or text on standard error. The waiting and copying
 * helpers are public statics of SignalledProgram, so the other two suites use them too. Together
 * the suites cover a running program, a start-up window that waits for the user, and a folder with
 * no room for the lock file.
 */
#include "FullDisk.h"
#include "RoadFixture.h"
#include "platform/EventPump.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

using namespace velkari;
using namespace velkari::test;

namespace {

// One signal and the moment it is sent. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct SignalCase {
    const char* name;
    int signal;
    bool afterStartUp; // false: the signal comes while start-up still talks to the adapter
};

// The real program, copied into the test's folder so that folder is its program folder.
class SignalledProgram : public RoadTest, public ::testing::WithParamInterface<SignalCase> {
public:
    // The sound file is optional and its copy is not checked; only the program's own copy decides
    // the result. QFile::copy does not overwrite, so a second call for the same folder returns
    // false.
    static bool copyProgramInto(const RoadTest& test)
    {
        const QString alarm = QDir(builtProgramFolder()).filePath(QStringLiteral("alarm.wav"));
        if (QFileInfo::exists(alarm))
            QFile::copy(alarm, test.fileInFolder(QStringLiteral("alarm.wav")));
        return QFile::copy(QStringLiteral(VELKARI_PROGRAM), test.fileInFolder(QStringLiteral("velkari")));
    }
    // True once the adapter has heard nothing new for that long.
    static bool waitForQuiet(const sim::Elm327Sim& sim, int quietMs)
    {
        QElapsedTimer quiet;
        // No count can equal -1, so the first check takes the branch below and starts the timer
        // before elapsed() is read, even when the adapter has heard nothing at all.
        qint64 heard = -1;
        return waitFor([&] {
            if (sim.receivedCount() != heard) {
                heard = sim.receivedCount();
                quiet.start();
            }
            // Each new command restarts the timer. With quietMs at 1000 and the last command 3
            // seconds in, this turns true shortly after 4 seconds. An adapter that never falls
            // quiet gives false after 30 seconds.
            return quiet.elapsed() > quietMs;
        }, 30000);
    }

protected:
    bool copyProgramIn() { return copyProgramInto(*this); }

public:
    // The condition is tested before the clock, so one that already holds returns true without any
    // wait. Events are pumped between tests to keep this process's own Qt objects working. The
    // limit is approximate, as a pass or a slow condition can run over it.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            EventPump::pass(50);
        }
        return true;
    }
};

TEST_P(SignalledProgram, ATerminationSignalShutsDownAsClosingTheWindowDoes)
{
    storeSettings();
    // A time far in the past, given to config.dat below. A later modification time then proves
    // that the program wrote the file again, since the file's mere existence would prove nothing.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(946684800);
    {
        QFile config(fileInFolder(QStringLiteral("config.dat")));
        // ReadWrite keeps the stored settings, where WriteOnly would truncate them. The file has
        // to be open for setFileTime() to work.
        ASSERT_TRUE(config.open(QIODevice::ReadWrite));
        ASSERT_TRUE(config.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(copyProgramIn());

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(fileInFolder(QStringLiteral("velkari")), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Start-up has asked the adapter who it is: the program runs and holds its folder.
    ASSERT_TRUE(waitFor([&] { return sim->received().contains(QStringLiteral("AT I")); }, 30000))
        << sim->received().join(u'|').toStdString();
    // Seeing the lock file now gives its absence at the end a meaning: the program removed it
    // while shutting down.
    ASSERT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("velkari.lock"))));
    if (GetParam().afterStartUp) {
        // The adapter has heard nothing new for a second: start-up is over and the window waits.
        ASSERT_TRUE(waitForQuiet(*sim, 1000));
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam().signal), 0);
    ASSERT_TRUE(program.waitForFinished(60000));

    // QProcess reports a process killed by a signal as CrashExit. NormalExit with code 0 therefore
    // shows that the signal was caught and the program left by its own road.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // These are the files a full shut-down saves. They are expected for each signal, also for the
    // one that arrives during start-up.
    for (const char* name : {"lglist.dat", "sp_conf.dat", "os_conf.dat"})
        EXPECT_TRUE(QFileInfo::exists(fileInFolder(QString::fromLatin1(name)))) << name;
    EXPECT_GT(QFileInfo(fileInFolder(QStringLiteral("config.dat"))).lastModified(), old);
    EXPECT_FALSE(QFileInfo::exists(fileInFolder(QStringLiteral("velkari.lock"))));
}

// The start-up window at which the program is stopped. The flag also decides the folder's content:
// only with accepted terms are settings stored before the start.
struct WindowCase {
    const char* name;
    bool termsAccepted; // false: the terms window waits; true: the notice does
};
// Kept in the namespace of WindowCase, where GoogleTest finds it by argument lookup; without it a
// failing case would be printed as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// The program at a start-up window; a termination closes it and ends the program as a refusal does.
class StartUpWindowProgram : public RoadTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(StartUpWindowProgram, ATerminationClosesTheWindowAndEndsWithinASecondWritingOnlyWhatAnEndingWrites)
{
    const WindowCase& c = GetParam();
    if (c.termsAccepted)
        storeSettings([](ELM327_Info& d) { d.t_No_Warning = 0; });
    {
        // The marker must survive, because an ending at a start-up window may not save the main
        // view. The scope closes the file before the program starts.
        QFile lglist(fileInFolder(QStringLiteral("lglist.dat")));
        ASSERT_TRUE(lglist.open(QIODevice::WriteOnly));
        lglist.write("kept");
    }
    const QDateTime old = QDateTime::fromSecsSinceEpoch(946684800);
    // Without stored settings there is no config.dat to date back. Opening it here with ReadWrite
    // would create one and break the later check that none was written.
    if (c.termsAccepted) {
        QFile config(fileInFolder(QStringLiteral("config.dat")));
        ASSERT_TRUE(config.open(QIODevice::ReadWrite));
        ASSERT_TRUE(config.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(SignalledProgram::copyProgramInto(*this));

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(fileInFolder(QStringLiteral("velkari")), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The lock file is a sign of life that both cases share. The terms case has no adapter traffic
    // to wait for, so it can only add a fixed pause.
    ASSERT_TRUE(SignalledProgram::waitFor([&] { return QFileInfo::exists(fileInFolder(QStringLiteral("velkari.lock"))); }, 30000));
    if (c.termsAccepted) {
        // The saved port has answered: the notice is on show and nothing more goes to the adapter.
        ASSERT_TRUE(SignalledProgram::waitFor([&] { return !sim->received().isEmpty(); }, 30000));
        ASSERT_TRUE(SignalledProgram::waitForQuiet(*sim, 1000));
    } else {
        EventPump::pass(1000); // the terms window opens; a signal before it keeps it closed, the same road
    }
    // Taken before the signal, so that any command sent between the signal and the end makes the
    // two counts differ.
    const qint64 heard = sim->receivedCount();
    QElapsedTimer clock;
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    clock.start();
    // The wait is far longer than the second allowed, so a slow ending is still measured and
    // reported with its time instead of failing here as a bare timeout.
    ASSERT_TRUE(program.waitForFinished(60000));
    const qint64 elapsed = clock.elapsed();

    EXPECT_LT(elapsed, 1000) << "ended " << elapsed << " ms after the signal";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(sim->receivedCount(), heard) << "no port search, no identification";
    QFile lglist(fileInFolder(QStringLiteral("lglist.dat")));
    ASSERT_TRUE(lglist.open(QIODevice::ReadOnly));
    EXPECT_EQ(lglist.readAll(), "kept");
    if (c.termsAccepted) {
        // With accepted terms the ending writes the settings again. With the terms still open it
        // must leave no settings file of any kind.
        EXPECT_GT(QFileInfo(fileInFolder(QStringLiteral("config.dat"))).lastModified(), old);
    } else {
        for (const char* name : {"config.dat", "sp_conf.dat", "os_conf.dat"})
            EXPECT_FALSE(QFileInfo::exists(fileInFolder(QString::fromLatin1(name)))) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(fileInFolder(QStringLiteral("velkari.lock"))));
}

INSTANTIATE_TEST_SUITE_P(Windows, StartUpWindowProgram,
                         ::testing::Values(WindowCase{"Terms", false}, WindowCase{"Notice", true}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The program's folder cannot take the lock file: the program says why and does not start.
class UnwritableFolderProgram : public RoadTest, public ::testing::WithParamInterface<FullDiskKind> {};

TEST_P(UnwritableFolderProgram, SaysWhyInABoxAndOnStandardErrorAndExitsWithAFailure)
{
    // Room for the program itself; the filler takes the rest.
    const qint64 room = QFileInfo(QStringLiteral(VELKARI_PROGRAM)).size() + 4 * 1024 * 1024;
    // The limit must exceed the program's size, or the copy below would fail before the case under
    // test is reached. A program of 10 MiB gets 14 MiB.
    FullDisk disk(GetParam(), fileInFolder(QStringLiteral("disk")), room);
    if (!disk.problem().isEmpty())
        GTEST_SKIP() << disk.problem().toStdString() << "; the SizeLimit variant runs the same road";
    QString error;
    // Everything the program needs is put in place while there is still room; fill() comes after
    // both copies.
    ASSERT_TRUE(drive::prepareFolder(disk.folder(), builtProgramFolder(), &error)) << error.toStdString();
    const QString program = QDir(disk.folder()).filePath(QStringLiteral("velkari"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELKARI_PROGRAM), program));
    disk.fill();

    QProcess run;
    run.start(program, {});
    // From here to release() results are only stored. An ASSERT returns from the test at once,
    // which would skip the signal, the wait for the program's end and the release of the disk.
    const bool started = run.waitForStarted(10000);
    QByteArray standardError;
    // Each read drains the channel, so the pieces are joined: the marker may arrive split over two
    // reads, and the full text is needed for the checks below. Standard error is not forwarded
    // here, unlike in the other suites, because the test reads it itself.
    const bool said = SignalledProgram::waitFor([&] {
        standardError += run.readAllStandardError();
        return standardError.contains("velkari: ");
    }, 30000);
    // The box waits for its OK: the program is still there, not gone without a word.
    const bool waiting = run.state() == QProcess::Running;
    ::kill(static_cast<pid_t>(run.processId()), SIGTERM);
    const bool finished = run.waitForFinished(30000);
    disk.release();

    ASSERT_TRUE(started);
    ASSERT_TRUE(said) << standardError.toStdString();
    EXPECT_TRUE(waiting);
    ASSERT_TRUE(finished);
    const QString text = QString::fromLocal8Bit(standardError);
    EXPECT_TRUE(text.contains(QStringLiteral("ロックファイルを作成できないため、起動できません。"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("velkari.lock"))) << text.toStdString();
    // The two checks belong together: the program ended by its own exit and not by the signal, yet
    // it reported failure.
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(run.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(disk.folder()).filePath(QStringLiteral("config.dat"))));
}

INSTANTIATE_TEST_SUITE_P(Disks, UnwritableFolderProgram,
                         ::testing::Values(FullDiskKind::ReadOnly, FullDiskKind::Tmpfs, FullDiskKind::SizeLimit),
                         [](const auto& info) { return std::string(fullDiskName(info.param)); });

// The first case sends its signal as soon as the adapter has been asked for its identity. The
// others wait for a quiet second first.
INSTANTIATE_TEST_SUITE_P(Signals, SignalledProgram,
                         ::testing::Values(SignalCase{"TermDuringStartUp", SIGTERM, false},
                                           SignalCase{"Term", SIGTERM, true}, SignalCase{"Hangup", SIGHUP, true},
                                           SignalCase{"Interrupt", SIGINT, true}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

} // namespace
