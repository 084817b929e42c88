#include "RealProgram.h"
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
using namespace velkari::test::real;

namespace {

// One signal and the moment it is sent. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct SignalCase {
    const char* name;
    int signal;
    bool afterStartUp; // false: the signal comes while start-up still talks to the adapter
};

// The real program, copied into the test's folder so that folder is its program folder.
class SignalledProgram : public RoadTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalledProgram, ATerminationSignalShutsDownAsClosingTheWindowDoes)
{
    storeSettings();
    const QDateTime old = QDateTime::fromSecsSinceEpoch(946684800);
    {
        QFile config(fileInFolder(QStringLiteral("config.dat")));
        ASSERT_TRUE(config.open(QIODevice::ReadWrite));
        ASSERT_TRUE(config.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(copyProgramInto(*this));

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(fileInFolder(QStringLiteral("velkari")), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Start-up has asked the adapter who it is: the program runs and holds its folder.
    ASSERT_TRUE(waitFor([&] { return sim->received().contains(QStringLiteral("AT I")); }, 30000))
        << sim->received().join(u'|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("velkari.lock"))));
    if (GetParam().afterStartUp) {
        // The adapter has heard nothing new for a second: start-up is over and the window waits.
        ASSERT_TRUE(waitForQuiet(*sim, 1000));
    }
    QElapsedTimer clock;
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam().signal), 0);
    clock.start();
    ASSERT_TRUE(program.waitForFinished(60000));

    if (GetParam().afterStartUp) {
        EXPECT_LT(clock.elapsed(), 2000) << "an idle program is gone at once";
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    for (const char* name : {"lglist.dat", "sp_conf.dat", "os_conf.dat"})
        EXPECT_TRUE(QFileInfo::exists(fileInFolder(QString::fromLatin1(name)))) << name;
    EXPECT_GT(QFileInfo(fileInFolder(QStringLiteral("config.dat"))).lastModified(), old);
    EXPECT_FALSE(QFileInfo::exists(fileInFolder(QStringLiteral("velkari.lock"))));
}

// The saved port's adapter answers nothing: start-up waits for it, then searches every port.
TEST_F(RoadTest, ATerminationDuringThePortSearchEndsTheProgramAtOnceKeepingTheSavedPort)
{
    storeSettings([](ELM327_Info& d) { d.Select_ELM327_COM = 1; });
    sim->setSilent(true);
    ASSERT_TRUE(copyProgramInto(*this));

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(fileInFolder(QStringLiteral("velkari")), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return sim->received().contains(QStringLiteral("AT I")); }, 30000));
    EventPump::pass(300); // the probe waits for the answer that does not come
    ASSERT_EQ(program.state(), QProcess::Running);
    QElapsedTimer clock;
    terminate(program);
    clock.start();
    ASSERT_TRUE(program.waitForFinished(60000));

    EXPECT_LT(clock.elapsed(), 2000) << "the search went on to its end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(storedSettings().Select_ELM327_COM, 1);
    EXPECT_FALSE(QFileInfo::exists(fileInFolder(QStringLiteral("lglist.dat")))) << "start-up never opened the window";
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
        QFile lglist(fileInFolder(QStringLiteral("lglist.dat")));
        ASSERT_TRUE(lglist.open(QIODevice::WriteOnly));
        lglist.write("kept");
    }
    const QDateTime old = QDateTime::fromSecsSinceEpoch(946684800);
    if (c.termsAccepted) {
        QFile config(fileInFolder(QStringLiteral("config.dat")));
        ASSERT_TRUE(config.open(QIODevice::ReadWrite));
        ASSERT_TRUE(config.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(copyProgramInto(*this));

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(fileInFolder(QStringLiteral("velkari")), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(fileInFolder(QStringLiteral("velkari.lock"))); }, 30000));
    if (c.termsAccepted) {
        // The saved port has answered: the notice is on show and nothing more goes to the adapter.
        ASSERT_TRUE(waitFor([&] { return !sim->received().isEmpty(); }, 30000));
        ASSERT_TRUE(waitForQuiet(*sim, 1000));
    } else {
        EventPump::pass(1000); // the terms window opens; a signal before it keeps it closed, the same road
    }
    const qint64 heard = sim->receivedCount();
    QElapsedTimer clock;
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    clock.start();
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

// The first case sends its signal as soon as the adapter has been asked for its identity. The
// others wait for a quiet second first.
INSTANTIATE_TEST_SUITE_P(Signals, SignalledProgram,
                         ::testing::Values(SignalCase{"TermDuringStartUp", SIGTERM, false},
                                           SignalCase{"Term", SIGTERM, true}, SignalCase{"Hangup", SIGHUP, true},
                                           SignalCase{"Interrupt", SIGINT, true}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

} // namespace
