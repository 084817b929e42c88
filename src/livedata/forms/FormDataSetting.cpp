/*
 * Edits the acquisition settings in a window with one frame of controls for each acquired row and
 * each derived value. Row controls are not kept in members but found again by object name, so the
 * names given while building must match those used by rowTexts and showRowTexts. read_setting
 * copies the model into the controls and onOk copies them back, with AcquisitionTexts as the
 * carrier both ways, while onReset clears the model and reads it again. Rows carry two numbers
 * that must not be mixed: row.row addresses controls, row.pid addresses the model.
 */
#include "livedata/forms/FormDataSetting.h"

#include "livedata/AcquisitionSettings.h"
#include "livedata/SettingRows.h"
#include "livedata/forms/LiveSettingOwner.h"
#include "livedata/forms/SettingTabs.h"
#include "platform/MessageBox.h"
#include "platform/widgets/WindowPlacement.h"
#include "core/ELM327_Info.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkari {
namespace {

// Names of one row's controls; the derived values use their "BD" names.
struct RowNames {
    // Serves twice: as the base of the frame's object name and as the key by which namesOf picks
    // the table.
    const char* frame;
    const char* title;
    const char* alarm;
    const char* hi;
    const char* lo;
    const char* multiply;
    const char* addition;
    const char* unsupported;
};
// These are base names; arrayName adds the index, so the upper limit of row 3 is "CB_Alarm_Hi_3".
// The cycle box has no entry because derived frames have no such box.
constexpr RowNames pidNames{"Fm_data", "CB_Data_title", "CB_Alarm", "CB_Alarm_Hi", "CB_Alarm_Lo",
                            "TB_multiply", "TB_addition", "LB_PID_Enabled"};
constexpr RowNames derivedNames{"Fm_BD_data", "CB_BD_Data_title", "CB_BD_Alarm", "CB_BD_Alarm_Hi", "CB_BD_Alarm_Lo",
                                "TB_BD_multiply", "TB_BD_addition", "LB_BD_Enabled"};
// Compares the text, not the pointer, and takes anything but "Fm_data" as derived. It returns a
// reference to one of the two constants, which lets showRowTexts tell them apart by address.
const RowNames& namesOf(const char* frame) { return QLatin1String(frame) == QLatin1String(pidNames.frame) ? pidNames : derivedNames; }

QLineEdit* numberBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(64);
    return box;
}

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// The second line of a frame: alarm switch, limits and the scaling f(χ) = aχ + b.
void addAlarmAndScaling(QGridLayout* grid, const RowNames& n, std::int32_t index, QWidget* frame)
{
    auto* alarm = new QCheckBox(QStringLiteral("アラーム"), frame);
    alarm->setObjectName(arrayName(n.alarm, index));
    grid->addWidget(alarm, 1, 0);
    grid->addWidget(label(QStringLiteral("Hi"), frame), 1, 1);
    grid->addWidget(numberBox(arrayName(n.hi, index), frame), 1, 2);
    grid->addWidget(label(QStringLiteral("Lo"), frame), 1, 3);
    grid->addWidget(numberBox(arrayName(n.lo, index), frame), 1, 4);
    // Columns 5 to 7 take the three formula signs, 8 the factor box, 9 and 10 the signs between,
    // and 11 the addend box. The first-line spans in rowFrame and derivedFrame also end at column
    // 11, so a change here must be carried over there.
    int column = 5;
    for (const QString& part : {QStringLiteral("ｆ"), QStringLiteral("(χ)"), QStringLiteral("＝")})
        grid->addWidget(label(part, frame), 1, column++);
    grid->addWidget(numberBox(arrayName(n.multiply, index), frame), 1, column++);
    grid->addWidget(label(QStringLiteral("χ"), frame), 1, column++);
    grid->addWidget(label(QStringLiteral("＋"), frame), 1, column++);
    grid->addWidget(numberBox(arrayName(n.addition, index), frame), 1, column);
}

QLabel* unsupportedLabel(const RowNames& n, std::int32_t index, QWidget* frame)
{
    auto* l = label(QStringLiteral("この車両では無効です"), frame);
    l->setObjectName(arrayName(n.unsupported, index));
    l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // An explicit hide stays in force when the parent frame is shown, so the notice appears only
    // after read_setting calls setVisible(true).
    l->hide();
    return l;
}

} // namespace

FormDataSetting::FormDataSetting(LiveSettingOwner& owner)
    : SettingsWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner)
{
    setObjectName(QStringLiteral("FormDataSetting"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(scrollingContent(this));
    // The frames are built without a parent. buildSettingTabs has to place them under this window,
    // because the later findChild calls search only this window's descendants.
    layout->addWidget(buildSettingTabs(
        this, [this](const SettingRow& row) { return rowFrame(row); }, [this](std::int32_t k) { return derivedFrame(k); }));

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton(QStringLiteral("初期化"), this);
    reset->setObjectName(QStringLiteral("Bt_Reset"));
    LB_DataConfig = label(QStringLiteral("車両未接続"), this);
    LB_DataConfig->setObjectName(QStringLiteral("LB_DataConfig"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Bt_OK"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Bt_Cancell"));
    buttons->addWidget(reset);
    buttons->addWidget(LB_DataConfig, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(reset, &QPushButton::clicked, this, &FormDataSetting::onReset);
    connect(ok, &QPushButton::clicked, this, &FormDataSetting::onOk);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // Must come last: read_setting writes through LB_DataConfig and can fill only controls that
    // already exist.
    read_setting();
}

FormDataSetting::~FormDataSetting() = default;

QWidget* FormDataSetting::rowFrame(const SettingRow& row)
{
    auto* frame = new QFrame;
    frame->setObjectName(arrayName(pidNames.frame, row.row));
    auto* grid = new QGridLayout(frame);
    auto* title = new QCheckBox(QString::fromUtf16(row.dataCaption), frame);
    title->setObjectName(arrayName(pidNames.title, row.row));
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(numberBox(arrayName("TB_Data_Sampling", row.row), frame), 0, 3);
    grid->addWidget(label(QStringLiteral("ms"), frame), 0, 4);
    grid->addWidget(unsupportedLabel(pidNames, row.row, frame), 0, 5, 1, 7);
    addAlarmAndScaling(grid, pidNames, row.row, frame);
    return frame;
}

QWidget* FormDataSetting::derivedFrame(std::int32_t k)
{
    auto* frame = new QFrame;
    frame->setObjectName(arrayName(derivedNames.frame, k));
    auto* grid = new QGridLayout(frame);
    auto* title = new QCheckBox(derivedTitle(k), frame);
    title->setObjectName(arrayName(derivedNames.title, k));
    grid->addWidget(title, 0, 0, 1, 3);
    // The notes take the line's room after the title, not the width of the columns below them.
    auto* notes = new QHBoxLayout;
    notes->addWidget(label(QStringLiteral("※サンプリング周期は、"), frame));
    notes->addWidget(label(derivedSamplingNote(k), frame));
    notes->addWidget(unsupportedLabel(derivedNames, k, frame));
    notes->addStretch(1);
    grid->addLayout(notes, 0, 3, 1, 9);
    addAlarmAndScaling(grid, derivedNames, k, frame);
    return frame;
}

void FormDataSetting::read_setting()
{
    const ELM327_Info& device = owner_.device();
    setWindowTitle(device.Application_title + QStringLiteral("　　- 情報取得設定 -"));
    for (const SettingRow& row : settingRows())
        showRowTexts(pidNames.frame, row.row, acquisitionTexts(device, row.pid));
    for (std::int32_t k = 0; k <= 4; ++k)
        showRowTexts(derivedNames.frame, k, derivedTexts(device, k));

    const SupportLabels support = supportLabels(device);
    LB_DataConfig->setText(support.status);
    // The support flags are indexed by control row, not by row.pid. A set flag only shows the red
    // notice; the frame's controls stay editable.
    for (const SettingRow& row : settingRows())
        if (auto* l = findChild<QLabel*>(arrayName(pidNames.unsupported, row.row)))
            l->setVisible(support.rowUnsupported[static_cast<std::size_t>(row.row)]);
    for (std::int32_t k = 0; k <= 4; ++k)
        if (auto* l = findChild<QLabel*>(arrayName(derivedNames.unsupported, k)))
            l->setVisible(support.derivedUnsupported[static_cast<std::size_t>(k)]);
}

// A control that is not found reads as unchecked or as empty text. A misspelt name therefore
// raises no error, and onOk would hand those values to the store functions.
AcquisitionTexts FormDataSetting::rowTexts(const char* frame, std::int32_t index) const
{
    const RowNames& n = namesOf(frame);
    const auto text = [&](const char* base) {
        const auto* box = findChild<QLineEdit*>(arrayName(base, index));
        return box ? box->text() : QString();
    };
    const auto checked = [&](const char* base) {
        const auto* box = findChild<QCheckBox*>(arrayName(base, index));
        return box && box->isChecked();
    };
    return {checked(n.title), text("TB_Data_Sampling"), checked(n.alarm), text(n.hi),
            text(n.lo),       text(n.multiply),         text(n.addition)};
}

void FormDataSetting::showRowTexts(const char* frame, std::int32_t index, const AcquisitionTexts& t)
{
    const RowNames& n = namesOf(frame);
    const auto setText = [&](const char* base, const QString& value) {
        if (auto* box = findChild<QLineEdit*>(arrayName(base, index)))
            box->setText(value);
    };
    const auto setChecked = [&](const char* base, bool value) {
        if (auto* box = findChild<QCheckBox*>(arrayName(base, index)))
            box->setChecked(value);
    };
    setChecked(n.title, t.read);
    // The cycle box's name has no derived variant. Without this test, derived value 2 would write
    // into "TB_Data_Sampling_2", the box of acquisition row 2.
    if (&n == &pidNames)
        setText("TB_Data_Sampling", t.cycle);
    setChecked(n.alarm, t.alarm);
    setText(n.hi, t.hi);
    setText(n.lo, t.lo);
    setText(n.multiply, t.multiply);
    setText(n.addition, t.addition);
}

void FormDataSetting::onOk()
{
    ELM327_Info& device = owner_.device();
    // The texts go over as typed; storeAcquisition and storeDerived have to deal with bad input.
    // Neither call returns a result that is looked at here, so the window closes in any case.
    for (const SettingRow& row : settingRows())
        storeAcquisition(device, row.pid, rowTexts(pidNames.frame, row.row));
    for (std::int32_t k = 0; k <= 4; ++k)
        storeDerived(device, k, rowTexts(derivedNames.frame, k));
    close();
}

void FormDataSetting::onReset()
{
    ELM327_Info& device = owner_.device();
    const QString question = QStringLiteral("情報取得設定を初期化します。\nよろしいですか？");
    if (MessageBox::show(question, MessageBox::OkCancel | MessageBox::Exclamation, device.Application_title,
                         this) != MessageBox::Ok)
        return;
    // The model changes at once, so a later Cancel does not undo the reset. Reading again also
    // drops edits that were not yet confirmed with OK.
    device.Param_ALL_Clear_information();
    read_setting();
    MessageBox::show(QStringLiteral("初期化を完了しました\n"), MessageBox::OkCancel, device.Application_title,
                     this);
}

void FormDataSetting::closeEvent(QCloseEvent* event)
{
    forgetLoaded();
    // OK, Cancel and the title bar's close button all come through here. Enabling the main window
    // in onOk instead would leave it disabled after a Cancel.
    owner_.setMainWindowEnabled(true);
    QWidget::closeEvent(event);
}

} // namespace velkari
