/*
 * Drives the main window through a whole session by clicking its own buttons, after preparing a
 * program folder and a COM1 link to the device. Each step clicks, then turns the event loop until
 * the form's flags and buttons show the result; a step that fails leaves its name in failed_ and
 * returns false. The steps share the form, the tick count and the queue of message box answers, so
 * an answer has to be queued before the click that opens its box. Start-up comes first, then
 * connecting, and the requests need that connection.
 */
#include "Road.h"

#include "core/PidPolling.h"
#include "livedata/PidTable.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/PortMap.h"
#include "platform/widgets/RichTextView.h"
#include "settings/forms/FormCommonSetting.h"
#include "core/NumberText.h"
#include "shell/flows/PollingTick.h"
#include "shell/forms/Form1.h"
#include "shell/forms/Form3.h"
#include "shell/forms/Formterms.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <system_error>

namespace velkari::drive {
namespace {

constexpr int StepTimeoutMs = 20000;
// Compared only after Form_Load() has returned: it judges a slow start but does not cut one short.
constexpr int StartUpTimeoutMs = 60000;
// A slow adapter stretches every tick: once each polled value has been asked for, this much of
// the live-value step is enough, however few ticks it held.
constexpr qint64 LiveValuesBoundMs = 15000;
// A tick that has not ended in a minute means the program hangs.
constexpr qint64 TickStallMs = 60000;

// Every value the ticks poll (the vehicle supplies it and the user has it on) was asked for at
// least once since the connect, which puts every last-poll clock back to 0.
bool everyPolledValueAsked(const ELM327_Info& d)
{
    // A last-poll clock of 0 means not asked yet. The battery voltage has its own clock outside
    // the PID table and counts only while its check is on.
    if (d.t_BATT_Check == 1 && d.BattVolt_lasttime == 0)
        return false;
    for (const PidRow& row : pidTable())
        if (suppliedAndPolled(d, row.pid) && d.PID_Receive_lasttime(row.pid) == 0)
            return false;
    return true;
}

} // namespace

// Files already in the folder are kept, so preparing it twice does no harm. The folder, the
// library and the ports folder are required and set *error when they fail; a failed copy of the
// alarm sound is passed over.
bool prepareFolder(const QString& folder, const QString& builtFolder, QString* error)
{
    QDir dir(folder);
    if (!dir.exists() && !dir.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot create the folder ") + folder;
        return false;
    }
    const QString library = dir.filePath(QStringLiteral("vnx200.dll"));
    if (!QFileInfo::exists(library) && !QFile::copy(QDir(builtFolder).filePath(QStringLiteral("vnx200.dll")), library)) {
        *error = QStringLiteral("cannot copy the companion library into ") + folder;
        return false;
    }
    // The alarm sound travels with the program when the build made one.
    const QString alarm = dir.filePath(QStringLiteral("alarm.wav"));
    const QString builtAlarm = QDir(builtFolder).filePath(QStringLiteral("alarm.wav"));
    if (!QFileInfo::exists(alarm) && QFileInfo::exists(builtAlarm))
        QFile::copy(builtAlarm, alarm);
    if (!dir.mkpath(QStringLiteral("ports"))) {
        *error = QStringLiteral("cannot create ") + dir.filePath(QStringLiteral("ports"));
        return false;
    }
    return true;
}

// Points ports/COM1 at the device for the lifetime of this object. A link already there is
// replaced and its target remembered for the destructor; anything else of that name is left alone
// and reported in error_.
ComLink::ComLink(const QString& folder, const QString& device)
    : link_(QDir(folder).filePath(QStringLiteral("ports/COM1")))
{
    namespace fs = std::filesystem;
    const fs::path path = link_.toStdString();
    std::error_code failed;
    // symlink_status() looks at the link itself, so a link whose target has gone is still found
    // and replaced.
    const fs::file_status status = fs::symlink_status(path, failed);
    if (fs::is_symlink(status)) {
        previousTarget_ = QString::fromStdString(fs::read_symlink(path, failed).string());
        if (failed || !fs::remove(path, failed)) {
            error_ = QStringLiteral("cannot replace the link ") + link_;
            // The old link was not taken away, so the destructor must have nothing to put back.
            previousTarget_.clear();
            return;
        }
    } else if (fs::exists(status)) {
        error_ = link_ + QStringLiteral(" is not a link; it is left as it is");
        return;
    }
    fs::create_symlink(device.toStdString(), path, failed);
    linked_ = !failed;
    if (!linked_)
        error_ = QStringLiteral("cannot link ") + link_ + QStringLiteral(" to ") + device;
}

// Removes only a link made here, then restores the earlier one. That also happens when the new
// link could not be created, since the old one was already gone by then.
ComLink::~ComLink()
{
    namespace fs = std::filesystem;
    const fs::path path = link_.toStdString();
    std::error_code failed;
    if (linked_)
        fs::remove(path, failed);
    if (!previousTarget_.isEmpty())
        fs::create_symlink(previousTarget_.toStdString(), path, failed);
}

// Answers the terms window and the notice as soon as they appear.
struct Road::Answerer {
    QTimer timer;
    bool acceptTerms = true;
    Answerer()
    {
        // The timer works while Form_Load() is still running, when the caller cannot act itself;
        // startUp() stops it afterwards.
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible())
                    continue;
                if (auto* terms = qobject_cast<Formterms*>(w)) {
                    if (acceptTerms) {
                        terms->RB_Enable(0)->click();
                        terms->Bt_agree(0)->click();
                    } else {
                        terms->Bt_agree(1)->click();
                    }
                } else if (auto* notice = qobject_cast<Form3*>(w)) {
                    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                    QCoreApplication::sendEvent(notice, &space);
                }
            }
        });
        timer.start();
    }
};

// Every timeout of TimerBattRead counts as one tick, which is what liveValues() measures by.
Road::Road(Form1& form) : form_(form), answerer_(std::make_unique<Answerer>())
{
    QObject::connect(form_.TimerBattRead, &QTimer::timeout, [this] { ++ticks_; });
}

// Defined here because unique_ptr needs the complete Answerer to delete it.
Road::~Road() = default;

// Has an effect only before or during startUp(), as the answering timer stops there.
void Road::refuseTerms()
{
    answerer_->acceptTerms = false;
}

// The condition is tested before the clock and the window, so a step that is already done succeeds
// at once.
bool Road::waitFor(const std::function<bool()>& done, int timeoutMs, const char* step)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // A window closed meanwhile (a termination signal) ends the road at this step.
        if (clock.elapsed() > timeoutMs || !form_.isVisible()) {
            failed_ = QString::fromUtf8(step);
            return false;
        }
        EventPump::pass(50);
    }
    return true;
}

bool Road::walk(int liveTicks)
{
    // The clearing asks for confirmation; the OK is queued right before it so that no earlier box
    // takes it.
    const auto clearAnsweredOk = [this] {
        MessageBox::queueAnswer(MessageBox::Ok);
        return clearCodes();
    };
    // The && chain stops at the first step that fails, so failed_ names that one and no later step
    // runs.
    return startUp() && connect() && readStoredCodes() && readPendingCodes() && liveValues(liveTicks) && informationList()
           && clearAnsweredOk() && disconnect();
}

bool Road::startUp()
{
    QElapsedTimer clock;
    clock.start();
    const bool loaded = form_.Form_Load();
    // The terms window and the notice come only during start-up.
    answerer_->timer.stop();
    if (!loaded) {
        failed_ = QStringLiteral("start-up");
        return false;
    }
    form_.show();
    EventPump::drain();
    // The comma expression records the step and yields false: a start of 60000 ms or more fails
    // although the form has loaded.
    return clock.elapsed() < StartUpTimeoutMs || (failed_ = QStringLiteral("start-up"), false);
}

bool Road::connect()
{
    form_.Bt_Connect->click();
    if (!form_.Bt_Disconnect->isEnabled()) {
        failed_ = QStringLiteral("connect");
        return false;
    }
    return true;
}

// Finds the button by its object name and ends when the request's bit is cleared and the stored
// codes button is enabled again. A missing or disabled button fails without a click.
bool Road::request(const char* button, int bit, const char* step)
{
    auto* b = form_.findChild<QPushButton*>(QString::fromLatin1(button));
    if (!b || !b->isEnabled()) {
        failed_ = QString::fromUtf8(step);
        return false;
    }
    b->click();
    return waitFor([&] { return (form_.ModeEventON_Flag & bit) == 0 && form_.Bt_Get_Mode03->isEnabled(); },
                   StepTimeoutMs, step);
}

bool Road::readStoredCodes()
{
    return request("Bt_Get_Mode03", ModeEvent::StoredCodes, "stored codes");
}

bool Road::readPendingCodes()
{
    return request("Bt_Get_Mode07", ModeEvent::PendingCodes, "pending codes");
}

bool Road::clearCodes()
{
    // A click that adds no box to the history never got as far as asking, and counts as a failure.
    const int boxesBefore = MessageBox::history().size();
    form_.Bt_Act_Mode04->click();
    if (MessageBox::history().size() == boxesBefore) {
        failed_ = QStringLiteral("clear");
        return false;
    }
    if ((form_.ModeEventON_Flag & ModeEvent::ClearCodes) == 0)
        return true; // cancelled
    return waitFor([&] { return (form_.ModeEventON_Flag & ModeEvent::ClearCodes) == 0; }, StepTimeoutMs, "clear");
}

// Waits for a number of further ticks: with ticks_ at 7 and ticks at 5 it runs until 12. After 15
// seconds fewer will do, provided every polled value has been asked for. A minute without a tick,
// an enabled connect button or a closed window fails the step.
bool Road::liveValues(int ticks)
{
    const int until = ticks_ + ticks;
    QElapsedTimer step;
    step.start();
    QElapsedTimer sinceTick;
    sinceTick.start();
    int seen = ticks_;
    while (ticks_ < until && !(step.elapsed() >= LiveValuesBoundMs && everyPolledValueAsked(form_.device))) {
        if (ticks_ != seen) {
            seen = ticks_;
            sinceTick.restart();
        }
        if (sinceTick.elapsed() > TickStallMs || form_.Bt_Connect->isEnabled() || !form_.isVisible()) {
            failed_ = QStringLiteral("live values");
            return false;
        }
        EventPump::pass(50);
    }
    return true;
}

bool Road::informationList()
{
    return request("Bt_GetAllData", ModeEvent::InformationList, "information list");
}

bool Road::disconnect()
{
    if (!form_.Bt_Disconnect->isEnabled()) {
        failed_ = QStringLiteral("disconnect");
        return false;
    }
    form_.Bt_Disconnect->click();
    return waitFor([&] { return form_.Bt_Connect->isEnabled(); }, StepTimeoutMs, "disconnect");
}

bool Road::resetAdapter()
{
    form_.menu_common_setting->trigger();
    // QPointer turns null if the settings window is destroyed during the reset, which the check
    // before close() relies on.
    const QPointer<FormCommonSetting> settings = FormCommonSetting::loaded();
    auto* button = settings ? settings->findChild<QPushButton*>(QStringLiteral("Bt_ELM_Clear")) : nullptr;
    if (!button) {
        failed_ = QStringLiteral("adapter reset");
        return false;
    }
    // The click blocks until the box is answered, so the answer must be waiting beforehand.
    MessageBox::queueAnswer(MessageBox::Ok);
    // The click returns once the reset and its box are over.
    button->click();
    // A closing meanwhile (a termination signal) ends the road at this step.
    if (!form_.isVisible()) {
        failed_ = QStringLiteral("adapter reset");
        return false;
    }
    if (settings)
        settings->close();
    return form_.isEnabled();
}

void Road::shutDown()
{
    form_.close();
}

QString Road::mainViewText() const
{
    return form_.RTB_MainView->text();
}

// The battery line appears only when its label shows a voltage, ending in " V" with no leading
// minus; PIDs appear only once a value has been recorded.
QStringList Road::liveValueLines() const
{
    QStringList lines;
    const ELM327_Info& d = form_.device;
    const QString battery = form_.Lb_BATT->text();
    if (battery.endsWith(QStringLiteral(" V")) && !battery.startsWith(u'-'))
        lines << QStringLiteral("BATT ") + numberText(d.BattVoltMaked);
    for (std::int32_t pid = 1; pid <= ELM327_Info::PidIndexMax; ++pid) {
        if (d.PID_Receive_Recorded(pid) != 1)
            continue;
        // PID 12 gives "PID 0C ": two hexadecimal digits, put in capitals before the name is
        // added, so the name keeps its own case.
        lines << QStringLiteral("PID %1 ").arg(pid, 2, 16, QLatin1Char('0')).toUpper() + d.PID_Name(pid) + u' '
                     + numberText(d.PID_Receive_MakedData(pid));
    }
    return lines;
}

// Gives one entry per box: caption "A" with the text "x", a CR LF break and "y" becomes "[A] x /
// y".
QStringList Road::boxLines() const
{
    QStringList lines;
    for (const MessageBox::Record& box : MessageBox::history()) {
        QString text = box.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
        lines << u'[' + box.caption + QStringLiteral("] ") + text;
    }
    return lines;
}

} // namespace velkari::drive
