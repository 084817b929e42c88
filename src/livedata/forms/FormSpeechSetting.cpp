/*
 * Edits which values are read aloud, with what prefix and suffix, and at what rate and volume.
 * SpeechEntry carries one value's settings between model and controls: modelEntry and showEntry
 * bring them in, windowEntry and storeEntry take them back. A Table chooses both the control names
 * and the model functions, so rows and derived values share one path. The row controls are found
 * again by object name, while the rate and volume controls are kept as members. The constructor
 * builds the controls, connects the scroll bars and only then loads the model through
 * read_setting.
 */
#include "livedata/forms/FormSpeechSetting.h"

#include "livedata/SettingRows.h"
#include "livedata/SettingValidators.h"
#include "livedata/SpeechSystem.h"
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
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkari {
namespace {

// Rows use "CB_Data_title_3", "TB_Name_1st_3" ...; derived values "CB_OP_Data_title_2" ...
struct Table {
    // Stands between the control kind and the field, so a prefix that is not empty needs its own
    // underscore: "CB_" + "OP_" + "Data_title" + "_2".
    const char* prefix;
    // Selects the model side: true uses the OP functions, which take the derived index, and false
    // the PID functions, which take row.pid.
    bool derived;
};
constexpr Table RowTable{"", false};
constexpr Table OpTable{"OP_", true};

// The kind is what separates a switch from its text, since both use the same field:
// "CB_Name_1st_3" is the prefix switch and "TB_Name_1st_3" the prefix itself.
QString controlName(const char* kind, const Table& table, const char* field, std::int32_t index)
{
    return QString::fromLatin1(kind) + QString::fromLatin1(table.prefix) + QString::fromLatin1(field) + u'_' +
           QString::number(index);
}

// One spoken value's five settings.
struct SpeechEntry {
    bool on = false;
    bool first = false;
    bool second = false;
    QString name1st;
    QString name2nd;
};

SpeechEntry modelEntry(const SpeechSystem& s, const Table& table, std::int32_t i)
{
    // Only 1 counts as on. A stored 2 would show as an unchecked box and be written back as 0 on
    // OK.
    if (table.derived)
        return {s.OP_On(i) == 1, s.OP_On_1st(i) == 1, s.OP_On_2nd(i) == 1, s.OP_Name_1st(i), s.OP_Name_2nd(i)};
    return {s.PID_On(i) == 1, s.PID_On_1st(i) == 1, s.PID_On_2nd(i) == 1, s.PID_Name_1st(i), s.PID_Name_2nd(i)};
}

// Texts are stored cut to their first 18 characters, nothing else changed.
void storeEntry(SpeechSystem& s, const Table& table, std::int32_t i, const SpeechEntry& e)
{
    const QString first = storedSpeechText(e.name1st);
    const QString second = storedSpeechText(e.name2nd);
    if (table.derived) {
        s.set_OP_On(i, e.on ? 1 : 0);
        s.set_OP_On_1st(i, e.first ? 1 : 0);
        s.set_OP_On_2nd(i, e.second ? 1 : 0);
        s.set_OP_Name_1st(i, first);
        s.set_OP_Name_2nd(i, second);
        return;
    }
    s.set_PID_On(i, e.on ? 1 : 0);
    s.set_PID_On_1st(i, e.first ? 1 : 0);
    s.set_PID_On_2nd(i, e.second ? 1 : 0);
    s.set_PID_Name_1st(i, first);
    s.set_PID_Name_2nd(i, second);
}

SpeechEntry windowEntry(const QWidget& w, const Table& table, std::int32_t i)
{
    // A missing control reads as off or empty here, while showEntry silently skips it. A name that
    // differs from the one given in speechFrame would thus clear the setting on OK without any
    // error.
    const auto checked = [&](const char* field) {
        const auto* box = w.findChild<QCheckBox*>(controlName("CB_", table, field, i));
        return box && box->isChecked();
    };
    const auto text = [&](const char* field) {
        const auto* box = w.findChild<QLineEdit*>(controlName("TB_", table, field, i));
        return box ? box->text() : QString();
    };
    return {checked("Data_title"), checked("Name_1st"), checked("Name_2nd"), text("Name_1st"), text("Name_2nd")};
}

void showEntry(QWidget& w, const Table& table, std::int32_t i, const SpeechEntry& e)
{
    const auto setChecked = [&](const char* field, bool on) {
        if (auto* box = w.findChild<QCheckBox*>(controlName("CB_", table, field, i)))
            box->setChecked(on);
    };
    const auto setText = [&](const char* field, const QString& text) {
        if (auto* box = w.findChild<QLineEdit*>(controlName("TB_", table, field, i)))
            box->setText(text);
    };
    setChecked("Data_title", e.on);
    setChecked("Name_1st", e.first);
    setChecked("Name_2nd", e.second);
    setText("Name_1st", e.name1st);
    setText("Name_2nd", e.name2nd);
}

QLineEdit* readOnlyBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Rate and volume boxes only mirror their scroll bars. onOk reads the bars, so text typed here
    // would have no effect.
    box->setReadOnly(true);
    box->setMaximumWidth(48);
    return box;
}

QScrollBar* scrollBar(const QString& name, int minimum, int maximum, QWidget* parent)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    bar->setMinimumWidth(160);
    return bar;
}

// A prefix or suffix box is wide enough for the most characters it keeps, full-width ones included.
void fitStoredTextLength(QLineEdit* box)
{
    const QFontMetrics fm(box->font());
    // Measures a full-width character because it takes more room than a Latin one. With 18
    // characters of 12 pixels each the text needs 216 pixels, and 220 with the blank margin,
    // before the style adds its frame.
    const int text = fm.horizontalAdvance(QString(SpeechTextMax, QChar(u'漢')));
    QStyleOptionFrame option;
    option.initFrom(box);
    // initFrom does not set the frame width. The style needs it to add the right border around the
    // contents.
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    // QLineEdit keeps two blank pixels on either side of its text.
    const QSize contents(text + 4, fm.height());
    box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box).width());
}

// One value's frame: the speak switch with its title, then prefix and suffix with their switches.
QWidget* speechFrame(const char* frameBase, const Table& table, std::int32_t index, const QString& title)
{
    auto* frame = new QFrame;
    frame->setObjectName(arrayName(frameBase, index));
    auto* grid = new QGridLayout(frame);
    auto* speak = new QCheckBox(title, frame);
    speak->setObjectName(controlName("CB_", table, "Data_title", index));
    grid->addWidget(speak, 0, 0, 1, 2);
    int column = 0;
    // The prefix switch and text take columns 0 and 1, the suffix pair columns 2 and 3. The text
    // boxes set no length limit, so a longer text can be typed and is cut only when storeEntry
    // saves it.
    for (auto [field, caption] : {std::pair{"Name_1st", "前節"}, std::pair{"Name_2nd", "後節"}}) {
        auto* on = new QCheckBox(QString::fromUtf8(caption), frame);
        on->setObjectName(controlName("CB_", table, field, index));
        auto* text = new QLineEdit(frame);
        text->setObjectName(controlName("TB_", table, field, index));
        fitStoredTextLength(text);
        grid->addWidget(on, 1, column++);
        grid->addWidget(text, 1, column++);
    }
    return frame;
}

} // namespace

FormSpeechSetting::FormSpeechSetting(LiveSettingOwner& owner)
    : SettingsWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner)
{
    setObjectName(QStringLiteral("FormSpeechSetting"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(scrollingContent(this));
    layout->addWidget(buildSettingTabs(
        this,
        [](const SettingRow& row) {
            return speechFrame("Fm_data", RowTable, row.row, QString::fromUtf16(row.speechCaption));
        },
        [](std::int32_t k) { return speechFrame("Fm_BD_data", OpTable, k, derivedTitle(k)); }));
    // Creates the scroll bars and their boxes. The connections below need them, as the members are
    // null until this call.
    layout->addWidget(buildRateAndVolume());

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton(QStringLiteral("初期化"), this);
    reset->setObjectName(QStringLiteral("Bt_Reset"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Bt_OK"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Bt_Cancell"));
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(reset, &QPushButton::clicked, this, &FormSpeechSetting::onReset);
    connect(ok, &QPushButton::clicked, this, &FormSpeechSetting::onOk);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // valueChanged is sent only when the value really changes, so this keeps the box in step while
    // the bar moves but does not cover the first display.
    connect(HScroll_speed, &QScrollBar::valueChanged, this,
            [this](int value) { TB_SpeechSpeed->setText(QString::number(value)); });
    connect(HScroll_volume, &QScrollBar::valueChanged, this,
            [this](int value) { TB_SpeechVolume->setText(QString::number(value)); });
    read_setting();
}

FormSpeechSetting::~FormSpeechSetting() = default;

QWidget* FormSpeechSetting::buildRateAndVolume()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Microsoft Speech Platform ランタイム"), panel), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("・・・"), panel), 0, 1);
    TB_install_Status = readOnlyBox(QStringLiteral("TB_install_Status"), panel);
    grid->addWidget(TB_install_Status, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("読み上げ速さ"), panel), 1, 0);
    HScroll_speed = scrollBar(QStringLiteral("HScroll_speed"), -10, 10, panel);
    grid->addWidget(HScroll_speed, 1, 1);
    TB_SpeechSpeed = readOnlyBox(QStringLiteral("TB_SpeechSpeed"), panel);
    grid->addWidget(TB_SpeechSpeed, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("音量"), panel), 2, 0);
    HScroll_volume = scrollBar(QStringLiteral("HScroll_volume"), 0, 100, panel);
    grid->addWidget(HScroll_volume, 2, 1);
    TB_SpeechVolume = readOnlyBox(QStringLiteral("TB_SpeechVolume"), panel);
    grid->addWidget(TB_SpeechVolume, 2, 2);
    return panel;
}

void FormSpeechSetting::read_setting()
{
    const ELM327_Info& device = owner_.device();
    const SpeechSystem& speech = owner_.speech();
    setWindowTitle(device.Application_title + QStringLiteral("　　- 読み上げ設定 -"));
    HScroll_speed->setValue(speech.t_SpeechSpeed);
    // A new bar already stands at 0, so loading a 0 sends no signal and the box would stay empty
    // without this line. Taking the number from the bar also shows it after clamping to the range:
    // a stored 15 appears as 10, and OK would then save 10.
    TB_SpeechSpeed->setText(QString::number(HScroll_speed->value()));
    HScroll_volume->setValue(speech.t_SpeechVolume);
    TB_SpeechVolume->setText(QString::number(HScroll_volume->value()));

    // Any value but 1 shows as " NG". The result is only displayed; the settings can be edited and
    // saved either way.
    const bool found = device.SpeechInstallCheck == 1;
    TB_install_Status->setText(found ? QStringLiteral(" OK") : QStringLiteral(" NG"));
    TB_install_Status->setStyleSheet(found ? QStringLiteral("color: rgb(0, 160, 11);")
                                           : QStringLiteral("color: rgb(255, 0, 0);"));

    // The frame is addressed by row.row and the model by row.pid. onOk has to use the same
    // pairing, or settings would move to another value.
    for (const SettingRow& row : settingRows())
        showEntry(*this, RowTable, row.row, modelEntry(speech, RowTable, row.pid));
    for (std::int32_t k = 0; k <= SpeechSystem::OpIndexMax; ++k)
        showEntry(*this, OpTable, k, modelEntry(speech, OpTable, k));
}

void FormSpeechSetting::onOk()
{
    SpeechSystem& speech = owner_.speech();
    speech.t_SpeechSpeed = HScroll_speed->value();
    speech.t_SpeechVolume = HScroll_volume->value();
    // Every row is written back, changed or not, so the model ends up with what the window shows.
    for (const SettingRow& row : settingRows())
        storeEntry(speech, RowTable, row.pid, windowEntry(*this, RowTable, row.row));
    for (std::int32_t k = 0; k <= SpeechSystem::OpIndexMax; ++k)
        storeEntry(speech, OpTable, k, windowEntry(*this, OpTable, k));
    // Closing comes after all reads from the controls, because the window is set to delete itself
    // on close.
    close();
}

void FormSpeechSetting::onReset()
{
    const QString caption = owner_.device().Application_title;
    const QString question = QStringLiteral("音声設定を初期化します。\nよろしいですか？");
    if (MessageBox::show(question, MessageBox::OkCancel | MessageBox::Exclamation, caption, this) !=
        MessageBox::Ok)
        return;
    // Takes effect in the model before any OK, so Cancel cannot bring the old settings back.
    // read_setting then replaces whatever was still unsaved in the controls.
    owner_.speech().Param_SpeechSetting_Clear();
    read_setting();
    MessageBox::show(QStringLiteral("初期化を完了しました\n"), MessageBox::OkCancel, caption, this);
}

void FormSpeechSetting::closeEvent(QCloseEvent* event)
{
    forgetLoaded();
    // Done here rather than in onOk, so that leaving by Cancel or the title bar also gives the
    // main window back.
    owner_.setMainWindowEnabled(true);
    QWidget::closeEvent(event);
}

} // namespace velkari
