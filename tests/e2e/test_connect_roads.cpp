/*
 * Drives the main form through connecting, reading codes and disconnecting against a simulated
 * adapter and vehicle, and checks the status line, the main view, the message boxes, the commands
 * the adapter received and the settings left behind. Settings are stored before the form is
 * started, either by connected(), which also connects, or by startUp(), after which the test
 * connects through the road itself. The tests prepare the simulator's bus, adapter protocol and
 * codes to force each outcome. Tests that loop over cases in one body tear the form down before
 * the next round.
 */
#include "RoadFixture.h"
#include "core/Blanks.h"
#include "platform/MessageBox.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace velkari;
using namespace velkari::test;

namespace {

// Compared whole against boxTexts(), which holds this text once for each connect that failed.
const QString failureBox = QStringLiteral("車両との通信ができません。\r\nアプリケーションを閉じて、接続状態などを確認してください。");

// One bus the automatic search must find. The vehicle's protocol number is also the number the
// device must report after the search, and the mode line is what the main view names it.
struct BusCase {
    const char* name;
    int vehicleProtocol;
    QString modeLine;
};

class ConnectOnBus : public RoadTest, public ::testing::WithParamInterface<BusCase> {};

// The automatic search leaves the chosen protocol at 0 and records the found one separately, so
// the two numbers are checked apart.
TEST_P(ConnectOnBus, AutomaticSearchConnectsReadsAndPrintsTheCodesAndDisconnects)
{
    const BusCase& c = GetParam();
    sim->setVehicleProtocol(c.vehicleProtocol);
    sim->configure([](sim::SimState& s) {
        // The top two bits of a code give its letter and the next two its first digit: 0x5234 is
        // 01 01 and then 234, so C1234, while 0x8123 gives B0123 and 0xC100 gives U0100. The four
        // values cover the four letters, so each of the four meaning tables is looked up once.
        s.ecus[0].stored = {0x0123, 0x5234, 0x8123, 0xC100};
        s.ecus[0].pending = {};
        s.protocolSetting = 6; // left on a fixed protocol by an earlier program
    });
    // Entry 0 of the protocol switches stands for the automatic search; entries 1 to 12 are the
    // single protocols.
    storeSettings([](ELM327_Info& d) { d.set_ELM327_Protocol_Enable(0, 1); });
    ASSERT_TRUE(connected()) << status().toStdString();
    EXPECT_EQ(form->device.ELM327_Protocol_No, 0);
    EXPECT_EQ(form->device.ELM327_DPN_Protocol_No, c.vehicleProtocol);
    EXPECT_TRUE(mainView().contains(c.modeLine)) << mainView().toStdString();
    EXPECT_TRUE(sim->received().contains(QStringLiteral("AT SP0"))) << sim->received().join(u'|').toStdString();

    ASSERT_TRUE(road->readStoredCodes());
    ShellFlows& flows = form->bridge().flows();
    const QString view = mainView();
    SCOPED_TRACE(view.toStdString());
    EXPECT_TRUE(view.contains(QStringLiteral("異常ダイアグ：4件\r\n※ダイアグの詳細と対応方法は、適用車種の整備書を参照\r\n\r\n")));
    EXPECT_TRUE(view.contains(QStringLiteral(" P0123  ") + flows.DiagDB_P.DTC_Mean_P(0, 1, 2, 3) + QStringLiteral("\r\n")));
    EXPECT_TRUE(view.contains(QStringLiteral(" C1234  ") + flows.DiagDB_C.DTC_Mean_C(1, 2, 3, 4) + QStringLiteral("\r\n")));
    EXPECT_TRUE(view.contains(QStringLiteral(" B0123  ") + flows.DiagDB_B.DTC_Mean_B(0, 1, 2, 3) + QStringLiteral("\r\n")));
    // The two blank lines after U0100 show that it closes the list, so the codes end in the order
    // they were sent.
    EXPECT_TRUE(view.contains(QStringLiteral(" U0100  ") + flows.DiagDB_U.DTC_Mean_U(0, 1, 0, 0) + QStringLiteral("\r\n\r\n\r\n")));
    // An empty meaning would still match the line above, so the text itself must be shown to
    // exist.
    EXPECT_FALSE(flows.DiagDB_U.DTC_Mean_U(0, 1, 0, 0).isEmpty());

    ASSERT_TRUE(road->readPendingCodes());
    EXPECT_TRUE(mainView().contains(QStringLiteral("保留ダイアグはありません\r\n\r\n")));
    EXPECT_EQ(status(), QStringLiteral("通信中"));

    ASSERT_TRUE(road->disconnect());
    EXPECT_TRUE(mainView().endsWith(QStringLiteral("\r\n車両との通信を終了しました\r\n")));
    EXPECT_FALSE(flows.MSComm1.PortOpen());
    EXPECT_EQ(status(), QString());
    EXPECT_FALSE(form->Bt_Get_Mode03->isEnabled());
    EXPECT_TRUE(boxTexts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Buses, ConnectOnBus,
                         ::testing::Values(BusCase{"NonCan", 3, QStringLiteral("通信モード：自動通信モード（ISO 9141 Kライン）")},
                                           BusCase{"Can11", 6, QStringLiteral("通信モード：自動通信モード（CAN 500kbps）")},
                                           BusCase{"Can29", 7, QStringLiteral("通信モード：自動通信モード（拡張CAN 500kbps）")}),
                         [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

// The search goes upward from the chosen 8 and wraps after 12. With 2, 4, 8 and 10 allowed it
// tries 8, 10, 2 and 4, where the vehicle answers. The command carries the number as a hex digit,
// so 10 is sent as "AT SPA".
TEST_F(RoadTest, AChosenProtocolThatFailsIsFollowedByTheOtherAllowedOnesInTurn)
{
    sim->setVehicleProtocol(4);
    storeSettings([](ELM327_Info& d) {
        d.ELM327_Protocol_No = 8;
        for (int p = 1; p <= 12; ++p)
            d.set_ELM327_Protocol_Enable(p, p == 2 || p == 4 || p == 8 || p == 10 ? 1 : 0);
    });
    ASSERT_TRUE(connected()) << status().toStdString();
    EXPECT_EQ(form->device.ELM327_Protocol_No, 4);
    EXPECT_EQ(form->TB_Protocol->text(), QStringLiteral("ISO 14230 Kライン"));
    QStringList switches;
    for (const QString& command : sim->received())
        if (command.startsWith(QStringLiteral("AT SP")))
            switches << command;
    EXPECT_EQ(switches, QStringList({QStringLiteral("AT SP8"), QStringLiteral("AT SPA"), QStringLiteral("AT SP2"),
                                     QStringLiteral("AT SP4")}));
}

TEST_F(RoadTest, TwoFailedConnectsInARowSwitchStableModeOn)
{
    // Protocol 0 leaves the vehicle on none of the buses the connect can try, so each attempt
    // fails.
    sim->setVehicleProtocol(0);
    storeSettings([](ELM327_Info& d) {
        for (int p = 1; p <= 12; ++p)
            d.set_ELM327_Protocol_Enable(p, p == 6 ? 1 : 0);
    });
    ASSERT_TRUE(startUp());
    // The third attempt runs with stable mode already on. It raises the error counter to 3 but
    // must not print the hint again, which is why the hint's sentences are counted as 1 below.
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_FALSE(road->connect());
    EXPECT_EQ(form->device.ELM327_Connect_Err_Counter, 3);
    EXPECT_EQ(form->device.ELM327_Safemode, 1);
    EXPECT_EQ(form->device.ELM327_Protocol_No, 6);
    EXPECT_EQ(boxTexts(), QStringList({failureBox, failureBox, failureBox}));
    const QString view = mainView();
    EXPECT_EQ(view.count(QStringLiteral("車両との通信が確立できません。")), 1);
    EXPECT_EQ(view.count(QStringLiteral("有効にしました。再度接続を試みてください。")), 1);
    // Only the start is compared; the code that follows is left open here.
    EXPECT_TRUE(status().startsWith(QStringLiteral("車両との通信ができません。S2　コード：")));
    EXPECT_TRUE(form->Bt_Connect->isEnabled());
    EXPECT_FALSE(form->bridge().flows().MSComm1.PortOpen());
}

TEST_F(RoadTest, APortTheSerialControlCannotOpenEndsTheConnect)
{
    storeSettings();
    ASSERT_TRUE(startUp());
    // The adapter's link goes away inside the port test's closing wait, before the control opens it.
    QTimer::singleShot(0, [this] { QFile::remove(fileInFolder(QStringLiteral("ports/COM1"))); });
    // Whatever was sent during start-up is dropped, so the emptiness check below speaks of the
    // connect alone.
    sim->clearReceived();
    EXPECT_FALSE(road->connect());
    EXPECT_EQ(status(), QStringLiteral("機器と通信ができません。S1　コード：-1"));
    EXPECT_EQ(boxTexts(), QStringList{failureBox});
    EXPECT_TRUE(sim->received().isEmpty()) << "nothing was sent";
    // A port that does not open is reported as S1 and is not counted as a failed connect to the
    // vehicle, so it does not bring stable mode nearer.
    EXPECT_EQ(form->device.ELM327_Connect_Err_Counter, 0);
    EXPECT_TRUE(form->Bt_Connect->isEnabled());
}

// The comment would name the sub-folder, so one of plain spaces, empty once trimmed, stops the
// connect before the port is opened.
TEST_F(RoadTest, LoggingWithTheSubFolderOptionAndABlankCommentStopsTheConnect)
{
    storeSettings([](ELM327_Info& d) {
        d.t_LogSave_Enable = 1;
        d.t_LogSave_subFolder = 1;
        d.t_LogComment = QStringLiteral("   ");
    });
    ASSERT_TRUE(startUp());
    EXPECT_FALSE(road->connect());
    EXPECT_EQ(status(), QStringLiteral("ログ設定エラー"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("「コメントをサブフォルダにして保存する」が有効になっています。\r\nコメントを記入して下さい。")});
    EXPECT_FALSE(form->bridge().flows().MSComm1.PortOpen());
    EXPECT_TRUE(form->Bt_Connect->isEnabled());
}

// The counterpart of the test above: an ideographic space or a tab is not a blank here, so such a
// comment survives the trimming and the connect goes through.
TEST_F(RoadTest, OnlyBlanksMakeAnEmptyCommentForTheSubFolderOption)
{
    for (const QString& comment : {QStringLiteral("\u3000"), QStringLiteral("\t"), QStringLiteral(" \u3000 ")}) {
        storeSettings([&](ELM327_Info& d) {
            d.t_LogSave_Enable = 1;
            d.t_LogSaveFormat = 2;
            d.t_LogSave_subFolder = 1;
            d.t_LogComment = comment;
        });
        ASSERT_TRUE(startUp());
        ASSERT_TRUE(road->connect()) << status().toStdString();
        EXPECT_EQ(form->device.t_LogComment, trimBlanks(comment));
        EXPECT_EQ(status(), QStringLiteral("通信中　ログ出力(csv)"));
        EXPECT_TRUE(boxTexts().filter(QStringLiteral("コメントを記入して下さい。")).isEmpty());
        ASSERT_TRUE(road->disconnect());
        form->close();
        // The road was built on the form, so it is released before the form is.
        road.reset();
        form.reset();
    }
}

// Log format 1 writes a workbook and format 2 a CSV file. A connect that fails must leave no
// spreadsheet object behind, as no disconnect follows that could release it.
TEST_F(RoadTest, AConnectWithWorkbookLoggingThatFailsClosesTheSpreadsheetAgain)
{
    sim->setVehicleProtocol(0);
    storeSettings([](ELM327_Info& d) {
        d.t_LogSave_Enable = 1;
        d.t_LogSaveFormat = 1;
        for (int p = 1; p <= 12; ++p)
            d.set_ELM327_Protocol_Enable(p, p == 6 ? 1 : 0);
    });
    ASSERT_TRUE(startUp());
    EXPECT_FALSE(road->connect());
    EXPECT_EQ(form->bridge().flows().Excel_DB.objExcel, nullptr);
}

TEST_F(RoadTest, ALogCommentIsTrimmedAndCutToFiftyCharacters)
{
    storeSettings([](ELM327_Info& d) { d.t_LogSave_Enable = 1; d.t_LogSaveFormat = 2; });
    ASSERT_TRUE(startUp());
    // The line edit would cut the text to its own limit; raising it lets all 64 characters reach
    // the connect, whose own cut is under test.
    form->TB_LogComment->setMaxLength(100);
    form->TB_LogComment->setText(QStringLiteral("  ") + QString(60, u'長') + QStringLiteral("  "));
    ASSERT_TRUE(road->connect());
    // Trimming comes before cutting: 64 characters lose four spaces and then ten letters. Cutting
    // first would leave only 48 letters.
    EXPECT_EQ(form->device.t_LogComment, QString(50, u'長'));
    EXPECT_EQ(status(), QStringLiteral("通信中　ログ出力(csv)"));
}

TEST_F(RoadTest, TheTwoDistancesAreShownOrMarkedUnsupported)
{
    // The bytes 04 D2 are 1234. Only this first distance is given a value; the second has none and
    // must read as unsupported.
    sim->configure([](sim::SimState& s) { s.ecus[0].live[0x21] = QByteArray::fromHex("04D2"); });
    storeSettings();
    ASSERT_TRUE(connected());
    EXPECT_EQ(form->TB_PID_Meter_km(0)->text(), QStringLiteral("1234 km"));
    EXPECT_EQ(form->TB_PID_Meter_km(1)->text(), QStringLiteral("未対応"));
}

} // namespace

namespace {

// One start of the search: the protocol chosen in the settings, those allowed, the one the adapter
// is already on and the one the vehicle uses. The last field is the number the settings must hold
// after the connect.
struct ChosenCase {
    const char* name;
    std::int32_t chosen;
    std::vector<int> allowed;
    int adapterOn;
    int vehicleOn;
    QStringList switches; // the "AT SP" commands the connect sends
    std::int32_t working;
};

class ChosenProtocol : public RoadTest, public ::testing::WithParamInterface<ChosenCase> {};

TEST_P(ChosenProtocol, IsCheckedSetAndSearchedAsAllowed)
{
    const ChosenCase& c = GetParam();
    sim->setVehicleProtocol(c.vehicleOn);
    sim->setAdapterProtocol(c.adapterOn);
    storeSettings([&](ELM327_Info& d) {
        d.ELM327_Protocol_No = c.chosen;
        for (int p = 1; p <= 12; ++p)
            d.set_ELM327_Protocol_Enable(p, std::count(c.allowed.begin(), c.allowed.end(), p) ? 1 : 0);
    });
    ASSERT_TRUE(startUp());
    sim->clearReceived();
    ASSERT_TRUE(road->connect()) << status().toStdString();
    QStringList switches;
    for (const QString& command : sim->received())
        if (command.startsWith(QStringLiteral("AT SP")))
            switches << command;
    EXPECT_EQ(switches, c.switches);
    EXPECT_EQ(form->device.ELM327_Protocol_No, c.working);
}

// An adapter already on the chosen protocol gets no switch command. A choice of 0 counts as 6. A
// chosen 5 that is not allowed is skipped, and the search goes on to 6, then past 12 round to 3;
// "AT SP6" is sent there although the adapter is already on 6.
INSTANTIATE_TEST_SUITE_P(
    Protocols, ChosenProtocol,
    ::testing::Values(ChosenCase{"AlreadyOnIt", 6, {6}, 6, 6, {}, 6},
                      ChosenCase{"NoneChosenMeansSix", 0, {6}, 3, 6, {QStringLiteral("AT SP6")}, 6},
                      ChosenCase{"NotAllowedStartsTheSearchAfterIt", 5, {3, 6}, 6, 3,
                                 {QStringLiteral("AT SP6"), QStringLiteral("AT SP3")}, 3},
                      ChosenCase{"TwelveWrapsToOne", 12, {1, 12}, 0, 1, {QStringLiteral("AT SPC"), QStringLiteral("AT SP1")}, 1}),
    [](const ::testing::TestParamInfo<ChosenCase>& info) { return std::string(info.param.name); });

// Both 12 and 2 fail, and the settings must still hold 12, not the last protocol tried.
TEST_F(RoadTest, AChosenProtocolThatNoAllowedOneReplacesIsKeptForTheNextConnect)
{
    sim->setVehicleProtocol(0);
    storeSettings([](ELM327_Info& d) {
        d.ELM327_Protocol_No = 12;
        for (int p = 1; p <= 12; ++p)
            d.set_ELM327_Protocol_Enable(p, p == 2 || p == 12 ? 1 : 0);
    });
    ASSERT_TRUE(startUp());
    EXPECT_FALSE(road->connect());
    EXPECT_EQ(form->device.ELM327_Protocol_No, 12);
}

} // namespace

namespace {

TEST_F(RoadTest, AChosenProtocolThatFailsWithNoOtherAllowedReportsItsOwnFailure)
{
    struct Case {
        int chosen;
        std::vector<int> allowed;
        // The number shown after S2 in the status line.
        QString code;
        QStringList switches; // the search never tries the chosen protocol a second time
    };
    const Case cases[] = {
        {7, {7}, QStringLiteral("-2"), {QStringLiteral("AT SP7")}}, // "NO DATA" on 29-bit CAN
        {7, {}, QStringLiteral("-1"), {}},                          // not allowed itself: nothing was tried
        {7, {7, 9}, QStringLiteral("-2"), {QStringLiteral("AT SP7"), QStringLiteral("AT SP9")}}, // the last one tried
    };
    sim->setVehicleProtocol(0);
    for (const Case& c : cases) {
        storeSettings([&](ELM327_Info& d) {
            d.ELM327_Protocol_No = c.chosen;
            for (int p = 1; p <= 12; ++p)
                d.set_ELM327_Protocol_Enable(p, std::count(c.allowed.begin(), c.allowed.end(), p) ? 1 : 0);
        });
        // An earlier case leaves the adapter on protocol 7. Without this reset the last case would
        // find it already there and send no "AT SP7".
        sim->setAdapterProtocol(0);
        ASSERT_TRUE(startUp());
        sim->clearReceived();
        EXPECT_FALSE(road->connect());
        EXPECT_EQ(status(), QStringLiteral("車両との通信ができません。S2　コード：") + c.code) << c.allowed.size();
        EXPECT_EQ(sim->received().filter(QStringLiteral("AT SP")), c.switches) << c.allowed.size();
        form->close();
        road.reset();
        form.reset();
    }
}

} // namespace
