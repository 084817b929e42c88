// Start-up: models reset, companion library, settings files, terms and notice, the port search
// behind the progress popup, the adapter's identification, the probes, the window restored and
// the catalogues filled.
#include "shell/flows/ShellFlows.h"

#include "adapter/COM_Event1.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "core/Rounding.h"
#include "core/Wait_ms.h"
#include "shell/flows/CommonProbes.h"
#include "settings/SettingsFiles.h"

#include <QFile>

namespace velkari {
namespace {

// Passed to Wait_ms once before the port loop and twice for each port in it, so a search over 10
// ports adds a nominal 400 ms of waiting to the probes themselves.
constexpr int ProgressWaitMs = 20;

// Two upper limits apply together: the configured COM_MAX and the size of the device's port table.
// Port 0 stands for no selection and is refused, so a settings file without a saved port leads to
// the full search.
bool validPort(const ELM327_Info& device, std::int32_t n)
{
    return n >= 1 && n <= device.COM_MAX && n <= ELM327_Info::ComPortIndexMax;
}

} // namespace

// The settings windows are attached after a successful start-up, so they get no link to the main
// window while it can still fail. The zero graph is drawn whether or not the graph window is to be
// shown.
bool ShellFlows::Form_Load()
{
    if (!Startup_main()) {
        startUp_.closeProgram();
        return false;
    }
    startUp_.attachSettingsWindows();
    runStep("グラフ表示", [&] {
        if (device.t_View_Oscillo == 1)
            graph_.showGraphWindow();
        graph_.drawGraphZero();
    });
    return true;
}

// The device goes first because the speech model is cleared with the device's PID limit as it
// stands after that reset.
void ShellFlows::resetModels()
{
    device.Param_ALL_Clear();
    SpeechDB.Param_ALL_Clear(device.Enabled_Mode1_PIDs_MAX);
    OscilloDB.Param_ALL_Clear();
}

bool ShellFlows::Startup_main()
{
    // The busy flag stays at 1 on each early return below and goes back to 0 near the end, once
    // the window is restored and the buttons are set.
    device.FunctionBusyFlag = 1;
    device.DebugMode = 0;
    TimerBattRead_Active = TickActive::Idle;
    ApplicationOpenFlag = 0;
    SettingFileOpenFlag = 0;
    resetModels();
    startUp_.setViewMenuStartState();
    startUp_.setTitle(device.Application_title);

    if (Check_Device_DLL(device, panel_.boxParent()) <= 0)
        return false;

    // The value -1 survives when the reading throws inside its step. The quick probe then does not
    // run, and quickResult stays 0, which leads to the full search.
    std::int32_t configResult = -1;
    readSettingsFiles(configResult);
    std::int32_t quickResult = 0;
    if (configResult == 0) {
        SettingFileOpenFlag = 1;
        runStep("前回のポート確認", [&] { quickResult = quickProbe(); });
    }

    // A stored 0 means the terms still have to be asked. The window returns no answer, so the
    // decision is read from t_TERMS_OF_USE afterwards: anything but 1 ends start-up, including a 0
    // left by a failed step or by a termination.
    if (device.t_TERMS_OF_USE == 0 && !startUpAbandoned_)
        runStep("使用許諾", [&] { startUp_.runTermsWindow(device.Application_title); });
    if (device.t_TERMS_OF_USE != 1) {
        endStartup(QStringLiteral("使用許諾契約書に同意しない場合、アプリケーションは使用できません。"));
        return false;
    }
    if (device.t_No_Warning == 0) {
        if (!startUpAbandoned_)
            runStep("注意事項", [&] { startUp_.runNoticeWindow(); });
        // The notice has no refusal of its own: closed by a termination, it ends start-up as an ending does.
        if (startUpAbandoned_)
            return false;
    }

    runStep("進捗表示", [&] {
        startUp_.setProgressMessage(QStringLiteral("デバイスの初期処理中"));
        startUp_.showProgress();
        Wait_ms(ProgressWaitMs);
        startUp_.setProgressBusy(1);
    });
    // The saved port is kept for the next start when no adapter answers anywhere.
    savedPortBeforeSearch_ = device.Select_ELM327_COM;
    // A result of 1 or more from the quick probe means the saved port answered, and the walk over
    // the other ports is spared.
    if (quickResult < 1)
        searchPorts();
    // An unfinished search found nothing to tell: the saved port stays for the next start.
    if (startUpAbandoned_) {
        device.Select_ELM327_COM = savedPortBeforeSearch_;
        runStep("進捗表示", [&] { startUp_.hideProgress(); });
        return false;
    }
    runStep("進捗表示", [&] { startUp_.setProgressBusy(0); });
    runStep("進捗表示", [&] {
        startUp_.setProgressMessage(QStringLiteral("検索結果の判断処理中"));
        EventPump::drain();
    });
    choosePort();
    if (device.Select_ELM327_COM >= 1) {
        readIdentification();
        runStep("ハードウェア情報表示", [&] { startUp_.setHardwareVersion(device.ELM327_information); });
    }
    runStep("進捗表示", [&] { startUp_.hideProgress(); });

    // Still below 1 here means that neither the quick probe nor the search left an enabled port
    // for choosePort to take.
    if (device.Select_ELM327_COM < 1) {
        device.Select_ELM327_COM = savedPortBeforeSearch_;
        endStartup(QStringLiteral("デバイスが見つかりません。"));
        return false;
    }

    // From here on the work is split into separate steps, so a failure in one of them, such as the
    // alarm file, is reported and the window still becomes usable.
    runStep("警告音ファイル", [&] { Get_AlarmFile(AlarmFile); });
    runStep("ワークブック確認", [&] { Check_Excel_Install(device); });
    runStep("読み上げ確認", [&] { Check_Speech_Install(device); });
    restoreWindow();
    runStep("IME色", [&] { mainView_.setImeColours(); });
    runStep("メインビュー読込", [&] { mainView_.loadMainView(); });
    runStep("メインビュー表示", [&] { mainView_.scrollMainViewToEnd(); });
    ApplicationOpenFlag = 1;
    panel_.setConnectEnabled(true);
    panel_.setDisconnectEnabled(false);
    panel_.setRequestButtonsEnabled(false);
    device.FunctionBusyFlag = 0;
    fillCatalogues();
    return true;
}

// The flag is set before the waits are ended, so start-up code resuming from such a wait already
// finds it.
void ShellFlows::abandonStartUp()
{
    startUpAbandoned_ = true;
    EventPump::endWaits();
}

void ShellFlows::readSettingsFiles(std::int32_t& configResult)
{
    // The qualification picks the free function; the plain name would find this member, which
    // takes one argument.
    runStep("設定ファイル読込", [&] { configResult = velkari::readSettingsFiles(device, SpeechDB, OscilloDB); });
}

// The port is opened twice by different objects: first through ComPortDB to learn its highest baud
// rate, then by the adapter search through MSComm1. Gives 0 when the port cannot be opened,
// otherwise the search's own result.
std::int32_t ShellFlows::probePort(std::int32_t n)
{
    if (ComPortDB.OpenCOM_Port(n) <= 0)
        return 0;
    device.set_COM_Port_MAX_bps(n, ComPortDB.Get_COM_MaxBaud());
    // A serial port admits one open handle at a time, so this one must be released before MSComm1
    // takes the port.
    ComPortDB.CloseCOM_Port();
    return COM_Event1::Search_ELM327_COM(n, device, MSComm1);
}

std::int32_t ShellFlows::quickProbe()
{
    const std::int32_t saved = device.Select_ELM327_COM;
    // A saved number outside the port table cannot be probed; the search finds the adapter.
    if (!validPort(device, saved))
        return 0;
    return probePort(saved);
}

void ShellFlows::searchPorts()
{
    // Zero lets choosePort tell a finished search from a saved port that answered the quick probe;
    // in the first case it fills in the port itself.
    device.Select_ELM327_COM = 0;
    runStep("進捗表示", [&] { startUp_.setProgressBusy(1); });
    const std::int32_t last = std::min(device.COM_MAX, ELM327_Info::ComPortIndexMax);
    for (std::int32_t n = 1; n <= last; ++n) {
        runStep("進捗表示", [&] {
            startUp_.setProgressMessage(QStringLiteral("デバイスの検索中 COM：") + QString::number(n));
            Wait_ms(ProgressWaitMs);
        });
        // The result is dropped on purpose of the loop's design: the walk goes on after a hit, and
        // choosePort later reads the outcome from the device's port table.
        runStep("デバイス検索", [&] { probePort(n); });
        runStep("進捗表示", [&] {
            // Port 3 of 12 on a track 200 pixels wide gives 3 / 12 * 200 = 50. COM_MAX is at least
            // 1 inside the loop, so the division is defined; a value that does not fit an integer
            // puts the bar at 0.
            const double left = static_cast<double>(n) / device.COM_MAX * startUp_.progressTrackWidth();
            startUp_.setProgressBarLeft(roundToInt32(left).value_or(0));
            Wait_ms(ProgressWaitMs);
        });
    }
}

// Takes the lowest enabled port and stops there, so the device list gets one entry at most. With
// ports 4 and 7 enabled and nothing selected, the list shows COM 4 and port 4 is selected. A
// selection that is already there is kept.
void ShellFlows::choosePort()
{
    const std::int32_t last = std::min(device.COM_MAX, ELM327_Info::ComPortIndexMax);
    for (std::int32_t n = 1; n <= last; ++n) {
        EventPump::drain();
        if (device.COM_Port_Enable(n) != 1)
            continue;
        runStep("デバイス一覧", [&] { startUp_.addDeviceItem(QStringLiteral("COM ") + QString::number(n)); });
        if (device.Select_ELM327_COM == 0)
            device.Select_ELM327_COM = n;
        return;
    }
}

void ShellFlows::readIdentification()
{
    runStep("進捗表示", [&] {
        startUp_.setProgressMessage(QStringLiteral("デバイスの初期処理中"));
        EventPump::drain();
    });
    runStep("デバイス識別", [&] {
        // Opening and closing through ComPortDB is a test that the port can be had. When it fails,
        // the return leaves this step alone, and the caller goes on with the identification text
        // the device already holds.
        if (ComPortDB.OpenCOM_Port(device.Select_ELM327_COM) <= 0)
            return;
        ComPortDB.CloseCOM_Port();
        COM_Event1::Open_ELM327_COM(0, device.Select_ELM327_COM, device, MSComm1);
        COM_Event1::Get_ELM327_Version(device.DebugMode, device, MSComm1);
        COM_Event1::Close_ELM327_COM(MSComm1);
    });
}

void ShellFlows::restoreWindow()
{
    runStep("コメント表示", [&] { panel_.setLogComment(device.t_LogComment); });
    runStep("アイコン表示", [&] {
        icons_.showBatteryPicture(StatusIcons::NoDataBattery);
        icons_.showFuelSystemPicture(StatusIcons::NoDataFuelSystem);
        icons_.setBatteryLabelColour(190, 190, 190);
        // The flags record which pictures are on show, so they have to change together with the
        // two calls above.
        device.BattIconFlag = StatusIcons::NoDataBattery;
        device.FI_IconFlag = StatusIcons::NoDataFuelSystem;
    });
    runStep("距離計表示", [&] {
        // Exactly 1 counts as on; any other stored number shows the switch as off.
        startUp_.setDistanceSwitches(device.odd_met_BtOn1 == 1, device.odd_met_Rev1 == 1);
        startUp_.setDistanceText(QString::number(device.odd_met_Cnt1));
    });
}

// One step for each table: a failure in one is reported and the others are still cleared.
void ShellFlows::fillCatalogues()
{
    runStep("ダイアグ表初期化", [&] { DiagDB_P.Param_ALL_Clear(); });
    runStep("ダイアグ表初期化", [&] { DiagDB_B.Param_ALL_Clear(); });
    runStep("ダイアグ表初期化", [&] { DiagDB_U.Param_ALL_Clear(); });
    runStep("ダイアグ表初期化", [&] { DiagDB_C.Param_ALL_Clear(); });
}

// Shows the box and nothing more. The caller returns false afterwards, and Form_Load then closes
// the program.
void ShellFlows::endStartup(const QString& firstLine)
{
    MessageBox::show(firstLine + QStringLiteral("\r\nアプリケーションを終了します。"), MessageBox::OkOnly | MessageBox::Critical,
                     device.Application_title, panel_.boxParent());
}

void ShellFlows::Get_AlarmFile(QByteArray& alarmFile) const
{
    QFile file(ProgramFolder::file(QStringLiteral("alarm.wav")));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // A missing or empty file gives the one zero byte the alarm players pass on unchanged.
    alarmFile = bytes.isEmpty() ? QByteArray(1, '\0') : bytes;
}

} // namespace velkari
