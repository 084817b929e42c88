#pragma once
#include "adapter/COM_Event_Batt.h"
#include "adapter/ComPortSystem.h"
#include "adapter/DiagCodes.h"
#include "dtc_texts/DiagDataBase.h"
#include "livedata/LiveContext.h"
#include "livedata/SpeechSystem.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "platform/SerialControl.h"
#include "settings/Excel_OutputDB.h"
#include "settings/LogSession.h"
#include "core/ELM327_Info.h"
#include "shell/flows/FlowWindow.h"
#include "shell/flows/PollingTick.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace velkari {

class LiveDataView;

// The main window's own state that the flows read and write.
struct MainWindowState {
    ELM327_Info& device;
    DiagDataBase_P& DiagDB_P;
    DiagDataBase_B& DiagDB_B;
    DiagDataBase_U& DiagDB_U;
    DiagDataBase_C& DiagDB_C;
    std::int32_t& ApplicationOpenFlag;
    std::int32_t& SettingFileOpenFlag;
    std::int32_t& ModeEventON_Flag;
    std::int32_t& TimerBattRead_Active;
    QByteArray& AlarmFile;
};

// The application flows of the main window: start-up, connect, the polling tick, the code
// requests, disconnect and shut-down. It works on the window's state and owns the models of a
// run that the window does not.
class ShellFlows : public MainWindowState, private TickActions {
public:
    ShellFlows(FlowWindows windows, LiveDataView& liveView, BatteryDisplay& batteryDisplay, MainWindowState state);
    ~ShellFlows() override;

    // ---- Start-up ----
    // The load step after the single-instance check: start-up, then the settings windows and the
    // graph. False when start-up ended the program (the window has been closed then).
    bool Form_Load();
    // Start-up itself; false at an ending (its box has been shown).
    bool Startup_main();
    // A termination request: the terms window and the notice are no longer waited for, and start-up
    // ends at the first of them as their refusal ends it; a port probe waiting for its answer ends at once.
    void abandonStartUp();
    void Get_AlarmFile(QByteArray& alarmFile) const;

    // ---- Connect ----
    void Bt_Connect_Click();
    void Open_ELM327();

    // ---- The polling tick ----
    void TimerBattRead_Timer();

    // ---- Requests ----
    void Bt_Get_Mode03_Click();
    void Bt_Get_Mode07_Click();
    void Bt_Act_Mode04_Click();
    void Bt_GetAllData_Click();
    std::int32_t Get_DiagCodes_main(const QString& mode);
    void Clear_DiagCodes_main();
    void GetAllData_main();

    // ---- Disconnect and shut-down ----
    void Bt_Disconnect_Click();
    void Disconnect_main();
    // The closing: false while an exchange is under way (the closing then follows as soon as it
    // has unwound); true when the saves are done and the window may go.
    bool Form_QueryUnload();
    // True once the closing found files it could not write.
    bool closingLeftFilesUnsaved() const { return closingLeftFilesUnsaved_; }

    // ---- Models of the run ----
    ComPortSystem ComPortDB;
    SerialControl MSComm1;
    Excel_OutputDB Excel_DB;
    LogSession Log;
    Oscilloscope OscilloDB;
    SpeechSystem SpeechDB;
    DiagCodeList bget_DiagCodes{};
    LiveContext Live;

    // Runs an exchange of another window (the adapter reset) as one under way; a closing asked for
    // meanwhile is carried out once it has unwound.
    void runExchange(const std::function<void()>& exchange);

    // True while a connect, a tick or another exchange holds the serial line inside a nested wait.
    bool exchangeUnderWay() const { return nesting_ > 0; }
    // True when a closing waits for the exchange to unwind.
    bool closePending() const { return closePending_; }

private:
    // TickActions over the real procedures.
    void disarmTimer() override;
    void armTimer() override;
    double readClock() override;
    void updateBattery() override;
    void runLiveData(double clock, const std::function<bool()>& tickRunning) override;
    void readCodes(const QString& mode) override;
    void clearCodes() override;
    void informationList() override;
    void enableRequestButtons() override;
    void speak() override;
    void logSample(double clock) override;
    bool graphVisible() override;
    void runGraph(double clock) override;
    void disconnect() override;
    void reportFailure(const QString& text) override;

    // Start-up pieces.
    void resetModels();
    void readSettingsFiles(std::int32_t& configResult);
    std::int32_t quickProbe();
    void searchPorts();
    void choosePort();
    void readIdentification();
    void restoreWindow();
    void fillCatalogues();
    void endStartup(const QString& firstLine);
    // The shut-down's files that could not be written and the logs and recording lost at it, said
    // before the window goes.
    void reportUnsaved(const QStringList& failures, const QStringList& lost);
    std::int32_t probePort(std::int32_t n);

    // A request button: the buttons wait and the next tick runs the request.
    void queueRequest(std::int32_t event, const QString& status);

    // Connect pieces.
    std::int32_t negotiateProtocol(std::int32_t& searchNumber);
    // The protocol check and header switch for protocol p (0 automatic), then the proof with PID 00.
    std::int32_t agreeOnProtocol(std::int32_t p);
    // True once an exchange saw the adapter restart by itself, until its settings have gone out again.
    bool adapterRestarted() const;
    // The adapter restarted by itself: the protocol and header commands for p (0 automatic) and their
    // proof go out again, and the main view says so. The proof's result.
    std::int32_t repairRestartedAdapter(std::int32_t p);
    // While connected, before the next request: the repair, when the adapter restarted.
    void restoreRestartedAdapter();
    // A request of the connect, asked again after the repair when the adapter restarted during it.
    std::int32_t askRepairingRestart(const std::function<std::int32_t()>& request);
    // The port was let go: what the program knew of the adapter's settings no longer holds.
    void forgetAdapterSettings();
    // chosenResult: what the chosen protocol's own try gave; it stands when no other is tried.
    std::int32_t fallbackSearch(std::int32_t& searchNumber, std::int32_t chosenResult);
    // One protocol of the fallback search: its protocol and header commands, then the proof with PID 00.
    std::int32_t tryProtocol(std::int32_t k);
    std::int32_t prepareLog();
    // The requests between the protocol and the start: bitmaps, protocol description, distances.
    void readConnectionDetails();
    void startConnection();
    void readDistance(const QString& pid, std::int32_t supportedPid, int element);
    void failWithVehicle(std::int32_t result, std::int32_t searchNumber);
    // The adapter vanished during the connect: no connection opens.
    void failWithLostAdapter(std::int32_t chosenProtocol);
    void releaseConnection();
    // Until the log buffers handed to the background writer are on disk, without blocking the window.
    void awaitLogWrites();
    void prepareGraphRecorder(bool connected);

    // One step of a flow: a failure of the program's own kinds is reported and skips that step only.
    void runStep(const char* name, const std::function<void()>& step);

    // The serial layer lost the adapter: the connection ends at the tick as a disconnect does.
    void onPortLost();

    void appendLines(const QString& lines, bool scroll = true);
    // A closing asked for while the connect, a tick or the adapter reset waits for the adapter: that wait ends now.
    void endWaitingExchange();
    void runDeferredClose();

    StartUpWindows& startUp_;
    StatusIcons& icons_;
    MainViewPanel& mainView_;
    ConnectionPanel& panel_;
    PollingTimer& timer_;
    GraphControl& graph_;
    BatteryDisplay& batteryDisplay_;
    int nesting_ = 0;
    bool closePending_ = false;
    bool closeAsked_ = false; // from the first closing request on, kept while a closing waits for an exchange
    bool closed_ = false;
    bool closingLeftFilesUnsaved_ = false;
    std::int32_t savedPortBeforeSearch_ = 0;
    bool connectSucceeded_ = false;
    bool connecting_ = false;
    bool startUpAbandoned_ = false;
    bool connectionOpen_ = false; // from the armed timer of a connect to its disconnect
    bool portLost_ = false;       // the adapter vanished under the open connection
};

} // namespace velkari
