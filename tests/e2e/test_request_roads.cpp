/*
 * Runs the application's form and its request road against a simulated vehicle and checks what a
 * user would see: the status text, the main view, the message boxes and the files left in the
 * folder. The fixture cases share one order: shape the simulator if needed, store the settings,
 * connect, then take road steps. Answers to message boxes are queued before the step that asks,
 * because the question comes up inside that call. The remaining cases start the drive program as a
 * process of its own and judge it by exit code and output.
 */
#include "RoadFixture.h"
#include "WorkbookReadBack.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/widgets/RichTextView.h"
#include "settings/ConfigFile.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

using namespace velkari;
using namespace velkari::test;

namespace {

// A cancelled question still makes clearCodes() return true: the result tells that the step ran
// through, not that codes were erased. What really happened is read from the view, the form and
// the simulator.
TEST_F(RoadTest, CancellingTheClearQuestionQueuesNothing)
{
    storeSettings();
    ASSERT_TRUE(connected());
    MessageBox::queueAnswer(MessageBox::Cancel);
    ASSERT_TRUE(road->clearCodes());
    EXPECT_TRUE(mainView().endsWith(QStringLiteral("ダイアグ消去をキャンセルしました。 コード：2\r\n\r\n")));
    // The flag at 0 and the enabled button show that the cancelled request left nothing pending
    // that would block the next one.
    EXPECT_EQ(form->ModeEventON_Flag, 0);
    EXPECT_TRUE(form->Bt_Get_Mode03->isEnabled());
    EXPECT_FALSE(sim->state().ecus[0].stored.isEmpty());
}

TEST_F(RoadTest, ConfirmingTheClearClearsTheVehiclesCodes)
{
    storeSettings();
    ASSERT_TRUE(connected());
    MessageBox::queueAnswer(MessageBox::Ok);
    ASSERT_TRUE(road->clearCodes());
    ASSERT_EQ(MessageBox::history().size(), 1);
    EXPECT_EQ(MessageBox::history()[0].text, QStringLiteral("ダイアグを消去します\r\nよろしいですか？"));
    EXPECT_EQ(MessageBox::history()[0].style, MessageBox::OkCancel | MessageBox::Exclamation);
    EXPECT_TRUE(mainView().endsWith(QStringLiteral("ダイアグを消去しました。\r\n\r\n")));
    EXPECT_TRUE(sim->state().ecus[0].stored.isEmpty());
    EXPECT_TRUE(form->Bt_Get_Mode03->isEnabled());
    EXPECT_EQ(status(), QStringLiteral("通信中"));
}

// The simulated vehicle starts with two stored codes, so the box goes from 2 to 0 and the lamp
// icon from 132 to 131 once the clear is confirmed. The second polling is longer than the first so
// that a fresh status poll falls inside it.
TEST_F(RoadTest, TheDemoVehiclesCountAndLampFollowTheCodesItHolds)
{
    storeSettings();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(road->liveValues(3));
    EXPECT_EQ(form->TB_Number_of_Diag->text(), QStringLiteral("2"));
    EXPECT_EQ(form->device.Checklamp_IconFlag, 132);
    MessageBox::queueAnswer(MessageBox::Ok);
    ASSERT_TRUE(road->clearCodes());
    ASSERT_TRUE(road->liveValues(12)); // PID 01 is polled once a second
    EXPECT_EQ(form->TB_Number_of_Diag->text(), QStringLiteral("0"));
    EXPECT_EQ(form->device.Checklamp_IconFlag, 131);
}

// The transmission answers its own status first: the count box shows the codes of both units.
TEST_F(RoadTest, TheCountOfStoredCodesIsEveryUnitsWhicheverAnswersFirst)
{
    // The added unit holds one code and the first unit two, so the box must show 3. Taking one
    // unit's answer alone would give 1 or 2. The order {1, 0} lists units by index, which lets the
    // added one answer first.
    sim->configure([](sim::SimState& s) {
        sim::Ecu transmission;
        transmission.live[0x01] = QByteArray::fromHex("00000000");
        transmission.statusFollowsCodes = true;
        transmission.stored = {0x0700};
        s.ecus.append(transmission);
        s.answerOrder = {1, 0};
    });
    storeSettings();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(road->liveValues(3));
    EXPECT_EQ(form->TB_Number_of_Diag->text(), QStringLiteral("3"));
}

TEST_F(RoadTest, ARefusedReadAndATimeOutAreReportedAsTheirKind)
{
    // 0x11 is the negative response "service not supported", given here for service 0x07 alone. It
    // must be told as a missing capability of the vehicle, not as a failed communication.
    sim->configure([](sim::SimState& s) { s.ecus[0].serviceRefusal[0x07] = 0x11; });
    storeSettings();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(road->readPendingCodes());
    EXPECT_EQ(status(), QStringLiteral("車両がコマンドに対応していません。　コード：-10"));
    EXPECT_TRUE(mainView().endsWith(QStringLiteral("車両が保留ダイアグの受信に対応していません\r\n")));

    // The simulator falls silent only after the connection stands, so the time-out belongs to the
    // read and not to connecting. The view is copied first because a time-out may change the
    // status but must add nothing to the main view.
    sim->setSilent(true);
    const QString before = mainView();
    ASSERT_TRUE(road->readStoredCodes());
    EXPECT_TRUE(status().startsWith(QStringLiteral("車両との通信に失敗しました。　コード：")));
    EXPECT_EQ(mainView(), before);
}

TEST_F(RoadTest, LiveValuesArePolledAndTheInformationListShowsThem)
{
    storeSettings();
    ASSERT_TRUE(connected());
    // Polling comes before the list is asked for, since the list shows the values polled so far.
    ASSERT_TRUE(road->liveValues(10));
    ASSERT_TRUE(road->informationList());
    const QString view = mainView();
    EXPECT_TRUE(view.contains(QStringLiteral("エンジン、センサ情報一覧\r\n")));
    EXPECT_TRUE(view.contains(QStringLiteral("BATT電圧        12.6 V")));
    EXPECT_TRUE(view.contains(QStringLiteral("\r\n計：")));
    const QStringList live = road->liveValueLines();
    EXPECT_TRUE(live.contains(QStringLiteral("BATT 12.6")));
    EXPECT_TRUE(live.contains(QStringLiteral("PID 05 冷却水温℃ 83")));
    EXPECT_EQ(status(), QStringLiteral("通信中"));
}

TEST_F(RoadTest, TheShutDownSavesTheViewTheCommentAndTheDistanceSwitches)
{
    // With t_Not_Log_Save at 1 the closing text must be missing from the saved view, with 0 it
    // must be there. The comment and the distance switch are saved in both cases.
    struct Case {
        std::int32_t notLogSave;
        bool viewKept;
    };
    for (const Case& c : {Case{1, false}, Case{0, true}}) {
        storeSettings([&](ELM327_Info& d) { d.t_Not_Log_Save = c.notLogSave; });
        ASSERT_TRUE(connected());
        form->TB_LogComment->setReadOnly(false);
        form->TB_LogComment->setText(QStringLiteral("帰り道"));
        form->CB_Odd_Rev(0)->setChecked(true);
        road->shutDown();
        // The saved file is RTF, so it is loaded into a view again and compared as plain text,
        // free of markup.
        RichTextView saved;
        QFile file(fileInFolder(QStringLiteral("lglist.dat")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(saved.setTextRtf(file.readAll()));
        EXPECT_EQ(saved.text().contains(QStringLiteral("車両との通信を終了しました")), c.viewKept) << c.notLogSave;
        const ELM327_Info stored = storedSettings();
        EXPECT_EQ(stored.t_LogComment, QStringLiteral("帰り道"));
        EXPECT_EQ(stored.odd_met_Rev1, 1);
        EXPECT_EQ(stored.Select_ELM327_COM, 1);
        // Both objects are dropped so that the second pass stores its settings and connects from a
        // fresh start.
        road.reset();
        form.reset();
    }
}

TEST(VelkariDrive, WalksTheWholeRoadAgainstTheSimulatorAndPrintsWhatItSaw)
{
    QProcess drive;
    drive.start(QStringLiteral(VELKARI_DRIVE), {});
    ASSERT_TRUE(drive.waitForFinished(120000));
    const QString out = QString::fromUtf8(drive.readAllStandardOutput());
    EXPECT_EQ(drive.exitCode(), 0) << drive.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("車両との通信を開始しました")));
    EXPECT_TRUE(out.contains(QStringLiteral("異常ダイアグ：2件")));
    EXPECT_TRUE(out.contains(QStringLiteral("保留ダイアグ：1件")));
    EXPECT_TRUE(out.contains(QStringLiteral("情報一覧")));
    EXPECT_TRUE(out.contains(QStringLiteral("車両との通信を終了しました")));
    // The line breaks on both sides pin a complete output line. The next check pins only the
    // beginning, leaving the value open.
    EXPECT_TRUE(out.contains(QStringLiteral("\nBATT 12.6\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("\nPID 0C ")));
}

TEST(VelkariDrive, EndsAtOnceWhenAnotherInstanceHoldsTheFolder)
{
    QTemporaryDir dir;
    // The test process itself plays the other instance by holding the lock until the end of the
    // scope. Being declared after the folder, the lock is released before the folder is removed.
    QLockFile held(QDir(dir.path()).filePath(QStringLiteral("velkari.lock")));
    ASSERT_TRUE(held.tryLock());
    QProcess drive;
    drive.start(QStringLiteral(VELKARI_DRIVE), {QStringLiteral("--folder"), dir.path()});
    ASSERT_TRUE(drive.waitForFinished(60000));
    EXPECT_NE(drive.exitCode(), 0);
    EXPECT_TRUE(drive.readAllStandardError().contains("another instance"));
    // The second instance must give up before it writes any settings into a folder it does not
    // own.
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("config.dat"))));
}

TEST(VelkariDrive, ExitsWithFailureWhenTheRoadEndsEarly)
{
    QProcess drive;
    drive.start(QStringLiteral(VELKARI_DRIVE), {QStringLiteral("/dev/null")});
    ASSERT_TRUE(drive.waitForFinished(120000));
    EXPECT_NE(drive.exitCode(), 0);
    EXPECT_TRUE(drive.readAllStandardError().contains("デバイスが見つかりません。"));
}

} // namespace

namespace {

TEST_F(RoadTest, ARefusedClearIsReportedInTheMainView)
{
    // The question is confirmed, so the clear reaches the vehicle and is refused there. The
    // refusal must leave both the codes and the connection as they were.
    sim->configure([](sim::SimState& s) { s.ecus[0].clearRefusal = 0x22; });
    storeSettings();
    ASSERT_TRUE(connected());
    MessageBox::queueAnswer(MessageBox::Ok);
    ASSERT_TRUE(road->clearCodes());
    EXPECT_TRUE(mainView().contains(QStringLiteral("ダイアグ消去に失敗しました。 コード：-")));
    EXPECT_EQ(status(), QStringLiteral("通信中"));
    EXPECT_FALSE(sim->state().ecus[0].stored.isEmpty());
}

TEST_F(RoadTest, TheDisconnectWritesTheLogRowsLeftAndStopsTheAlarm)
{
    storeSettings([](ELM327_Info& d) {
        d.t_LogSave_Enable = 1;
        d.t_LogSaveFormat = 2;
        d.t_LogSampling = 100;
        d.t_LogSaveFilePath_mode = 0;
    });
    ASSERT_TRUE(connected());
    ASSERT_TRUE(road->liveValues(5));
    // Rows must be waiting in the buffer at this point, or the disconnect would have nothing left
    // to write.
    EXPECT_GT(form->bridge().flows().Excel_DB.Excel_DB_ArayyCounter, 0);
    form->Bt_Disconnect->click();
    // Set after the click on purpose: the later 0 can then come only from the part of the
    // disconnect that runs during the event passes below.
    form->device.Alarm_Sound = 1.0;
    // The connect button becoming enabled marks the end of the disconnect. The bound of 100 passes
    // turns a hang into a failed assertion.
    for (int i = 0; i < 100 && !form->Bt_Connect->isEnabled(); ++i)
        EventPump::pass(50);
    ASSERT_TRUE(form->Bt_Connect->isEnabled());
    EXPECT_EQ(form->device.Alarm_Sound, 0);
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("VK*.csv")}, QDir::Files).size(), 1);
    EXPECT_EQ(form->device.BattIconFlag, 105);
    EXPECT_EQ(form->device.Checklamp_IconFlag, 130);
}

} // namespace

namespace {

TEST_F(RoadTest, ALargeCodeReadArrivesWholeAndListsEveryCode)
{
    // Eight units with 255 stored codes each: about 17 kB of reply, more than the terminal holds at once.
    sim->configure([](sim::SimState& s) {
        // Each unit gets its own block of codes: unit 0 holds 0x0100 to 0x01FE, unit 7 holds
        // 0x0F00 to 0x0FFE. The step of 0x200 is larger than the 255 codes, so no code occurs
        // twice and the total is 8 × 255 = 2040. P0100 and P0FFE below are the very first and
        // last.
        for (int unit = 0; unit < 8; ++unit) {
            if (unit >= s.ecus.size())
                s.ecus.append(sim::Ecu{});
            s.ecus[unit].stored.clear();
            for (int i = 0; i < 255; ++i)
                s.ecus[unit].stored.append(static_cast<quint16>(0x0100 + unit * 0x200 + i));
        }
    });
    storeSettings();
    ASSERT_TRUE(connected());
    QElapsedTimer wall;
    wall.start();
    ASSERT_TRUE(road->readStoredCodes());
    EXPECT_LT(wall.elapsed(), 5000); // no wait for a prompt that never came
    const QString view = mainView();
    EXPECT_TRUE(view.contains(QStringLiteral("異常ダイアグ：2040件\r\n")));
    EXPECT_TRUE(view.contains(QStringLiteral(" P0100  ")));
    EXPECT_TRUE(view.contains(QStringLiteral(" P0FFE  ")));
    EXPECT_EQ(status(), QStringLiteral("通信中"));
}

} // namespace

namespace {

TEST_F(RoadTest, TheDisconnectWaitsForALargeWorkbookLogWhileTheWindowKeepsAnswering)
{
    storeSettings([](ELM327_Info& d) {
        d.t_LogSave_Enable = 1;
        d.t_LogSaveFormat = 1;
        d.t_LogSampling = 100000; // the rows below are the buffer's, not the tick's
        d.t_LogSaveFilePath_mode = 0;
    });
    ASSERT_TRUE(connected());
    ShellFlows& flows = form->bridge().flows();
    ASSERT_TRUE(flows.Excel_DB.objExcel);
    // Filling the buffer up to its row limit makes the write long enough to be observed from the
    // timer.
    for (int r = 0; r < Excel_OutputDB::TableRowMax; ++r)
        flows.Excel_DB.Excel_DataInput(form->device, r * 100.0);

    // What the window sees of the log while the disconnect runs.
    bool answeredWhileWriting = false;
    QString popupWhileWriting;
    QTimer watch;
    watch.setInterval(5);
    // The timer can fire during disconnect() only if that call keeps processing events, so a tick
    // that finds writing() true proves the window still answers. The popup's text is copied here
    // because the popup must be hidden again once the call returns.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (flows.Excel_DB.writing()) {
            answeredWhileWriting = true;
            if (form->form2->isVisible())
                popupWhileWriting = form->form2->Lb_msg->text();
        }
    });
    watch.start();
    ASSERT_TRUE(road->disconnect());
    watch.stop();
    EXPECT_TRUE(answeredWhileWriting);
    EXPECT_EQ(popupWhileWriting, QStringLiteral("ログファイルの保存中"));
    EXPECT_FALSE(form->form2->isVisible());
    EXPECT_FALSE(flows.Excel_DB.writing());

    const QStringList files = QDir(folder()).entryList({QStringLiteral("VK*.xls")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const WorkbookReadBack xls(fileInFolder(files.first()));
    ASSERT_TRUE(xls.opened);
    // A lower bound, not an exact count, so rows beyond the buffered ones do not fail the test.
    EXPECT_GE(xls.rows, 7u + Excel_OutputDB::TableRowMax);
}

} // namespace
