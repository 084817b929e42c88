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

struct SignalCase {
    const char* name;
    int signal;
    bool afterStartUp; // false: the signal comes while start-up still talks to the adapter
};

// The real program, copied into the test's folder so that folder is its program folder.
class SignalledProgram : public RoadTest, public ::testing::WithParamInterface<SignalCase> {
protected:
    bool copyProgramIn()
    {
        const QString alarm = QDir(builtProgramFolder()).filePath(QStringLiteral("alarm.wav"));
        if (QFileInfo::exists(alarm))
            QFile::copy(alarm, fileInFolder(QStringLiteral("alarm.wav")));
        return QFile::copy(QStringLiteral(VELKARI_PROGRAM), fileInFolder(QStringLiteral("velkari")));
    }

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
    const QDateTime old = QDateTime::fromSecsSinceEpoch(946684800);
    {
        QFile config(fileInFolder(QStringLiteral("config.dat")));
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
    ASSERT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("velkari.lock"))));
    if (GetParam().afterStartUp) {
        // The adapter has heard nothing new for a second: start-up is over and the window waits.
        QElapsedTimer quiet;
        qsizetype heard = -1;
        ASSERT_TRUE(waitFor([&] {
            if (sim->received().size() != heard) {
                heard = sim->received().size();
                quiet.start();
            }
            return quiet.elapsed() > 1000;
        }, 30000));
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam().signal), 0);
    ASSERT_TRUE(program.waitForFinished(60000));

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    for (const char* name : {"lglist.dat", "sp_conf.dat", "os_conf.dat"})
        EXPECT_TRUE(QFileInfo::exists(fileInFolder(QString::fromLatin1(name)))) << name;
    EXPECT_GT(QFileInfo(fileInFolder(QStringLiteral("config.dat"))).lastModified(), old);
    EXPECT_FALSE(QFileInfo::exists(fileInFolder(QStringLiteral("velkari.lock"))));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledProgram,
                         ::testing::Values(SignalCase{"TermDuringStartUp", SIGTERM, false},
                                           SignalCase{"Term", SIGTERM, true}, SignalCase{"Hangup", SIGHUP, true},
                                           SignalCase{"Interrupt", SIGINT, true}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

} // namespace
