/*
 * Gives connection, polling, graph, meter and settings code a set of ten narrow interfaces to the
 * main window, so callers need only the interface they use and not the window's class or controls.
 * One object implements them all, so every interface works on the same window reference and the
 * same owned objects. Those are the flows, the graph window, its session and its picture buttons,
 * and they live no longer than the bridge.
 */
#pragma once
#include "adapter/COM_Event_Batt.h"
#include "livedata/LiveDataView.h"
#include "livedata/forms/LiveSettingOwner.h"
#include "settings/forms/CommonSettingOwner.h"
#include "shell/flows/FlowWindow.h"
#include "shell/flows/ShellFlows.h"

#include <memory>

namespace velkari {

class Form1;
class FormGraph;
class GraphPictureButtons;
class GraphSession;

// Joins the main window to its flows: the window's controls as the flows, the live-data tasks,
// the battery read and the settings windows see them. The main window owns it, made on first use.
class Form1Bridge : public StartUpWindows,
                    public StatusIcons,
                    public MainViewPanel,
                    public ConnectionPanel,
                    public PollingTimer,
                    public GraphControl,
                    public LiveDataView,
                    public BatteryDisplay,
                    public CommonSettingOwner,
                    public LiveSettingOwner {
public:
    explicit Form1Bridge(Form1& form);
    // Three of the unique_ptr members point to classes that are only forward-declared here, so the
    // destructor has to be defined in a source file that sees their full definitions. Defaulting
    // it in this header would not compile.
    ~Form1Bridge() override;
    Form1Bridge(const Form1Bridge&) = delete;
    Form1Bridge& operator=(const Form1Bridge&) = delete;

    // Dereferenced without a test, so flows_ must be filled whenever this is called.
    ShellFlows& flows() { return *flows_; }
    FormGraph& graphWindow();
    GraphSession& graphSession();
    // The common settings, graph settings and graph windows go with the main window.
    void unloadWindows();
    // The terms window or the notice on show closes, and start-up ends there.
    void abandonStartUp();
    // The snapshot of the main view.
    void saveSnapshot();

    // StartUpWindows
    void setTitle(const QString& title) override;
    void setViewMenuStartState() override;
    void runTermsWindow(const QString& caption) override;
    void runNoticeWindow() override;
    void showProgress() override;
    void setProgressMessage(const QString& text) override;
    int progressTrackWidth() override;
    void setProgressBarLeft(int left) override;
    void setProgressBusy(std::int16_t busy) override;
    void hideProgress() override;
    void addDeviceItem(const QString& text) override;
    void setHardwareVersion(const QString& text) override;
    void setDistanceSwitches(bool on, bool reverse) override;
    void setDistanceText(const QString& text) override;
    void attachSettingsWindows() override;
    void closeProgram() override;

    // StatusIcons
    void showBatteryPicture(int resource) override;
    void showFuelSystemPicture(int resource) override;
    void showCheckLampPicture(int resource) override;
    void setBatteryLabelColour(int red, int green, int blue) override;
    QString batteryLabelText() override;

    // MainViewPanel
    void appendMainView(const QString& lines, bool scroll) override;
    void scrollMainViewToEnd() override;
    void clearMainView() override;
    void setImeColours() override;
    void loadMainView() override;
    QString saveMainView() override;

    // ConnectionPanel
    QWidget* boxParent() override;
    void setStatus(const QString& text) override;
    void setProtocolText(const QString& text) override;
    void setDiagCountText(const QString& text) override;
    // The window builds two kilometre boxes: 0 for the distance since the warning lamp came on, 1
    // for the distance since the codes were cleared.
    void setDistanceKmText(int element, const QString& text) override;
    QString logComment() override;
    void setLogComment(const QString& text) override;
    void setConnectEnabled(bool enabled) override;
    bool connectEnabled() override;
    void setDisconnectEnabled(bool enabled) override;
    void setRequestButtonsEnabled(bool enabled) override;
    // Form1::setConnectedLayout leaves Bt_Disconnect and the four request buttons as they are, so
    // connecting also takes setDisconnectEnabled and setRequestButtonsEnabled.
    void setConnectedLayout() override;
    void setDisconnectedLayout() override;
    int visibleTab() override;

    // PollingTimer
    void armTimer() override;
    void disarmTimer() override;

    // GraphControl
    void showGraphWindow() override;
    bool graphWindowVisible() override;
    void drawGraphZero() override;
    void runGraph(double clock) override;
    void graphAfterConnectAttempt(const QString& comment, bool reachedVehicle) override;
    void graphBeforeDisconnect() override;
    QString closeVideoFile() override;

    // LiveDataView (and the battery read's display)
    void setMeterText(MeterBank bank, std::int32_t element, MeterBox box, const QString& text) override;
    void setMeterColour(MeterBank bank, std::int32_t element, MeterBox box, MeterColour colour) override;
    void setDistanceColour(MeterColour colour) override;
    bool distanceSwitchOn() const override;
    bool distanceReverse() const override;
    void queueStoredCodesRead() override;
    void startAlarmSound(const QByteArray& wav) override;
    void stopAlarmSound() override;
    void showBatteryText(const QString& text) override;

    // CommonSettingOwner and LiveSettingOwner
    ELM327_Info& device() override;
    SerialControl& MSComm1() override;
    SpeechSystem& speech() override;
    void setMainWindowEnabled(bool enabled) override;
    void Show_Help(int kind) override;
    QWidget* ownerWindow() override;
    void runExchange(const std::function<void()>& exchange) override;

private:
    // Resolves the bank, element and box that setMeterText and setMeterColour take to a single
    // widget. The return type is the common base because the window's getters give RichTextView
    // for some boxes and QLineEdit for others.
    QWidget* meterBox(MeterBank bank, std::int32_t element, MeterBox box) const;

    // Not owned: the window owns the bridge, so the reference has to stay valid until the members
    // below are destroyed.
    Form1& form_;
    // Members are destroyed in reverse order: flows_ goes first, then the buttons, the session and
    // last the graph window. Reordering these lines changes which of them are still alive while
    // another is being torn down.
    std::unique_ptr<FormGraph> graph_;
    std::unique_ptr<GraphSession> session_;
    std::unique_ptr<GraphPictureButtons> pictureButtons_;
    std::unique_ptr<ShellFlows> flows_;
};

} // namespace velkari
