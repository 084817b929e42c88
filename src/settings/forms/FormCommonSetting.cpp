/*
 * Links the widgets of the settings window to the device model through a CommonSettingControls
 * value keyed by object name. Loading has the mapping fill that value from the model and apply()
 * push it into the widgets; OK collects it again with controls() and stores it. Enabling rules,
 * period arithmetic and the adapter reset come from helpers, so the code here mainly moves data
 * and guards its handlers. During construction preload_wait keeps the change handlers quiet, and
 * closeEvent gives the main window its input back.
 */
#include "settings/forms/FormCommonSetting.h"

#include "platform/widgets/FolderDrop.h"
#include "platform/MessageBox.h"
#include "resources/ResourcePictures.h"
#include "settings/AdapterReset.h"
#include "settings/SamplingPeriod.h"
#include "settings/SpreadsheetStatus.h"
#include "settings/forms/CommonSettingOwner.h"
#include "core/ELM327_Info.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>

namespace velkari {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// An option's object name is "<group>_<index>".
bool splitOptionName(const QString& name, QString& group, int& index)
{
    // The last underscore is the cut, so a group may hold underscores itself: "a_b_2" gives "a_b"
    // and 2. Without an underscore cut is -1 and the name is refused, as it is when the group
    // would be empty.
    const auto cut = name.lastIndexOf(u'_');
    bool ok = false;
    index = name.mid(cut + 1).toInt(&ok);
    group = name.left(cut);
    return cut > 0 && ok;
}

void selectNoOption(const QList<QRadioButton*>& options)
{
    for (QRadioButton* option : options) {
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so
        // exclusivity is lifted for the moment and then restored.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

} // namespace

// Top-level without a parent: the main window disables itself while this one is open.
FormCommonSetting::FormCommonSetting(CommonSettingOwner& owner)
    : SettingsWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint),
      owner_(owner)
{
    setObjectName(QStringLiteral("FormCommonSetting"));
    // The window deletes itself once a close is accepted, so it has to be created with new, and a
    // pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Set before the widgets are filled, since setChecked can fire the handlers that test it;
    // read_setting clears it as its last step.
    preload_wait = 1;
    buildWindow();
    loadPictures();
    read_setting();
}

FormCommonSetting::~FormCommonSetting() = default;

void FormCommonSetting::loadPictures()
{
    const std::pair<const char*, int> pictures[] = {
        {"Img_Help_Setting", 202}, {"Img_save_folder", 203}, {"Img_Log_save_folder", 203}, {"Img_Log_save_folder_path", 204}};
    for (const auto& [name, number] : pictures) {
        auto* picture = findChild<QLabel*>(QString::fromLatin1(name));
        picture->setPixmap(LoadResPicture(number));
        // Each side is at least 16: a 20 by 10 picture gets a 20 by 16 label, and an empty pixmap
        // still leaves a 16 by 16 area.
        picture->setFixedSize(picture->pixmap().size().expandedTo(QSize(16, 16)));
    }
}

void FormCommonSetting::read_setting()
{
    const ELM327_Info& device = owner_.device();
    setWindowTitle(device.Application_title + text("　　- 共通設定 -"));
    // Starting from the widgets' present state gives each box, option group and line edit an
    // entry, so one that fill leaves alone is written back unchanged.
    CommonSettingControls state = controls();
    CommonSettingMapping::fill(device, state);
    apply(state);
    showSpreadsheetStatus();
    applyEnabling(CommonSettingMapping::spreadsheetFormatEnabling(device.ExcelInstallCheck));
    // Comes after the format enabling, so the log switch has the last word on a control that both
    // maps name.
    Set_LogSave_Enable_View(device.t_LogSave_Enable);
    preload_wait = 0;
}

CommonSettingControls FormCommonSetting::controls() const
{
    CommonSettingControls state;
    for (const QCheckBox* box : findChildren<QCheckBox*>())
        state.checks[box->objectName()] = box->isChecked();
    for (const QRadioButton* option : findChildren<QRadioButton*>()) {
        QString group;
        int index = 0;
        if (!splitOptionName(option->objectName(), group, index))
            continue;
        // An index of -1 means that no option of the group is chosen. It is entered only while the
        // group has no entry, so with option 1 of 0 to 2 checked the value goes -1, 1, 1 and is
        // not wiped by the last one.
        if (option->isChecked())
            state.options[group] = index;
        else if (!state.options.contains(group))
            state.options[group] = -1;
    }
    for (const QLineEdit* box : findChildren<QLineEdit*>())
        state.texts[box->objectName()] = box->text();
    // The unit is a label, which the line edit search above does not find, so it is added by name.
    if (const auto* unit = findChild<QLabel*>(QStringLiteral("Lb_Sampling_unit")))
        state.texts[unit->objectName()] = unit->text();
    return state;
}

// Boxes first, then options, then texts: a box's handler may rewrite a text that follows.
void FormCommonSetting::apply(const CommonSettingControls& state)
{
    for (auto it = state.checks.begin(); it != state.checks.end(); ++it)
        if (auto* box = findChild<QCheckBox*>(it.key()))
            box->setChecked(it.value());
    for (auto it = state.options.begin(); it != state.options.end(); ++it) {
        if (it.value() < 0) {
            QList<QRadioButton*> group;
            // The underscore in the prefix keeps a group "Opt" from catching "Option_1".
            for (QRadioButton* option : findChildren<QRadioButton*>())
                if (option->objectName().startsWith(it.key() + u'_'))
                    group << option;
            selectNoOption(group);
        } else if (auto* option = findChild<QRadioButton*>(it.key() + u'_' + QString::number(it.value()))) {
            option->setChecked(true);
        }
    }
    for (auto it = state.texts.begin(); it != state.texts.end(); ++it) {
        if (auto* box = findChild<QLineEdit*>(it.key()))
            box->setText(it.value());
        else if (auto* label = findChild<QLabel*>(it.key()))
            label->setText(it.value());
    }
}

void FormCommonSetting::applyEnabling(const QMap<QString, bool>& enabled)
{
    for (auto it = enabled.begin(); it != enabled.end(); ++it)
        if (auto* control = findChild<QWidget*>(it.key()))
            control->setEnabled(it.value());
}

void FormCommonSetting::showSpreadsheetStatus()
{
    const ELM327_Info& device = owner_.device();
    const SpreadsheetStatus status = spreadsheetStatus(device.ExcelInstallCheck);
    const auto show = [this](const char* name, const StatusText& s) {
        auto* box = findChild<QLineEdit*>(QString::fromLatin1(name));
        // Works on a copy of the box's own palette, so only the text colour changes.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, QColor::fromRgb(s.rgb));
        box->setPalette(palette);
        box->setText(s.text);
    };
    show("TB_Excel_Status", status.excel);
    show("TB_Excel_Status2", status.kingsoft);
    findChild<QLineEdit*>(QStringLiteral("TB_Excel_Ver"))->setText(status.excelVersion);
}

void FormCommonSetting::Set_LogSave_Enable_View(std::int32_t state)
{
    const QMap<QString, bool> enabled = CommonSettingMapping::logSaveEnabling(state, owner_.device().ExcelInstallCheck);
    // An empty map leaves the check box and the controls as they are.
    if (enabled.isEmpty())
        return;
    findChild<QCheckBox*>(QStringLiteral("CB_LogFile_Enable"))->setChecked(state == 1);
    applyEnabling(enabled);
}

void FormCommonSetting::Set_SaveFilePath_Drop(const QMimeData& data)
{
    // A drop that yields no folder keeps the path already in the box.
    if (const auto folder = droppedFolder(data))
        findChild<QLineEdit*>(QStringLiteral("TB_SaveFilePath"))->setText(*folder);
}

void FormCommonSetting::Set_LogSaveFilePath_Drop(const QMimeData& data)
{
    if (const auto folder = droppedFolder(data))
        findChild<QLineEdit*>(QStringLiteral("TB_LogSaveFilePath"))->setText(*folder);
}

void FormCommonSetting::onNoWarningChanged(bool checked)
{
    if (preload_wait != 0 || !checked)
        return;
    const QString question = text("このチェックを入れると、起動時に警告を表示しません。\r\n"
                                  "エンジンを掛けるときは、必ず換気をしてください。\r\n"
                                  "よろしいですか？");
    const int answer = MessageBox::show(question, MessageBox::OkCancel | MessageBox::Exclamation,
                                        owner_.device().Application_title, this);
    // Any answer other than OK takes the tick back. If that calls this handler again, checked is
    // false and it returns without asking twice.
    if (answer != MessageBox::Ok)
        findChild<QCheckBox*>(QStringLiteral("CB_No_Warning"))->setChecked(false);
}

void FormCommonSetting::onLogTimeUnitChanged(bool checked)
{
    if (preload_wait == 1)
        return;
    findChild<QLabel*>(QStringLiteral("Lb_Sampling_unit"))->setText(SamplingPeriod::unitLabel(checked));
    auto* sampling = findChild<QLineEdit*>(QStringLiteral("TB_Sampling"));
    // Switching there and back can change the value: 200 ms becomes 1 s, the least allowed, and
    // that becomes 1000 ms.
    sampling->setText(checked ? SamplingPeriod::toSeconds(sampling->text()) : SamplingPeriod::toMilliseconds(sampling->text()));
}

void FormCommonSetting::onOk()
{
    // closeEvent stores nothing, so it is this call that brings the edits into the model.
    CommonSettingMapping::store(controls(), owner_.device());
    close();
}

// The defaults take effect at once; a later Cancel keeps them.
void FormCommonSetting::onReset()
{
    ELM327_Info& device = owner_.device();
    const int answer = MessageBox::show(text("共通設定を初期化します。\r\nよろしいですか？"),
                                        MessageBox::OkCancel | MessageBox::Exclamation, device.Application_title, this);
    if (answer != MessageBox::Ok)
        return;
    device.Param_ALL_Clear_common_setting();
    // The widgets still show the old values at this point; without the reload a later OK would
    // store them over the defaults.
    read_setting();
    MessageBox::show(text("初期化を完了しました\r\n"), MessageBox::OkCancel, device.Application_title, this);
}

// The reset waits on the adapter while events run: the window takes no input and stays
// loaded until the reset is over.
void FormCommonSetting::onAdapterReset()
{
    // Its destructor also runs when the reset leaves by an exception. Otherwise the window would
    // stay disabled and closeEvent would go on refusing to close it.
    struct Resetting {
        explicit Resetting(FormCommonSetting& window) : window(window)
        {
            window.resettingAdapter_ = true;
            window.setEnabled(false);
        }
        ~Resetting()
        {
            window.setEnabled(true);
            window.resettingAdapter_ = false;
        }
        FormCommonSetting& window;
    };
    owner_.runExchange([this] {
        Resetting resetting(*this);
        AdapterReset::Run(owner_.device(), owner_.MSComm1(), this);
    });
}

void FormCommonSetting::closeEvent(QCloseEvent* event)
{
    // The running reset still uses this window, and an accepted close would delete it under the
    // reset.
    if (resettingAdapter_) {
        event->ignore();
        return;
    }
    // Done while this window still exists, so that Windows finds the main window enabled when it
    // looks for the next one to activate.
    owner_.setMainWindowEnabled(true);
    event->accept();
}

bool FormCommonSetting::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, which is valid only for mouse events. A handled release
    // stops here; other events take the normal way.
    if (watched == Img_Help_Setting && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        owner_.Show_Help(1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velkari
