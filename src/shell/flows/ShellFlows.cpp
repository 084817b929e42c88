// The flows' models and the polling tick's steps over the real procedures.
#include "shell/flows/ShellFlows.h"

#include "livedata/Mode01Link.h"
#include "livedata/LiveTick.h"
#include "platform/CompanionLibrary.h"
#include "shell/flows/FlowStep.h"

#include <QtDebug>

namespace velkari {

ShellFlows::ShellFlows(FlowWindows windows, LiveDataView& liveView, BatteryDisplay& batteryDisplay, MainWindowState state)
    : MainWindowState(state),
      Live(state.device, liveView,
           [this, request = mode01Request(state.device, MSComm1)](const QString& pid) {
               restoreRestartedAdapter();
               return request(pid);
           }),
      startUp_(windows.startUp), icons_(windows.icons), mainView_(windows.mainView), panel_(windows.panel),
      timer_(windows.timer), graph_(windows.graph), batteryDisplay_(batteryDisplay)
{
    Excel_DB.setNotice([this](const QString& line) { appendLines(line + QStringLiteral("\r\n")); });
    QObject::connect(&MSComm1, &SerialControl::PortLost, &MSComm1, [this] { onPortLost(); });
}

void ShellFlows::onPortLost()
{
    // A probe or a connect sees the loss in its own exchange; only an open connection ends here.
    if (!connectionOpen_)
        return;
    portLost_ = true;
    // It ends as the disconnect button ends it (the tick's remaining steps skip themselves, so
    // nothing reads or logs the values after this), unless the button has been pressed already.
    if (TimerBattRead_Active != TickActive::DisconnectRequested)
        Bt_Disconnect_Click();
}

ShellFlows::~ShellFlows() = default;

void ShellFlows::TimerBattRead_Timer()
{
    TickState state{device, OscilloDB, ModeEventON_Flag, TimerBattRead_Active};
    ++nesting_;
    runPollingTick(state, *this);
    --nesting_;
    runDeferredClose();
}

void ShellFlows::runExchange(const std::function<void()>& exchange)
{
    ++nesting_;
    try {
        exchange();
    } catch (...) {
        --nesting_;
        throw;
    }
    --nesting_;
    runDeferredClose();
}

void ShellFlows::disarmTimer()
{
    timer_.disarmTimer();
}

void ShellFlows::armTimer()
{
    timer_.armTimer();
}

double ShellFlows::readClock()
{
    return CompanionLibrary::vn_timeGetTime();
}

void ShellFlows::updateBattery()
{
    restoreRestartedAdapter();
    COM_Event_Batt::Update_BattVolt(device.DebugMode, device, MSComm1, AlarmFile, batteryDisplay_);
}

void ShellFlows::runLiveData(double clock, const std::function<bool()>& tickRunning)
{
    Run_Live_Data(Live, clock, AlarmFile, panel_.visibleTab(), tickRunning);
}

void ShellFlows::readCodes(const QString& mode)
{
    restoreRestartedAdapter();
    Get_DiagCodes_main(mode);
}

void ShellFlows::clearCodes()
{
    restoreRestartedAdapter();
    Clear_DiagCodes_main();
}

void ShellFlows::informationList()
{
    GetAllData_main();
}

void ShellFlows::enableRequestButtons()
{
    panel_.setRequestButtonsEnabled(true);
}

void ShellFlows::speak()
{
    SpeechDB.SpeakSpeech(device);
}

void ShellFlows::logSample(double clock)
{
    Log.sample(device, Excel_DB, clock);
}

bool ShellFlows::graphVisible()
{
    return graph_.graphWindowVisible();
}

void ShellFlows::runGraph(double clock)
{
    graph_.runGraph(clock);
}

void ShellFlows::disconnect()
{
    Disconnect_main();
}

void ShellFlows::runStep(const char* name, const std::function<void()>& step)
{
    runSkippableStep(name, step, [this](const QString& text) { reportFailure(text); });
}

void ShellFlows::reportFailure(const QString& text)
{
    // The trace keeps it when the status line is overwritten or the window goes.
    qWarning().noquote() << text;
    panel_.setStatus(text);
}

} // namespace velkari
