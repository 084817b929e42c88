// An adapter that vanishes under an open connection or during the connect (USB pulled, Bluetooth out of range).
#include "RoadFixture.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "shell/flows/PollingTick.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using namespace velkari;
using namespace velkari::test;

namespace {

const QString lostLines = QStringLiteral("アダプタとの接続が切れました\r\n車両との通信を終了しました\r\n");

class AdapterLossRoad : public RoadTest {
protected:
    ShellFlows& flows() { return form->bridge().flows(); }
    // Waits up to 20 seconds for the connect button to come back, pumping events so that the
    // program can notice the loss. The button is read again after the loop, so a change during the
    // last pass still counts and a timeout gives false.
    bool connectionEnded()
    {
        QElapsedTimer clock;
        clock.start();
        while (!form->Bt_Connect->isEnabled() && clock.elapsed() < 20000)
            EventPump::pass(50);
        return form->Bt_Connect->isEnabled();
    }
    // The connection has ended as a disconnect ends it, and the main view and the status say why.
    void expectEndedByTheLoss()
    {
        EXPECT_FALSE(flows().MSComm1.PortOpen());
        EXPECT_FALSE(form->Bt_Disconnect->isEnabled());
        EXPECT_FALSE(form->Bt_Get_Mode03->isEnabled());
        EXPECT_EQ(status(), QStringLiteral("アダプタとの接続が切れました"));
        EXPECT_TRUE(mainView().endsWith(lostLines)) << mainView().right(200).toStdString();
        EXPECT_EQ(form->ModeEventON_Flag, 0);
    }
};

TEST_F(AdapterLossRoad, TheConnectionEndsAsADisconnectDoesAndNoFrozenValueIsLogged)
{
    storeSettings([](ELM327_Info& d) {
        d.t_LogSave_Enable = 1;
        d.t_LogSaveFormat = 2;
        d.t_LogSampling = 100;
    });
    ASSERT_TRUE(startUp());
    flows().OscilloDB.t_Recorder = 1; // a video records while connected
    ASSERT_TRUE(road->connect());
    ASSERT_TRUE(road->liveValues(10));
    // The count just before the loss is the baseline for the file's rows. It must be above zero,
    // else the comparison below would prove nothing about a log that never got a row.
    const int rowsBefore = flows().Excel_DB.Excel_DB_ArayyCounter;
    ASSERT_GT(rowsBefore, 0);

    sim->vanish();
    ASSERT_TRUE(connectionEnded()) << status().toStdString();
    // Ticks would go on logging the last values here if the connection had not ended.
    EventPump::pass(1500);

    expectEndedByTheLoss();
    const QStringList logs = filesEndingWith(QStringLiteral(".csv"));
    ASSERT_EQ(logs.size(), 1);
    const int rows = logRows(fileInFolder(logs.first()));
    // At most the sample of a tick that ran before the loss reached the program.
    EXPECT_GE(rows, rowsBefore);
    // With 8 rows counted before the loss, 8 or 9 in the file pass and 10 fails; an unreadable
    // file gives -1 and fails the lower bound above.
    EXPECT_LE(rows, rowsBefore + 1);
    EXPECT_EQ(filesEndingWith(QStringLiteral(".avi")).size(), 1) << "the video was finished";
    EXPECT_TRUE(filesEndingWith(QStringLiteral(".part")).isEmpty());
}

struct RequestCase {
    const char* name;
    const char* button;
    const char* command; // what the adapter receives just before it vanishes
    bool inMainView;     // where the request says it failed: the main view, else the status line
    // The fixed beginning of the failure text; an error code follows it, so it's compared with
    // startsWith.
    QString failure;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case name in its
// messages instead of the struct's bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class RequestDuringLoss : public AdapterLossRoad, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestDuringLoss, TheRequestEndsWithItsFailureAndThenTheConnection)
{
    const RequestCase& c = GetParam();
    storeSettings();
    ASSERT_TRUE(connected());
    // Text already in the main view is cut off by its length later, so the failure and the code
    // list are sought just in what the request added.
    const QString before = mainView();
    QStringList statuses;
    const QObject listening; // goes before the list it fills
    QObject::connect(form->TB_Status, &QLineEdit::textChanged, &listening, [&](const QString& text) { statuses << text; });
    // The loss and the answer to the clear's question are set before the click, because click()
    // runs the connected handlers before it returns.
    sim->vanishOn(QString::fromLatin1(c.command));
    MessageBox::queueAnswer(MessageBox::Ok); // the clear's question
    form->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
    ASSERT_TRUE(connectionEnded()) << status().toStdString();

    expectEndedByTheLoss();
    const QString added = mainView().mid(before.size());
    if (c.inMainView) {
        EXPECT_TRUE(added.startsWith(c.failure)) << added.toStdString();
    } else {
        // The loss overwrites the status line after the request's failure, so the failure is
        // sought among the recorded changes and the last of them has to be the loss.
        const bool failed = std::any_of(statuses.cbegin(), statuses.cend(), [&](const QString& s) { return s.startsWith(c.failure); });
        EXPECT_TRUE(failed) << statuses.join(u'|').toStdString();
        EXPECT_EQ(statuses.last(), QStringLiteral("アダプタとの接続が切れました"));
    }
    EXPECT_FALSE(added.contains(QStringLiteral("件\r\n"))) << "no code list";
    EXPECT_FALSE(sim->state().ecus[0].stored.isEmpty()) << "nothing was cleared";
}

// The lambda makes the case name the last part of the test's name, as in
// Requests/RequestDuringLoss.TheRequestEndsWithItsFailureAndThenTheConnection/Clear. GoogleTest
// needs these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestDuringLoss,
    ::testing::Values(RequestCase{"StoredCodes", "Bt_Get_Mode03", "03", false, QStringLiteral("車両との通信に失敗しました。　コード：")},
                      RequestCase{"PendingCodes", "Bt_Get_Mode07", "07", false, QStringLiteral("車両との通信に失敗しました。　コード：")},
                      RequestCase{"Clear", "Bt_Act_Mode04", "04", true, QStringLiteral("ダイアグ消去に失敗しました。 コード：")}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

struct ConnectStepCase {
    const char* name;
    bool automatic;      // else protocol 6 is chosen while the adapter is on its own search
    const char* command; // the connect's request at which the adapter vanishes
};
void PrintTo(const ConnectStepCase& c, std::ostream* os) { *os << c.name; }

const QString failureBox = QStringLiteral("車両との通信ができません。\r\nアプリケーションを閉じて、接続状態などを確認してください。");

class ConnectDuringLoss : public AdapterLossRoad, public ::testing::WithParamInterface<ConnectStepCase> {
protected:
    void SetUp() override
    {
        AdapterLossRoad::SetUp();
        // Both distances are supported, so the connect asks for each of them too.
        sim->configure([](sim::SimState& s) {
            // Two bytes, the high one first: 04D2 is 1234 and 0010 is 16.
            s.ecus[0].live[0x21] = QByteArray::fromHex("04D2");
            s.ecus[0].live[0x31] = QByteArray::fromHex("0010");
        });
        storeSettings([](ELM327_Info& d) {
            d.t_LogSave_Enable = 1;
            d.t_LogSaveFormat = 2;
            d.t_LogSampling = 100;
            // Slot 0 decides: with 1 the adapter searches by itself, with 0 the connect uses
            // protocol 6, whose number is stored in both cases.
            d.set_ELM327_Protocol_Enable(0, GetParam().automatic ? 1 : 0);
            d.ELM327_Protocol_No = 6;
        });
    }
};

TEST_P(ConnectDuringLoss, TheConnectEndsWithTheLossAndOpensNoConnection)
{
    const ConnectStepCase& c = GetParam();
    ASSERT_TRUE(startUp());
    sim->vanishOn(QString::fromLatin1(c.command));
    EXPECT_FALSE(road->connect());
    // Guards last(), which needs an entry. The comparison after it shows that no further request
    // got through once the adapter was gone.
    ASSERT_FALSE(sim->received().isEmpty());
    EXPECT_EQ(sim->received().last(), QString::fromLatin1(c.command)) << "the adapter vanished at that request";
    EventPump::pass(600); // ticks would log rows here if a connection had opened

    EXPECT_EQ(status(), QStringLiteral("アダプタとの接続が切れました"));
    EXPECT_TRUE(mainView().endsWith(QStringLiteral("アダプタとの接続が切れました\r\n\r\n"))) << mainView().toStdString();
    EXPECT_FALSE(mainView().contains(QStringLiteral("車両との通信を開始しました")));
    EXPECT_EQ(boxTexts(), QStringList{failureBox});
    EXPECT_TRUE(form->Bt_Connect->isEnabled());
    EXPECT_FALSE(form->Bt_Disconnect->isEnabled());
    EXPECT_FALSE(form->Bt_Get_Mode03->isEnabled());
    EXPECT_FALSE(form->TimerBattRead->isActive());
    EXPECT_FALSE(flows().MSComm1.PortOpen());
    EXPECT_EQ(form->device.ELM327_Connect_Err_Counter, 0) << "a lost adapter is not a silent vehicle";
    EXPECT_EQ(form->device.ELM327_Safemode, 0);
    // A connect that failed leaves no found protocol behind: 0 is expected in automatic mode
    // although 6 was stored, and the chosen 6 otherwise.
    EXPECT_EQ(form->device.ELM327_Protocol_No, c.automatic ? 0 : 6);
    EXPECT_TRUE(filesEndingWith(QStringLiteral(".csv")).isEmpty());
}

// One request can stand for two steps: "01 00" reaches the adapter during its own search when
// automatic is true, and as the proof of protocol 6 when it is false.
INSTANTIATE_TEST_SUITE_P(
    Steps, ConnectDuringLoss,
    ::testing::Values(ConnectStepCase{"ProtocolNumber", true, "AT DPN"}, ConnectStepCase{"Search", true, "01 00"},
                      ConnectStepCase{"Headers", true, "AT H1"}, ConnectStepCase{"ChosenProtocol", false, "AT SP6"},
                      ConnectStepCase{"ProofOnTheChosenProtocol", false, "01 00"},
                      ConnectStepCase{"SecondBitmap", true, "01 20"}, ConnectStepCase{"Description", true, "AT DP"},
                      ConnectStepCase{"DistanceWithTheLampOn", true, "01 21"},
                      ConnectStepCase{"DistanceSinceTheClear", true, "01 31"}),
    [](const ::testing::TestParamInfo<ConnectStepCase>& info) { return std::string(info.param.name); });

// Here the driver program walks the road as a process of its own. It gets the folder with the
// stored settings and the simulator's device path, and the test judges it by its exit code, its
// output and the files it left. This test creates no window, so TearDown finds form empty.
TEST_F(AdapterLossRoad, TheDriverExitsWithAFailureWhenTheAdapterVanishesDuringTheConnect)
{
    storeSettings([](ELM327_Info& d) {
        d.t_LogSave_Enable = 1;
        d.t_LogSaveFormat = 2;
        d.t_LogSampling = 100;
    });
    sim->vanishOn(QStringLiteral("01 20"));
    QProcess drive;
    drive.start(QStringLiteral(VELKARI_DRIVE), {QStringLiteral("--folder"), folder(), sim->slavePath()});
    // Also false when the program could not be started, so the exit code and output below come
    // from a run that really ended.
    ASSERT_TRUE(drive.waitForFinished(120000));
    const QString out = QString::fromUtf8(drive.readAllStandardOutput());
    const QString err = QString::fromUtf8(drive.readAllStandardError());
    EXPECT_NE(drive.exitCode(), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("アダプタとの接続が切れました\n"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("車両との通信を開始しました"))) << out.toStdString();
    // The leading line break ties the search to the start of a line, where a live value stands as
    // in "PID 0C エンジン回転数 812.5".
    EXPECT_FALSE(out.contains(QStringLiteral("\nPID "))) << "no live value was seen";
    EXPECT_TRUE(err.contains(QStringLiteral("the road stopped at: connect; status: アダプタとの接続が切れました"))) << err.toStdString();
    EXPECT_TRUE(filesEndingWith(QStringLiteral(".csv")).isEmpty());
}

} // namespace
