#pragma once
#include <QString>

#include <cstdint>

class QWidget;

namespace velkari {

// The main window and its small windows as the application flows drive them, one interface for
// each part of the window. The main window's bridge implements them over its controls.

// Start-up: the title, the terms and the notice, the progress popup and what the search found.
class StartUpWindows {
public:
    virtual ~StartUpWindows() = default;
    virtual void setTitle(const QString& title) = 0;
    // The main view's right-click menu in its start-up state.
    virtual void setViewMenuStartState() = 0;
    // Shows the terms window, processes events until it is hidden, then unloads it.
    virtual void runTermsWindow(const QString& caption) = 0;
    // The same for the start-up notice.
    virtual void runNoticeWindow() = 0;
    // The progress popup: shown without blocking, its message, its bar and its close guard.
    virtual void showProgress() = 0;
    virtual void setProgressMessage(const QString& text) = 0;
    virtual int progressTrackWidth() = 0;
    virtual void setProgressBarLeft(int left) = 0;
    virtual void setProgressBusy(std::int16_t busy) = 0;
    virtual void hideProgress() = 0;
    // Cmb_Serect_Device: one more item, then item 0 selected.
    virtual void addDeviceItem(const QString& text) = 0;
    virtual void setHardwareVersion(const QString& text) = 0;
    // The distance-meter switches; setting them runs their click handling.
    virtual void setDistanceSwitches(bool on, bool reverse) = 0;
    virtual void setDistanceText(const QString& text) = 0;
    // Hands the main window to the settings windows and the live-data tasks.
    virtual void attachSettingsWindows() = 0;
    // Ends the program at once (a start-up ending, or a close deferred until an exchange unwound).
    virtual void closeProgram() = 0;
};

// The icon strip.
class StatusIcons {
public:
    // The pictures shown while no value is known: before the first reading and after a disconnect.
    static constexpr int NoDataBattery = 105;
    static constexpr int NoDataFuelSystem = 120;
    static constexpr int NoDataCheckLamp = 130;

    virtual ~StatusIcons() = default;
    virtual void showBatteryPicture(int resource) = 0;
    virtual void showFuelSystemPicture(int resource) = 0;
    virtual void showCheckLampPicture(int resource) = 0;
    virtual void setBatteryLabelColour(int red, int green, int blue) = 0;
    virtual QString batteryLabelText() = 0;
};

// The main view and the file that keeps it between runs.
class MainViewPanel {
public:
    virtual ~MainViewPanel() = default;
    // The previous text followed by the lines, as plain text; scrolled to the end when asked.
    virtual void appendMainView(const QString& lines, bool scroll = true) = 0;
    virtual void scrollMainViewToEnd() = 0;
    virtual void clearMainView() = 0;
    virtual void setImeColours() = 0;
    virtual void loadMainView() = 0;    // "lglist.dat" when present
    // "lglist.dat"; the reason it could not be written, empty when it was.
    virtual QString saveMainView() = 0;
};

// The connection area, the status line, the buttons and the layouts around them.
class ConnectionPanel {
public:
    virtual ~ConnectionPanel() = default;
    // Owner of the message boxes (may be null).
    virtual QWidget* boxParent() = 0;
    virtual void setStatus(const QString& text) = 0;
    virtual void setProtocolText(const QString& text) = 0;
    virtual void setDiagCountText(const QString& text) = 0;
    virtual void setDistanceKmText(int element, const QString& text) = 0;
    virtual QString logComment() = 0;
    virtual void setLogComment(const QString& text) = 0;
    virtual void setConnectEnabled(bool enabled) = 0;
    virtual bool connectEnabled() = 0;
    virtual void setDisconnectEnabled(bool enabled) = 0;
    // Bt_Get_Mode03, Bt_Get_Mode07, Bt_Act_Mode04 and Bt_GetAllData together.
    virtual void setRequestButtonsEnabled(bool enabled) = 0;
    // The connected layout (menus hidden, comment locked) and the disconnected one.
    virtual void setConnectedLayout() = 0;
    virtual void setDisconnectedLayout() = 0;
    virtual int visibleTab() = 0;
};

// The timer that runs the polling tick.
class PollingTimer {
public:
    virtual ~PollingTimer() = default;
    virtual void armTimer() = 0;
    virtual void disarmTimer() = 0;
};

// The graph window and its recorder.
class GraphControl {
public:
    virtual ~GraphControl() = default;
    virtual void showGraphWindow() = 0;
    virtual bool graphWindowVisible() = 0;
    virtual void drawGraphZero() = 0;
    virtual void runGraph(double clock) = 0;
    // After every connect attempt: the sample memory emptied, the comment sub-folder made and,
    // with video recording chosen and the vehicle reached, the video file opened.
    virtual void graphAfterConnectAttempt(const QString& comment, bool reachedVehicle) = 0;
    // The disconnect button: the video finished, a last panorama picture when the graph is on show.
    virtual void graphBeforeDisconnect() = 0;
    // Finishes the recording; names one that could not be finished and is kept nowhere, empty otherwise.
    virtual QString closeVideoFile() = 0;
};

// The parts of the window the flows reach.
struct FlowWindows {
    StartUpWindows& startUp;
    StatusIcons& icons;
    MainViewPanel& mainView;
    ConnectionPanel& panel;
    PollingTimer& timer;
    GraphControl& graph;
};

} // namespace velkari
