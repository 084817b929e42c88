// Connect: port test, adapter open, protocol check and fallback search, log preparation,
// bitmaps, distances, banner and the armed polling timer; failures counted towards stable mode.
#include "shell/flows/ShellFlows.h"

#include "adapter/COM_Event1.h"
#include "adapter/COM_Result.h"
#include "adapter/Mode01.h"
#include "livedata/DerivedValues.h"
#include "livedata/MeterStartState.h"
#include "platform/CompanionLibrary.h"
#include "platform/EventPump.h"
#include "platform/LocalTime.h"
#include "platform/MessageBox.h"
#include "core/Blanks.h"
#include "shell/flows/CommonProbes.h"
#include "shell/flows/MainViewTexts.h"

namespace velkari {
namespace {

// Travels in the same result variable as the vehicle's codes, so Open_ELM327 has to test for it
// before it treats a nonzero result as a failed exchange.
constexpr std::int32_t LogSettingsStop = 999;
// Shared by agreeOnProtocol and tryProtocol. When the third change also fails, both carry on with
// the header command and request 00, whose answer decides.
constexpr int ChangeProtocolTries = 3;
constexpr int LogCommentLength = 50;

// Counts the connect as an exchange under way, so that a closing waits for it.
struct Nesting {
    explicit Nesting(int& depth) : depth(depth) { ++depth; }
    ~Nesting() { --depth; }
    int& depth;
};

} // namespace

// Runs the whole connect inside one button click. The nesting count drops again at the end of the
// inner block, before runDeferredClose, because a connect still counted as under way would hold
// back the very closing that waits for it.
void ShellFlows::Bt_Connect_Click()
{
    panel_.setConnectedLayout();
    connectSucceeded_ = false;
    EventPump::resumeWaits();
    {
        Nesting nesting(nesting_);
        connecting_ = true;
        device.FunctionBusyFlag = 1;
        Open_ELM327();
        device.FunctionBusyFlag = 0;
        connecting_ = false;
    }
    // A recording would only be opened for the closing to finish it empty.
    if (!closePending_)
        prepareGraphRecorder(connectSucceeded_);
    // Form_QueryUnload answers a closing during the connect with false and sets closePending_;
    // this call carries that closing out.
    runDeferredClose();
}

// Called after failed connects as well, with connected false.
void ShellFlows::prepareGraphRecorder(bool connected)
{
    runStep("グラフ記録準備", [&] { graph_.graphAfterConnectAttempt(panel_.logComment(), connected); });
}

// Tests the port, opens it for the serial control, agrees on a protocol, prepares the log, reads
// the vehicle's details and starts polling. Every early exit restores the disconnected layout, and
// each one after the serial control has opened also goes through releaseConnection, directly or by
// way of a fail method. The catch gives an exception from any step the same ending.
void ShellFlows::Open_ELM327()
{
    auto finalBox = [&] {
        MessageBox::show(QStringLiteral("車両との通信ができません。\r\nアプリケーションを閉じて、接続状態などを確認してください。"),
                         MessageBox::OkOnly, QStringLiteral("Velkari"), panel_.boxParent());
    };
    try {
        device.PID_DATA_ALL_Clear(0);
        // The connect sends the adapter's settings itself.
        device.ELM327_Restarted = 0;
        panel_.setStatus(QStringLiteral("機器の状態を確認しています"));
        const std::int32_t handle = ComPortDB.OpenCOM_Port(device.Select_ELM327_COM);
        if (handle < 1) {
            panel_.setStatus(QStringLiteral("機器と通信ができません。S1　コード：") + QString::number(handle));
            panel_.setDisconnectedLayout();
            finalBox();
            return;
        }
        // The test and MSComm1 use the same port, so the test gives it back before the serial
        // control opens it.
        ComPortDB.CloseCOM_Port();
        // A port the serial control cannot open ends the connect like a failed port test.
        const std::int32_t opened = COM_Event1::Open_ELM327_COM(0, device.Select_ELM327_COM, device, MSComm1);
        if (opened != 0) {
            panel_.setStatus(QStringLiteral("機器と通信ができません。S1　コード：") + QString::number(opened));
            panel_.setDisconnectedLayout();
            finalBox();
            return;
        }

        // Entry 0 stands for letting the adapter search. With it enabled, a stored 8 becomes 0;
        // with it disabled, a stored 0 becomes 6 and a stored 8 stays 8.
        if (device.ELM327_Protocol_Enable(0) == 1)
            device.ELM327_Protocol_No = 0;
        else if (device.ELM327_Protocol_No == 0)
            device.ELM327_Protocol_No = 6;
        // Negotiation overwrites the device's protocol number while it tries others, so the
        // starting number is kept here for the interrupted exits to put back.
        const std::int32_t chosenProtocol = device.ELM327_Protocol_No;
        // An adapter that vanished or a closing ends the connect at once, whatever its last request
        // returned; the closing then goes on without a box.
        const auto interrupted = [&] {
            if (MSComm1.lost()) {
                failWithLostAdapter(chosenProtocol);
                finalBox();
                return true;
            }
            if (EventPump::waitsEnded()) {
                device.ELM327_Protocol_No = chosenProtocol;
                releaseConnection();
                panel_.setDisconnectedLayout();
                return true;
            }
            return false;
        };

        std::int32_t searchNumber = 0;
        std::int32_t result = negotiateProtocol(searchNumber);
        if (interrupted())
            return;
        // The log is prepared only once the vehicle has answered; a vehicle code passes by
        // unchanged to failWithVehicle.
        if (result == 0)
            result = prepareLog();
        if (result == 0) {
            // This step returns no result, so a lost adapter or a closing during it shows only in
            // the check that follows.
            readConnectionDetails();
            if (interrupted())
                return;
            startConnection();
            connectSucceeded_ = true;
            return;
        }
        // prepareLog has already shown its own box, so the connection box is left out, and the
        // failure counter is not touched because the vehicle did answer.
        if (result == LogSettingsStop) {
            panel_.setStatus(QStringLiteral("ログ設定エラー"));
            releaseConnection();
            panel_.setDisconnectedLayout();
            return;
        }
        failWithVehicle(result, searchNumber);
        finalBox();
    } catch (...) {
        // Whatever the connect had opened is closed again before the box.
        releaseConnection();
        panel_.setDisconnectedLayout();
        finalBox();
    }
}

// Tries the current protocol first and searches the others only if that one is disabled, or if it
// gave a negative result while entry 0 is disabled. With p 6 and entry 0 disabled, a result of 3
// is returned as it is, while -2 starts the search. searchNumber is the number that
// failWithVehicle stores if the connect fails.
std::int32_t ShellFlows::negotiateProtocol(std::int32_t& searchNumber)
{
    const std::int32_t p = device.ELM327_Protocol_No;
    std::int32_t result = -1;
    if (device.ELM327_Protocol_Enable(p) == 1) {
        panel_.setStatus(QStringLiteral("車両通信を確認しています (") + device.ELM327_Protocol_Name(p) + u')');
        result = agreeOnProtocol(p);
        if (adapterRestarted())
            result = repairRestartedAdapter(p);
        if (device.ELM327_Protocol_Enable(0) != 0 || result >= 0) {
            searchNumber = 0;
            return result;
        }
    }
    return fallbackSearch(searchNumber, result);
}

// An adapter that restarts on the way is back at its defaults: what follows would go out against
// those, so it stops at once and the caller sends the commands again.
std::int32_t ShellFlows::agreeOnProtocol(std::int32_t p)
{
    const std::int32_t dbg = device.DebugMode;
    std::int32_t result = COM_Event1::Get_ELM327_Protocol_No(dbg, device, MSComm1);
    if (adapterRestarted())
        return COM_Result::Unusable;
    // The query replaces the device's number with the one the adapter reports. If that differs
    // from p, p is put back and sent to the adapter; after a failed query no change is sent.
    if (device.ELM327_Protocol_No != p && result == 0) {
        device.ELM327_Protocol_No = p;
        device.t_HeaderON_OFF_set = 0;
        for (int i = 0; i < ChangeProtocolTries; ++i) {
            result = COM_Event1::Set_ELM327_ChangeProtocol(dbg, p, device, MSComm1);
            if (adapterRestarted())
                return COM_Result::Unusable;
            if (result == 0)
                break;
        }
    }
    // With a fixed protocol one request 00 is enough, and its result is the method's result,
    // whatever the change command returned.
    if (device.ELM327_Protocol_No != 0) {
        COM_Event1::Set_ELM327_Header_Mode(dbg, device, MSComm1);
        if (adapterRestarted())
            return COM_Result::Unusable;
        return Request_ELM327_Mode01(dbg, QStringLiteral("00"), device, MSComm1);
    }
    // The first request lets the adapter search; then it tells what it found.
    Request_ELM327_Mode01(dbg, QStringLiteral("00"), device, MSComm1);
    if (adapterRestarted())
        return COM_Result::Unusable;
    COM_Event1::Get_ELM327_Protocol_No(dbg, device, MSComm1);
    if (adapterRestarted())
        return COM_Result::Unusable;
    // The found number is kept apart and 0 is put back, so the connection stays on automatic. If
    // the adapter found 6, startConnection shows the name of entry 0 with the name of entry 6 in
    // brackets.
    device.ELM327_DPN_Protocol_No = device.ELM327_Protocol_No;
    device.ELM327_Protocol_No = 0;
    COM_Event1::Set_ELM327_Header_Mode(dbg, device, MSComm1);
    if (adapterRestarted())
        return COM_Result::Unusable;
    return Request_ELM327_Mode01(dbg, QStringLiteral("00"), device, MSComm1);
}

// Tries each other enabled protocol once. On success the device keeps the number that answered; on
// failure the starting number goes out through searchNumber, because the device then holds the
// last one tried.
std::int32_t ShellFlows::fallbackSearch(std::int32_t& searchNumber, std::int32_t chosenResult)
{
    const std::int32_t p0 = device.ELM327_Protocol_No;
    const std::int32_t last = ELM327_Info::ProtocolIndexMax;
    // The numbers after p0 in the cycle 1 to 12; from 1 when p0 lies outside it.
    const std::int32_t start = p0 >= 1 && p0 <= last ? p0 : 0;
    // If no other protocol is enabled, this is what the caller gets back: the first attempt's
    // code, or -1 when the chosen protocol was disabled and never tried.
    std::int32_t result = chosenResult;
    for (std::int32_t step = 1; step <= last && !MSComm1.lost() && !EventPump::waitsEnded(); ++step) {
        // With p0 6 and last 12, step 1 gives 7, step 6 gives 12, step 7 wraps to 1 and step 12
        // comes back to 6, which is skipped. With start 0, steps 1 to 12 give 1 to 12.
        const std::int32_t k = (start - 1 + step) % last + 1;
        if (k == p0 || device.ELM327_Protocol_Enable(k) != 1)
            continue;
        panel_.setStatus(device.ELM327_Protocol_Name(k) + QStringLiteral(" で通信を確認中"));
        EventPump::drain();
        device.ELM327_Protocol_No = k;
        result = tryProtocol(k);
        if (adapterRestarted())
            result = repairRestartedAdapter(k);
        if (result == 0)
            return 0;
    }
    searchNumber = p0;
    return result;
}

// Unlike agreeOnProtocol, it sends the change without first asking which protocol the adapter
// uses. The return value is that of request 00, or Unusable after a restart.
std::int32_t ShellFlows::tryProtocol(std::int32_t k)
{
    const std::int32_t dbg = device.DebugMode;
    for (int i = 0; i < ChangeProtocolTries; ++i) {
        const std::int32_t changed = COM_Event1::Set_ELM327_ChangeProtocol(dbg, k, device, MSComm1);
        if (adapterRestarted())
            return COM_Result::Unusable;
        if (changed == 0)
            break;
    }
    COM_Event1::Set_ELM327_Header_Mode(dbg, device, MSComm1);
    if (adapterRestarted())
        return COM_Result::Unusable;
    return Request_ELM327_Mode01(dbg, QStringLiteral("00"), device, MSComm1);
}

// Returns 0 when the connect may go on, also with logging switched off, and LogSettingsStop after
// its own box otherwise.
std::int32_t ShellFlows::prepareLog()
{
    panel_.setStatus(QStringLiteral("初期処理中"));
    if (device.t_LogSave_Enable != 1)
        return 0;
    const auto stop = [&] {
        MessageBox::show(QStringLiteral("「コメントをサブフォルダにして保存する」が有効になっています。\r\nコメントを記入して下さい。"),
                         MessageBox::OkOnly | MessageBox::Critical, device.Application_title, panel_.boxParent());
        return LogSettingsStop;
    };
    const QString comment = trimBlanks(panel_.logComment());
    if (LogSession::commentMissing(device, comment))
        return stop();
    // Counted in QString characters: a comment of 60 keeps its first 50.
    device.t_LogComment = comment.left(LogCommentLength);
    // The workbook object has to be open before Log.prepare, which is handed it. If the log then
    // stops the connect, releaseConnection closes it.
    if (device.t_LogSaveFormat == 1 && device.ExcelInstallCheck >= 1)
        Open_Excel_Object(Excel_DB, device);
    if (!Log.prepare(device, Excel_DB, CompanionLibrary::vn_timeGetTime()))
        return stop();
    return 0;
}

// pid is the hexadecimal text sent and supportedPid the same number as a decimal table index, so
// the two must match: "21" goes with 33 and "31" with 49. An unsupported PID is marked without a
// request.
void ShellFlows::readDistance(const QString& pid, std::int32_t supportedPid, int element)
{
    if (device.Enabled_Mode1_PIDs(supportedPid) != 1) {
        panel_.setDistanceKmText(element, QStringLiteral("未対応"));
        return;
    }
    device.FunctionBusyFlag = 1;
    const std::int32_t r = askRepairingRestart([&] { return Request_ELM327_Mode01(device.DebugMode, pid, device, MSComm1); });
    panel_.setDistanceKmText(element, r != 0 ? QStringLiteral("Err")
                                              : QString::number(device.PID_Receive_Data(supportedPid)) + QStringLiteral(" km"));
    device.FunctionBusyFlag = 0;
}

void ShellFlows::readConnectionDetails()
{
    const std::int32_t dbg = device.DebugMode;
    const auto bitmap = [&](const QString& pid) {
        return askRepairingRestart([&] { return Request_ELM327_Mode01(dbg, pid, device, MSComm1); });
    };
    std::int32_t r = 0;
    // Each bitmap tells in its last bit whether the next one exists: the answer to 20 covers PIDs
    // 33 to 64, so entry 64 is known only after it. A failed request therefore ends the chain.
    if (device.Enabled_Mode1_PIDs(32) == 1)
        r = bitmap(QStringLiteral("20"));
    if (device.Enabled_Mode1_PIDs(64) == 1 && r == 0)
        r = bitmap(QStringLiteral("40"));
    if (device.Enabled_Mode1_PIDs(96) == 1 && r == 0)
        bitmap(QStringLiteral("60"));

    panel_.setDiagCountText(QStringLiteral("---"));
    Init_Mode01_Meter(Live);
    askRepairingRestart([&] { return COM_Event1::Get_ELM327_Protocol(dbg, device, MSComm1); });
    readDistance(QStringLiteral("21"), 33, 0);
    readDistance(QStringLiteral("31"), 49, 1);
}

// Runs only after negotiation, log preparation and the detail requests are through. It sets the
// shared state back to idle before the timer is armed, so that the first tick starts from there.
void ShellFlows::startConnection()
{
    panel_.setStatus(QStringLiteral("車両との通信を開始しました"));
    // Only failures in a row count towards stable mode.
    device.ELM327_Connect_Err_Counter = 0;
    panel_.setProtocolText(device.ELM327_Protocol_Name(device.ELM327_Protocol_No));

    appendLines(crlf + crlf + longTimeStamp(LocalTime::now()) + crlf + QStringLiteral("車両との通信を開始しました") + crlf);
    QString mode = QStringLiteral("通信モード：") + device.ELM327_Protocol_Name(device.ELM327_Protocol_No);
    if (device.ELM327_Protocol_No == 0)
        mode += QStringLiteral("（") + device.ELM327_Protocol_Name(device.ELM327_DPN_Protocol_No) + QStringLiteral("）");
    appendLines(mode + crlf + crlf);

    if (device.SpeechInstallCheck == 1) {
        Open_Speech_Object(SpeechDB);
        SpeechDB.PID_DATA_ALL_Clear();
    }
    panel_.setRequestButtonsEnabled(true);
    if (device.t_BATT_Check == 1)
        icons_.setBatteryLabelColour(0, 0, 0);
    Set_Odd_Parameter(Live);

    device.FunctionBusyFlag = 0;
    ModeEventON_Flag = 0;
    // A disconnect leaves its request in this variable; the first tick of the new connection must
    // not find it.
    TimerBattRead_Active = TickActive::Idle;
    connectionOpen_ = true;
    timer_.armTimer();
    panel_.setDisconnectEnabled(true);

    if (device.t_LogSave_Enable == 1)
        panel_.setStatus(Log.start(device, Excel_DB, CompanionLibrary::vn_timeGetTime()));
    else
        panel_.setStatus(QStringLiteral("通信中"));
}

// The counter picks the message: at 0 the cabling hints appear, at 1 stable mode is switched on if
// it was off, and later failures change only the status line. searchNumber becomes the number that
// the next connect starts from.
void ShellFlows::failWithVehicle(std::int32_t result, std::int32_t searchNumber)
{
    device.ELM327_Protocol_No = searchNumber;
    releaseConnection();
    panel_.setStatus(QStringLiteral("車両との通信ができません。S2　コード：") + QString::number(result));
    const QString stamp = longTimeStamp(LocalTime::now());
    if (device.ELM327_Connect_Err_Counter == 0) {
        appendLines(stamp + crlf + QStringLiteral("車両との通信が確立できません。") + crlf
                        + QStringLiteral("ELM327等の車両通信機をクルマに接続していますか？") + crlf
                        + QStringLiteral("OBDコネクタへの差し込みが甘いと通信できません。") + crlf + crlf,
                    false);
    } else if (device.ELM327_Connect_Err_Counter == 1 && device.ELM327_Safemode == 0) {
        device.ELM327_Safemode = 1;
        appendLines(stamp + crlf + QStringLiteral("車両との通信が確立できないため、「安定動作モード」を") + crlf
                        + QStringLiteral("有効にしました。再度接続を試みてください。") + crlf
                        + QStringLiteral("「共通設定」の「基本２」にて有効/無効が設定できます。") + crlf + crlf,
                    false);
    }
    // Stops at INT16_MAX, so however many attempts fail, the count cannot run past it and reach 0
    // or 1 again.
    if (device.ELM327_Connect_Err_Counter < INT16_MAX)
        ++device.ELM327_Connect_Err_Counter;
    panel_.setDisconnectedLayout();
}

void ShellFlows::failWithLostAdapter(std::int32_t chosenProtocol)
{
    // Not the vehicle's silence: it counts nothing towards stable mode.
    device.ELM327_Protocol_No = chosenProtocol;
    releaseConnection();
    panel_.setStatus(adapterLostText);
    appendLines(longTimeStamp(LocalTime::now()) + crlf + adapterLostText + crlf + crlf);
    panel_.setDisconnectedLayout();
}

// Called from exits at different stages, so the workbook and speech objects are closed only if
// they were opened. The adapter flags are cleared with the port, because the next open may meet an
// adapter without these settings.
void ShellFlows::releaseConnection()
{
    COM_Event1::Close_ELM327_COM(MSComm1);
    forgetAdapterSettings();
    if (Excel_DB.objExcel)
        Close_Excel_Object(Excel_DB);
    if (SpeechDB.objSpeech)
        Close_Speech_Object(SpeechDB);
}

void ShellFlows::appendLines(const QString& lines, bool scroll)
{
    mainView_.appendMainView(lines, scroll);
}

} // namespace velkari
