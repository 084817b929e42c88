// A closing, a termination signal or the disconnect button while the program waits for a silent
// adapter: the waiting request ends at once and the program goes on as the closing or the disconnect
// does. A silent adapter keeps each request waiting its whole window: 2 s for the connect's first,
// 4 s for the battery, 5 s for a live value, 104 s for a whole connect, and 9 s for the settings
// window's adapter reset.
#include "RealProgram.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/widgets/RichTextView.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace velkari;
using namespace velkari::test;

namespace {

// What the issue asks of a closing in every state; each silent window the program waited in is longer.
constexpr qint64 PromptMs = 2000;

class PromptClose : public RoadTest {
protected:
    void storeLoggingSettings()
    {
        storeSettings([](ELM327_Info& d) {
            d.t_Not_Log_Save = 0; // the main view is saved as it was
            d.t_LogSave_Enable = 1;
            d.t_LogSaveFormat = 2;
            d.t_LogSampling = 100;
        });
    }
    QString savedMainView() const
    {
        RichTextView saved;
        QFile file(fileInFolder(QStringLiteral("lglist.dat")));
        if (!file.open(QIODevice::ReadOnly) || !saved.setTextRtf(file.readAll()))
            return QStringLiteral("(no lglist.dat)");
        return saved.text();
    }
    // One CSV log in the folder, with the rows the ticks took.
    void expectTheLogRowsWritten()
    {
        const QStringList logs = filesEndingWith(QStringLiteral(".csv"));
        ASSERT_EQ(logs.size(), 1);
        EXPECT_GT(logRows(fileInFolder(logs.first())), 0);
    }
    // Polls, then the adapter falls silent and the action comes while a request of the tick waits
    // (from inside that wait, as a click does); `since` starts with the action.
    void actWhileARequestWaits(const std::function<void()>& action, QElapsedTimer& since)
    {
        ASSERT_TRUE(connected());
        ASSERT_TRUE(road->liveValues(5));
        sim->setSilent(true);
        bool acted = false;
        QTimer::singleShot(300, form.get(), [&] {
            EXPECT_TRUE(form->bridge().flows().exchangeUnderWay()) << "the action came between ticks";
            since.start();
            acted = true;
            action();
        });
        ASSERT_TRUE(real::waitFor([&] { return acted; }, 60000));
    }
};

TEST_F(PromptClose, TheDisconnectButtonEndsTheWaitingRequestAndDisconnectsAtOnce)
{
    storeLoggingSettings();
    QElapsedTimer clock;
    actWhileARequestWaits([this] { form->Bt_Disconnect->click(); }, clock);
    ASSERT_TRUE(real::waitFor([&] { return form->Bt_Connect->isEnabled(); }, 60000));
    EXPECT_LT(clock.elapsed(), PromptMs);

    EXPECT_EQ(status(), QString());
    EXPECT_TRUE(mainView().endsWith(QStringLiteral("車両との通信を終了しました\r\n"))) << mainView().right(200).toStdString();
    EXPECT_FALSE(form->bridge().flows().MSComm1.PortOpen());
    EXPECT_FALSE(form->TimerBattRead->isActive());
    expectTheLogRowsWritten();
}

TEST_F(PromptClose, ClosingTheWindowWhilePollingASilentAdapterDisconnectsSavesAndCloses)
{
    storeLoggingSettings();
    QElapsedTimer clock;
    actWhileARequestWaits([this] { form->close(); }, clock);
    ASSERT_TRUE(real::waitFor([&] { return !form->isVisible(); }, 60000));
    EXPECT_LT(clock.elapsed(), PromptMs);

    EXPECT_TRUE(savedMainView().endsWith(QStringLiteral("車両との通信を終了しました\r\n"))) << savedMainView().right(200).toStdString();
    EXPECT_FALSE(form->bridge().flows().MSComm1.PortOpen());
    EXPECT_FALSE(form->TimerBattRead->isActive());
    EXPECT_TRUE(boxTexts().isEmpty());
    expectTheLogRowsWritten();
}

TEST_F(PromptClose, ClosingTheWindowDuringAConnectToASilentAdapterEndsTheConnectAndCloses)
{
    storeLoggingSettings();
    ASSERT_TRUE(startUp());
    const QString before = mainView();
    sim->setSilent(true);
    // The port's opening pauses take half a second; the close comes while the first request waits.
    QTimer::singleShot(800, form.get(), [this] { form->close(); });
    QElapsedTimer clock;
    clock.start();
    form->Bt_Connect->click();
    EXPECT_LT(clock.elapsed(), 800 + PromptMs);

    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(sim->received().contains(QStringLiteral("AT DPN"))) << "the close came during a request";
    EXPECT_FALSE(form->bridge().flows().MSComm1.PortOpen());
    EXPECT_FALSE(form->TimerBattRead->isActive());
    EXPECT_TRUE(boxTexts().isEmpty()) << "a closing is no failed connect";
    EXPECT_EQ(savedMainView(), before) << "neither a banner nor a failure hint";
    EXPECT_EQ(storedSettings().ELM327_Safemode, 0);
    EXPECT_TRUE(filesEndingWith(QStringLiteral(".csv")).isEmpty());
}

struct SignalCase {
    const char* name;
    const char* silentFrom; // the adapter falls silent at that arrival of this command
    int arrival;
    bool logged;            // live values were logged before it fell silent
    bool adapterReset;      // the road is the settings window's adapter reset, not the connect
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

// The real program walking its road (velkari-drive) gets a termination signal while it waits.
class SignalWhileWaiting : public PromptClose, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalWhileWaiting, TheProgramIsGoneWithinTwoSecondsWithItsFilesWritten)
{
    const SignalCase& c = GetParam();
    storeLoggingSettings();
    const QDateTime old = QDateTime::fromSecsSinceEpoch(946684800);
    {
        QFile config(fileInFolder(QStringLiteral("config.dat")));
        ASSERT_TRUE(config.open(QIODevice::ReadWrite));
        ASSERT_TRUE(config.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QString command = QString::fromLatin1(c.silentFrom);
    sim->fallSilentOn(command, c.arrival);

    QProcess drive;
    QStringList arguments{QStringLiteral("--folder"), folder(), sim->slavePath()};
    if (c.adapterReset)
        arguments.prepend(QStringLiteral("--adapter-reset"));
    drive.start(QStringLiteral(VELKARI_DRIVE), arguments);
    ASSERT_TRUE(drive.waitForStarted(10000));
    ASSERT_TRUE(real::waitFor([&] { return sim->received().count(command) >= c.arrival; }, 60000))
        << sim->received().join(u'|').toStdString();
    EventPump::pass(300); // the program waits for the answer that does not come
    ASSERT_EQ(drive.state(), QProcess::Running);
    QElapsedTimer clock;
    real::terminate(drive);
    clock.start();
    ASSERT_TRUE(drive.waitForFinished(120000));
    EXPECT_LT(clock.elapsed(), PromptMs);

    EXPECT_EQ(drive.exitStatus(), QProcess::NormalExit) << "the signal closed the program; it did not kill it";
    // No verdict on an adapter whose reset the closing cut short.
    const QString boxes = QString::fromUtf8(drive.readAllStandardError());
    EXPECT_FALSE(boxes.contains(QStringLiteral("初期化できません"))) << boxes.toStdString();
    EXPECT_FALSE(boxes.contains(QStringLiteral("初期化を完了しました"))) << boxes.toStdString();
    EXPECT_EQ(sim->received().count(command), c.arrival) << "nothing more was sent after the request the signal ended";
    EXPECT_GT(QFileInfo(fileInFolder(QStringLiteral("config.dat"))).lastModified(), old);
    for (const char* name : {"sp_conf.dat", "os_conf.dat"})
        EXPECT_TRUE(QFileInfo::exists(fileInFolder(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(savedMainView().contains(QStringLiteral("車両との通信を開始しました")) == c.logged) << savedMainView().toStdString();
    if (c.logged) {
        EXPECT_TRUE(savedMainView().endsWith(QStringLiteral("車両との通信を終了しました\r\n")));
        expectTheLogRowsWritten();
    } else {
        EXPECT_TRUE(filesEndingWith(QStringLiteral(".csv")).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(States, SignalWhileWaiting,
                         ::testing::Values(SignalCase{"Connecting", "AT DPN", 1, false, false},
                                           SignalCase{"Polling", "AT RV", 10, true, false},
                                           SignalCase{"ResettingTheAdapter", "AT WS", 1, false, true}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

} // namespace
