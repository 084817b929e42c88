/*
 * Carries out on the main window's widgets what the application flows ask for, and passes requests
 * of the settings windows back to the flows. One Form1Bridge serves as all the window interfaces
 * that ShellFlows takes, and it owns that ShellFlows object. The models' state stays in Form1 and
 * is shared by reference, so the form has to outlive the bridge's use of it. The graph window, its
 * session and its picture buttons are built together on first need. The settings windows reach the
 * main window through static obj_Form entries, which are filled after a successful start-up and
 * cleared when the bridge goes.
 */
#include "shell/flows/forms/Form1Bridge.h"

#include "oscilloscope/GraphSession.h"
#include "oscilloscope/forms/FormGraph.h"
#include "oscilloscope/forms/GraphPictureButtons.h"
#include "oscilloscope/forms/FormGraphSetting.h"
#include "platform/EventPump.h"
#include "platform/widgets/CompositionColors.h"
#include "platform/widgets/RichTextView.h"
#include "platform/media/AlarmPlayer.h"
#include "livedata/forms/FormDataSetting.h"
#include "livedata/forms/FormSpeechSetting.h"
#include "resources/HelpWizard.h"
#include "resources/ResourcePictures.h"
#include "settings/ImeColor.h"
#include "settings/MainViewFile.h"
#include "settings/SnapshotFile.h"
#include "settings/forms/FormCommonSetting.h"
#include "shell/forms/Form1.h"
#include "shell/forms/MainViewMenu.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace velkari {
namespace {

// Handed to the event pump on each turn of waitUntilHidden; the window's visibility is tested
// again after every turn.
constexpr double WindowWaitMs = 100;

QColor meterColour(MeterColour colour)
{
    const Rgb rgb = meterRgb(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Every poll writes every box: a write that changes nothing is skipped.
void setBoxText(QWidget* box, const QString& text)
{
    // The widget's real type decides how it is written, because the meter banks mix rich text
    // views and line edits. A null box or another type fails both casts and is left alone.
    if (auto* view = qobject_cast<RichTextView*>(box)) {
        if (view->text() != text)
            view->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (line->text() != text)
            line->setText(text);
    }
}

void setBoxBackground(QWidget* box, const QColor& colour)
{
    if (auto* view = qobject_cast<RichTextView*>(box)) {
        if (view->backColor() != colour)
            view->setBackColor(colour);
    } else if (box && box->palette().color(QPalette::Base) != colour) {
        // Widgets without a colour setter of their own are coloured through a changed copy of
        // their palette. The test for null in the condition above matters, since a null box also
        // fails the cast and arrives at that branch.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, colour);
        box->setPalette(palette);
    }
}

// Processes events until the window hides itself.
void waitUntilHidden(QWidget& window)
{
    // The window must be shown before the call, as a hidden one ends the loop at once. Pumping
    // events is what lets the user's clicks, or a termination request, reach the window and hide
    // it.
    while (window.isVisible())
        EventPump::pass(WindowWaitMs);
}

} // namespace

// The bridge passes itself for all six window roles, then as the live data view and the battery
// display. MainWindowState holds references into the form, so a change made by a flow is at once
// the form's own value.
Form1Bridge::Form1Bridge(Form1& form) : form_(form)
{
    flows_ = std::make_unique<ShellFlows>(
        FlowWindows{*this, *this, *this, *this, *this, *this}, *this, *this,
        MainWindowState{form.device, form.DiagDB_P, form.DiagDB_B, form.DiagDB_U, form.DiagDB_C, form.ApplicationOpenFlag,
                        form.SettingFileOpenFlag, form.ModeEventON_Flag, form.TimerBattRead_Active, form.AlarmFile});
}

// Each static entry is cleared on the condition that it still names this bridge, so one that has
// since been set for another stays intact. This runs before the members are destroyed, so the
// entries are gone before flows_ is.
Form1Bridge::~Form1Bridge()
{
    if (FormCommonSetting::obj_Form == this)
        FormCommonSetting::obj_Form = nullptr;
    if (FormDataSetting::obj_Form == this)
        FormDataSetting::obj_Form = nullptr;
    if (FormSpeechSetting::obj_Form == this)
        FormSpeechSetting::obj_Form = nullptr;
    // This entry is a structure instead of a pointer to the bridge, so ownership is recognised by
    // the form's address.
    if (FormGraphSetting::obj_Form.window == &form_)
        FormGraphSetting::obj_Form = {};
}

// Builds the graph parts on the first call and returns the same window afterwards. The order is
// fixed: the session needs the window's canvas and the flows' oscilloscope model, and the buttons
// need both window and session.
FormGraph& Form1Bridge::graphWindow()
{
    if (!graph_) {
        graph_ = std::make_unique<FormGraph>(form_.device, &form_);
        session_ = std::make_unique<GraphSession>(graph_->canvas(), flows_->OscilloDB);
        session_->notices.TB_Status = [this](const QString& text) { setStatus(text); };
        pictureButtons_ = std::make_unique<GraphPictureButtons>(*graph_, *session_);
    }
    return *graph_;
}

GraphSession& Form1Bridge::graphSession()
{
    // Called for its effect: it creates session_ when that does not exist yet, and without it the
    // next line could dereference null.
    graphWindow();
    return *session_;
}

// The graph window is hidden and not destroyed, so its session stays available, for instance to
// closeVideoFile. Asking loaded() first avoids creating a settings window just to close it.
void Form1Bridge::unloadWindows()
{
    FormCommonSetting::Unload();
    FormDataSetting::Unload();
    FormSpeechSetting::Unload();
    if (FormGraphSetting* setting = FormGraphSetting::loaded())
        setting->close();
    if (graph_)
        graph_->hide();
}

// A box shown while the main window is still hidden, as can happen during start-up, gets no
// parent.
QWidget* Form1Bridge::boxParent() { return form_.isVisible() ? &form_ : nullptr; }
void Form1Bridge::setTitle(const QString& title) { form_.setWindowTitle(title); }
void Form1Bridge::setViewMenuStartState() { form_.mainViewMenu->refresh(); }

// The flows get their flag first, so start-up finds it set when the hidden window ends its wait.
// The windows are hidden and not unloaded here, because runTermsWindow and runNoticeWindow still
// hold references to them further up the stack and unload them themselves.
void Form1Bridge::abandonStartUp()
{
    flows_->abandonStartUp();
    // Their waits end when they hide; the flows then take the refusal's road.
    if (form_.formterms.loaded())
        form_.formterms->hide();
    if (form_.form3.loaded())
        form_.form3->hide();
}

// Blocks its caller until the window is hidden, while events go on being handled. No answer is
// returned; Startup_main reads the decision from the device.
void Form1Bridge::runTermsWindow(const QString& caption)
{
    Formterms& terms = form_.formterms.get();
    terms.setWindowTitle(caption);
    terms.show();
    waitUntilHidden(terms);
    form_.formterms.unload();
}

void Form1Bridge::runNoticeWindow()
{
    Form3& notice = form_.form3.get();
    notice.show();
    waitUntilHidden(notice);
    form_.form3.unload();
}

void Form1Bridge::showProgress() { form_.form2->show(); }

void Form1Bridge::setProgressMessage(const QString& text)
{
    form_.form2->Lb_msg->setText(text);
    // Start-up continues without returning to the event loop, so the text is painted at once
    // instead of waiting for a later paint event.
    form_.form2->repaint();
}

int Form1Bridge::progressTrackWidth() { return form_.form2->Pic_ProgressBar(0)->width(); }

void Form1Bridge::setProgressBarLeft(int left)
{
    // Element 0 is the track, whose width scales the position in searchPorts; element 1 is the
    // part that moves. Its vertical position is kept.
    QWidget* bar = form_.form2->Pic_ProgressBar(1);
    bar->move(left, bar->y());
    form_.form2->repaint();
}

void Form1Bridge::setProgressBusy(std::int16_t busy) { form_.form2->busy = busy; }
void Form1Bridge::hideProgress() { form_.form2->hide(); }

void Form1Bridge::addDeviceItem(const QString& text)
{
    form_.Cmb_Serect_Device->addItem(text);
    // Selects the first entry explicitly; start-up adds one device at most, so that is the port
    // just found.
    form_.Cmb_Serect_Device->setCurrentIndex(0);
}

void Form1Bridge::setHardwareVersion(const QString& text) { form_.TB_ODB_Hard_Version->setText(text); }

void Form1Bridge::setDistanceSwitches(bool on, bool reverse)
{
    form_.CB_Odd_On(0)->setChecked(on);
    form_.CB_Odd_Rev(0)->setChecked(reverse);
}

bool Form1Bridge::distanceSwitchOn() const { return form_.CB_Odd_On(0)->isChecked(); }
bool Form1Bridge::distanceReverse() const { return form_.CB_Odd_Rev(0)->isChecked(); }
void Form1Bridge::setDistanceText(const QString& text) { form_.TB_Odd_Meter(0)->setText(text); }

// The first three windows get the bridge itself, while the graph settings get the form, the
// device, the oscilloscope model and a redraw function. That function goes through graphWindow(),
// so a redraw also works when no graph window has been built yet.
void Form1Bridge::attachSettingsWindows()
{
    FormCommonSetting::obj_Form = this;
    FormDataSetting::obj_Form = this;
    FormSpeechSetting::obj_Form = this;
    FormGraphSetting::obj_Form = {&form_, &form_.device, &flows_->OscilloDB,
                                  [this] { graphWindow().draw_Graph_zero(flows_->OscilloDB, form_.device); }};
}

void Form1Bridge::closeProgram()
{
    // The closing runs the shut-down and unloads the windows; a hidden window closes all the same.
    form_.close();
}

void Form1Bridge::showBatteryPicture(int resource) { form_.Img_Battery->setPixmap(LoadResPicture(resource)); }
void Form1Bridge::showFuelSystemPicture(int resource) { form_.Img_Injection->setPixmap(LoadResPicture(resource)); }
void Form1Bridge::showCheckLampPicture(int resource) { form_.Img_Checklamp->setPixmap(LoadResPicture(resource)); }

void Form1Bridge::setBatteryLabelColour(int red, int green, int blue)
{
    QPalette palette = form_.Lb_BATT->palette();
    palette.setColor(QPalette::WindowText, QColor(red, green, blue));
    form_.Lb_BATT->setPalette(palette);
}

QString Form1Bridge::batteryLabelText() { return form_.Lb_BATT->text(); }

void Form1Bridge::appendMainView(const QString& lines, bool scroll)
{
    if (scroll) {
        form_.RTB_MainView->appendOutput(lines);
    } else {
        // Without scrolling the whole text is read, extended and set again, so the cost grows with
        // the length of the main view.
        form_.RTB_MainView->setText(form_.RTB_MainView->text() + lines);
    }
}

void Form1Bridge::scrollMainViewToEnd() { form_.RTB_MainView->scrollToEnd(); }
void Form1Bridge::clearMainView() { form_.RTB_MainView->setText(QString()); }

void Form1Bridge::setImeColours() { Set_IME_Color(CompositionColors::of(*form_.RTB_MainView)); }
void Form1Bridge::loadMainView() { Read_MainViewFile(*form_.RTB_MainView); }
QString Form1Bridge::saveMainView() { return Write_MainViewFile(*form_.RTB_MainView); }

void Form1Bridge::setStatus(const QString& text)
{
    form_.TB_Status->setText(text);
    // Painted at once so that the status can be seen even when a long exchange with the adapter
    // follows directly.
    form_.TB_Status->repaint();
}

void Form1Bridge::setProtocolText(const QString& text) { form_.TB_Protocol->setText(text); }
void Form1Bridge::setDiagCountText(const QString& text) { form_.TB_Number_of_Diag->setText(text); }

void Form1Bridge::setDistanceKmText(int element, const QString& text)
{
    // An element without a box gives null and its text is dropped.
    if (QLineEdit* box = form_.TB_PID_Meter_km(element))
        box->setText(text);
}

QString Form1Bridge::logComment() { return form_.TB_LogComment->text(); }
void Form1Bridge::setLogComment(const QString& text) { form_.TB_LogComment->setText(text); }
void Form1Bridge::setConnectEnabled(bool enabled) { form_.Bt_Connect->setEnabled(enabled); }
bool Form1Bridge::connectEnabled() { return form_.Bt_Connect->isEnabled(); }
void Form1Bridge::setDisconnectEnabled(bool enabled) { form_.Bt_Disconnect->setEnabled(enabled); }

void Form1Bridge::setRequestButtonsEnabled(bool enabled)
{
    // The four request buttons switch together, since a queued request makes all of them wait.
    for (QPushButton* b : {form_.Bt_Get_Mode03, form_.Bt_Get_Mode07, form_.Bt_Act_Mode04, form_.Bt_GetAllData})
        b->setEnabled(enabled);
}

void Form1Bridge::setConnectedLayout()
{
    form_.setConnectedLayout();
    form_.repaint();
}

void Form1Bridge::setDisconnectedLayout() { form_.Disconnect_Form_Function(); }
int Form1Bridge::visibleTab() { return form_.SSTab_Main->currentIndex(); }
void Form1Bridge::armTimer() { form_.TimerBattRead->start(); }
void Form1Bridge::disarmTimer() { form_.TimerBattRead->stop(); }

void Form1Bridge::showGraphWindow() { graphWindow().show(); }
// Tests graph_ directly instead of calling graphWindow(), so that asking does not build the
// window. No window counts as not visible.
bool Form1Bridge::graphWindowVisible() { return graph_ && graph_->isVisible(); }
void Form1Bridge::drawGraphZero() { graphWindow().draw_Graph_zero(flows_->OscilloDB, form_.device); }

void Form1Bridge::runGraph(double clock)
{
    graphSession().Run_Graph(flows_->OscilloDB, form_.device, clock);
}

void Form1Bridge::graphAfterConnectAttempt(const QString& comment, bool reachedVehicle)
{
    graphSession().afterConnectAttempt(comment, reachedVehicle);
}

void Form1Bridge::graphBeforeDisconnect()
{
    // graphSession() may build the graph here for the first time; such a window has not been
    // shown, so the session is told false.
    graphSession().beforeDisconnect(graphWindowVisible());
}

QString Form1Bridge::closeVideoFile()
{
    // When no graph was ever built there is no video to close, and the empty text is returned
    // without creating a session.
    return session_ ? session_->Close_AVI_File() : QString();
}

void Form1Bridge::saveSnapshot()
{
    Save_SnapshotFile(form_.device, *form_.RTB_MainView, form_.TB_LogComment->text());
}

// Finds the widget for one reading: bank Sensor, element 2 and box Maximum give
// TB_PID_E2Meter_Max(2). A box that is neither Value nor Maximum is taken as the minimum. The
// casts give the branches of each conditional the common type QWidget*, since the accessors may
// return different widget classes.
QWidget* Form1Bridge::meterBox(MeterBank bank, std::int32_t element, MeterBox box) const
{
    switch (bank) {
    case MeterBank::Engine:
        return box == MeterBox::Value     ? static_cast<QWidget*>(form_.RTB_PID_Meter(element))
               : box == MeterBox::Maximum ? form_.RTB_PID_Meter_Max(element)
                                          : form_.RTB_PID_Meter_Min(element);
    case MeterBank::Sensor:
        return box == MeterBox::Value     ? static_cast<QWidget*>(form_.RTB_PID_E2Meter(element))
               : box == MeterBox::Maximum ? form_.TB_PID_E2Meter_Max(element)
                                          : form_.TB_PID_E2Meter_Min(element);
    case MeterBank::Derived:
        return box == MeterBox::Value     ? static_cast<QWidget*>(form_.RTB_BD_Meter(element))
               : box == MeterBox::Maximum ? form_.RTB_BD_Meter_Max(element)
                                          : form_.RTB_BD_Meter_Min(element);
    }
    // Reached for a bank value outside the three cases; the two setters below pass the null on to
    // helpers that ignore it.
    return nullptr;
}

void Form1Bridge::setMeterText(MeterBank bank, std::int32_t element, MeterBox box, const QString& text)
{
    setBoxText(meterBox(bank, element, box), text);
}

void Form1Bridge::setMeterColour(MeterBank bank, std::int32_t element, MeterBox box, MeterColour colour)
{
    setBoxBackground(meterBox(bank, element, box), meterColour(colour));
}

void Form1Bridge::setDistanceColour(MeterColour colour) { setBoxBackground(form_.TB_Odd_Meter(0), meterColour(colour)); }
// The bit is added with OR so that requests already queued survive: with the information list
// waiting, 8 becomes 9. The read itself is left to the polling tick.
void Form1Bridge::queueStoredCodesRead() { form_.ModeEventON_Flag |= ModeEvent::StoredCodes; }
void Form1Bridge::startAlarmSound(const QByteArray& wav) { AlarmPlayer::PlaySound(wav); }
void Form1Bridge::stopAlarmSound() { AlarmPlayer::StopSound(); }
void Form1Bridge::showBatteryText(const QString& text) { form_.Lb_BATT->setText(text); }

ELM327_Info& Form1Bridge::device() { return form_.device; }
SerialControl& Form1Bridge::MSComm1() { return flows_->MSComm1; }
SpeechSystem& Form1Bridge::speech() { return flows_->SpeechDB; }
void Form1Bridge::setMainWindowEnabled(bool enabled) { form_.setEnabled(enabled); }
// The qualification calls the free function; without it the member would call itself without end.
void Form1Bridge::Show_Help(int kind) { velkari::Show_Help(kind); }
QWidget* Form1Bridge::ownerWindow() { return &form_; }
// Goes through the flows so that the exchange counts as one under way, and a closing asked for
// meanwhile is put off until it has unwound.
void Form1Bridge::runExchange(const std::function<void()>& exchange) { flows_->runExchange(exchange); }

} // namespace velkari
