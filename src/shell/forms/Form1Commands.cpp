// The main window's own small commands: view clear, distance meter, About, settings windows.
#include "shell/forms/Form1.h"

#include "platform/widgets/RichTextView.h"
#include "shell/DistanceMeter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace velkari {
namespace {

// Gives the main window back when its settings window goes away, however it goes.
class SettingsWindowWatch : public QObject {
public:
    // The settings window is the parent, so Qt deletes the watch along with it and nobody else has
    // to keep a pointer.
    SettingsWindowWatch(QWidget* settings, QWidget* main) : QObject(settings), main_(main)
    {
        settings->installEventFilter(this);
    }
    // Covers a settings window that is destroyed before a Hide event has reached the filter; after
    // release() the pointer is null and this does nothing.
    ~SettingsWindowWatch() override
    {
        if (main_)
            main_->setEnabled(true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            release();
        // The event is only observed: it still goes on to the settings window.
        return QObject::eventFilter(watched, event);
    }

private:
    void release()
    {
        if (main_)
            main_->setEnabled(true);
        // Clearing the pointer makes the hand-back happen once. If the window is shown again
        // before the deferred deletion runs, this old watch can no longer enable the main window
        // behind the new one.
        main_ = nullptr;
        deleteLater();
    }
    QPointer<QWidget> main_;
};

} // namespace

// Must run once per window: these connections are not unique, so a second call would make each
// click run its handler twice.
void Form1::connectCommands()
{
    connect(Bt_Connect, &QPushButton::clicked, this, &Form1::Bt_Connect_Click);
    connect(Bt_Disconnect, &QPushButton::clicked, this, &Form1::Bt_Disconnect_Click);
    connect(Bt_Get_Mode03, &QPushButton::clicked, this, &Form1::Bt_Get_Mode03_Click);
    connect(Bt_Get_Mode07, &QPushButton::clicked, this, &Form1::Bt_Get_Mode07_Click);
    connect(Bt_Act_Mode04, &QPushButton::clicked, this, &Form1::Bt_Act_Mode04_Click);
    connect(Bt_GetAllData, &QPushButton::clicked, this, &Form1::Bt_GetAllData_Click);
    connect(Bt_ViewClear, &QPushButton::clicked, this, &Form1::Bt_ViewClear_Click);
    connect(Bt_SaveFile, &QPushButton::clicked, this, &Form1::Bt_SaveFile_Click);
    connect(Bt_Reset(0), &QPushButton::clicked, this, [this] { Bt_Reset_Click(0); });
    // A change of a switch's state, by the user or by start-up, runs its click handling.
    connect(CB_Odd_On(0), &QPushButton::toggled, this, [this] { CB_Odd_On_Click(0); });
    connect(CB_Odd_Rev(0), &QPushButton::toggled, this, [this] { CB_Odd_Rev_Click(0); });
    connect(TimerBattRead, &QTimer::timeout, this, &Form1::TimerBattRead_Timer);

    connect(menu_file_close, &QAction::triggered, this, &QWidget::close);
    connect(menu_tool_scope, &QAction::triggered, this, &Form1::menu_tool_scope_Click);
    connect(menu_common_setting, &QAction::triggered, this, &Form1::menu_common_setting_Click);
    connect(menu_data_setting, &QAction::triggered, this, &Form1::menu_data_setting_Click);
    connect(menu_speech_setting, &QAction::triggered, this, &Form1::menu_speech_setting_Click);
    connect(menu_Oscillsetting, &QAction::triggered, this, &Form1::menu_Oscillsetting_Click);
    connect(menu_help_version, &QAction::triggered, this, &Form1::menu_help_version_Click);
}

void Form1::Bt_ViewClear_Click()
{
    RTB_MainView->setText(QString());
}

void Form1::Bt_Reset_Click(int index)
{
    if (index != 0)
        return;
    // Either sign counts as connected: the flag can be 1 while the timer is stopped, and the timer
    // can run while the flag is not 1.
    const bool connected = TimerBattRead_Active == 1 || TimerBattRead->isActive();
    // The displayed value goes to 0 only when resetDistanceMeter() reports true; otherwise the old
    // reading stays on screen.
    if (resetDistanceMeter(device, connected))
        TB_Odd_Meter(0)->setText(QStringLiteral("0"));
}

void Form1::CB_Odd_On_Click(int index)
{
    if (QPushButton* box = CB_Odd_On(index))
        device.odd_met_BtOn1 = box->isChecked() ? 1 : 0;
}

void Form1::CB_Odd_Rev_Click(int index)
{
    if (QPushButton* box = CB_Odd_Rev(index))
        device.odd_met_Rev1 = box->isChecked() ? 1 : 0;
}

void Form1::menu_help_version_Click()
{
    formVersion->show();
    formVersion->raise();
}

void Form1::openSettingsWindow(QWidget* window)
{
    if (!window)
        return;
    // The watch has to be in place before the main window is disabled below, since it is what
    // enables it again when the settings window hides.
    new SettingsWindowWatch(window, this);
    window->show();
    window->raise();
    setEnabled(false);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Greyed while a settings window is open, it ignores its close box as a disabled window does;
    // the program's own closings (a termination signal) still go through.
    if (!isEnabled() && event->spontaneous()) {
        event->ignore();
        return;
    }
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

// Runs from closeEvent() after the close is agreed. The windows go one at a time, and those owned
// by the bridge go last, after one more round of pending events.
void Form1::Form_Unload()
{
    // Each window gets the events still pending for it before it goes.
    const auto unload = [](auto& window) {
        QCoreApplication::processEvents();
        window.unload();
    };
    unload(form2);
    unload(form3);
    unload(formterms);
    unload(formVersion);
    unload(formHelp);
    QCoreApplication::processEvents();
    unloadFlowWindows();
}

} // namespace velkari
