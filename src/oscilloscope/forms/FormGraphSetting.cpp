/*
 * Edits the graph model's settings through a window of channel tabs and a common tab. read_setting
 * copies the model into the controls, Bt_OK_Click copies them back, redraws the grid and closes,
 * and the handlers in between change just the window's own state; Bt_Reset_Click is the exception
 * that changes the model directly. obj_Form has to be filled first, since the model, the device
 * and the redraw are reached through it. instance() remembers the loaded window, and the main
 * window stays disabled while the one opened from the menu is up.
 */
#include "oscilloscope/forms/FormGraphSetting.h"

#include "platform/widgets/WindowPlacement.h"

#include "oscilloscope/model/Oscilloscope.h"
#include "platform/widgets/FolderDrop.h"
#include "platform/MessageBox.h"
#include "core/ELM327_Info.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace velkari {
namespace {

constexpr std::int32_t DerivedValueFirst = 1000;
constexpr std::int32_t DerivedValueLast = 1010;

// A QPointer turns null by itself when the window is destroyed, so loaded() then returns null and
// the next menu call builds a new one.
QPointer<FormGraphSetting>& instance()
{
    static QPointer<FormGraphSetting> window;
    return window;
}

FormGraphSetting::ColourChooser& colourChooser()
{
    static FormGraphSetting::ColourChooser chooser;
    return chooser;
}

std::optional<QColor> askColour(QWidget* parent)
{
    // An installed chooser replaces the dialog, and its empty result counts as a cancel just like
    // an invalid colour from QColorDialog.
    if (colourChooser())
        return colourChooser()(parent);
    const QColor chosen = QColorDialog::getColor(QColor(), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

// Colours are held as 0x00BBGGRR.
std::int32_t colourNumber(const QColor& c)
{
    // Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023, with red in the lowest byte,
    // unlike QRgb.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor colourOf(std::int32_t number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

// A member that is one of the group's numbers switches its button on; others leave the group as it is.
void checkOption(QButtonGroup* group, std::int32_t member)
{
    if (QAbstractButton* button = group->button(member))
        button->setChecked(true);
}

// The group's number when one of its buttons is on.
std::optional<std::int32_t> checkedOption(const QButtonGroup* group)
{
    const int id = group->checkedId();
    if (id < 0)
        return std::nullopt;
    return id;
}

void storeOption(const QButtonGroup* group, const std::function<void(std::int32_t)>& store)
{
    // With no button on, store is not called and the model keeps its value.
    if (const auto id = checkedOption(group))
        store(*id);
}

std::int32_t checkValue(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

FormGraphSetting::MainForm FormGraphSetting::obj_Form;

FormGraphSetting* FormGraphSetting::showFromMenu()
{
    if (!obj_Form.device || !obj_Form.OscilloDB)
        return nullptr;
    FormGraphSetting* window = instance();
    if (!window) {
        window = new FormGraphSetting;
        // Closing then destroys the window, so edits that were not stored go with it and the next
        // opening reads the model again.
        window->setAttribute(Qt::WA_DeleteOnClose);
        keepInFrontOf(window, obj_Form.window);
        placeByFrame(window, [window, owner = obj_Form.window] { centreOnOwner(window, owner); });
    }
    window->show();
    window->raise();
    if (obj_Form.window)
        obj_Form.window->setEnabled(false);
    return window;
}

FormGraphSetting* FormGraphSetting::loaded()
{
    return instance();
}

void FormGraphSetting::setColourChooser(ColourChooser chooser)
{
    colourChooser() = std::move(chooser);
}

// A dialog, so that the window manager keeps it over the main window.
FormGraphSetting::FormGraphSetting(QWidget* parent) : QWidget(parent, Qt::Dialog), c_(buildGraphSettingControls(this))
{
    setObjectName(QStringLiteral("FormGraphSetting"));
    setFixedSize(size());
    instance() = this;
    for (int k = 0; k < Oscilloscope::ChannelCount; ++k) {
        // Clearing, filling and selecting in the list raise this signal as well; without the flag,
        // loading would run the handler on half-filled lists.
        connect(ch(k).Cmb_PID_List, &QComboBox::currentIndexChanged, this, [this, k] {
            if (!loading_)
                Cmb_PID_List_Click(k);
        });
        connect(ch(k).Bt_LineColor, &QPushButton::clicked, this, [this, k] { Bt_LineColor_Click(k); });
    }
    // A unit picked again still rewrites the number in plain form.
    for (auto signal : {&QComboBox::currentIndexChanged, &QComboBox::activated})
        connect(c_.Cmb_time_div_unit, signal, this, [this] {
            // Choosing the unit during loading must not convert the number, which read_setting
            // sets itself.
            if (!loading_)
                Cmb_time_div_unit_Click();
        });
    connect(c_.Bt_OK, &QPushButton::clicked, this, &FormGraphSetting::Bt_OK_Click);
    connect(c_.Bt_Cancell, &QPushButton::clicked, this, &FormGraphSetting::Bt_Cancell_Click);
    connect(c_.Bt_Reset, &QPushButton::clicked, this, &FormGraphSetting::Bt_Reset_Click);
    auto* folderDrop = new FolderDropFilter([this](const QMimeData& data) { set_DropFolder_Path(&data); }, this);
    // The casts give the braced list one element type; QLineEdit and QLabel pointers mixed in it
    // would not compile.
    for (QWidget* target : {static_cast<QWidget*>(c_.TB_LogSaveFilePath), static_cast<QWidget*>(c_.Img_Log_save_folder),
                            static_cast<QWidget*>(c_.Img_Log_save_folder_path)})
        folderDrop->watch(target);
    // read_setting uses both pointers unchecked, so a window built without them keeps its controls
    // as built.
    if (obj_Form.device && obj_Form.OscilloDB)
        read_setting();
}

FormGraphSetting::~FormGraphSetting()
{
    // Covers a window deleted without being closed, which gets no close event; after a normal
    // close it merely repeats the call.
    if (obj_Form.window)
        obj_Form.window->setEnabled(true);
}

int FormGraphSetting::channelCount() const
{
    // The limit keeps tab indexes inside the control and colour arrays whatever count the model
    // holds; no model means no tabs to load or store.
    return obj_Form.OscilloDB ? std::clamp(obj_Form.OscilloDB->t_ch_MAX, 0, Oscilloscope::ChannelCount) : 0;
}

void FormGraphSetting::fillValueList(int k)
{
    const Oscilloscope& m = *obj_Form.OscilloDB;
    QComboBox* list = ch(k).Cmb_PID_List;
    list->clear();
    // The cap at 999 keeps this range clear of the derived values, which could otherwise be listed
    // twice, and -1 makes the loop below empty.
    const std::int32_t lastPid = std::clamp(obj_Form.device->Enabled_Mode1_PIDs_MAX, -1, DerivedValueFirst - 1);
    auto offer = [&](std::int32_t v) {
        // The value number travels as item data because disabled values are skipped: with just 5
        // and 12 enabled, index 1 stands for 12.
        if (m.PID_Graph_Enabled(v) == 1)
            list->addItem(m.PID_Graph_Name(v), v);
    };
    for (std::int32_t v = 0; v <= lastPid; ++v)
        offer(v);
    for (std::int32_t v = DerivedValueFirst; v <= DerivedValueLast; ++v)
        offer(v);
}

void FormGraphSetting::showValueSettings(int k, std::int32_t v)
{
    const Oscilloscope& m = *obj_Form.OscilloDB;
    ChannelControls& c = ch(k);
    const QString unit = m.PID_Graph_Unit(v);
    // These numbers belong to the value, not the channel, so picking another value replaces what
    // was typed here.
    c.TB_Volt_div->setText(settingNumberText(m.PID_Volt_div(v)));
    c.Lb_Unit_Name1->setText(unit + QStringLiteral(" / div"));
    c.Lb_Unit_Name2->setText(unit);
    c.Lb_Unit_Name3->setText(unit);
    c.TB_Trigger_Value->setText(settingNumberText(m.PID_Trigger_Value(v)));
    c.TB_Threshold_Value->setText(settingNumberText(m.PID_Threshold_Value(v)));
}

void FormGraphSetting::showLineColour(int k, std::int32_t colour)
{
    lineColours_[static_cast<std::size_t>(k)] = colour;
    ch(k).Bt_LineColor->setStyleSheet(QStringLiteral("background-color: %1;").arg(colourOf(colour).name()));
}

void FormGraphSetting::read_setting()
{
    const Oscilloscope& m = *obj_Form.OscilloDB;
    // Keeps the list and unit handlers quiet until the controls agree with the model again.
    loading_ = true;
    setWindowTitle(obj_Form.device->Application_title + QStringLiteral(" - Oscillo Configuration - "));
    const int n = channelCount();
    for (int k = 0; k < n; ++k) {
        const std::int32_t i = k + 1;
        ChannelControls& c = ch(k);
        c.CB_ch_Enable->setChecked(m.ch_Enable(i) == 1);
        fillValueList(k);
        // A value the list does not offer gives way to the first entry, in the list and the boxes alike.
        c.Cmb_PID_List->setCurrentIndex(std::max(0, c.Cmb_PID_List->findData(m.ch_PID(i))));
    }
    // Needs the selections of the whole first loop, because it compares the tabs with one another.
    check_PID_Duplicated();
    for (int k = 0; k < n; ++k) {
        const std::int32_t i = k + 1;
        ChannelControls& c = ch(k);
        if (c.Cmb_PID_List->currentIndex() >= 0)
            showValueSettings(k, c.Cmb_PID_List->currentData().toInt());
        showLineColour(k, m.ch_LineColor(i));
        c.TB_GND_div->setText(QString::number(m.ch_GND_div(i)));
        c.CB_Trigger->setChecked(m.ch_Trigger(i) == 1);
        checkOption(c.triggerMode, m.ch_Triggermode(i));
        c.TB_Single_Count->setText(QString::number(m.ch_Single_Count(i)));
        c.TB_Delay_time->setText(QString::number(m.ch_Delay_time(i)));
        checkOption(c.triggerType, m.ch_TriggerType(i));
        c.CB_Ch_Snapshot->setChecked(m.ch_Snapshot(i) == 1);
    }
    c_.TB_Position_div->setText(QString::number(m.sch_Position_div));

    QComboBox* unitBox = c_.Cmb_time_div_unit;
    unitBox->clear();
    unitBox->addItem(QStringLiteral("ms"), TimeDivMs);
    unitBox->addItem(QStringLiteral("sec"), TimeDivSec);
    unitBox->addItem(QStringLiteral("min"), TimeDivMin);
    const QString timeText = timeDiv_.load(m.sch_time_div, m.sch_time_div_unit);
    // The editor's unit is used directly as a list index, so the order of the three entries above
    // is tied to it.
    unitBox->setCurrentIndex(timeDiv_.time_div_unit_now());
    c_.TB_time_div->setText(timeText);

    for (int k = 0; k < n; ++k)
        checkOption(ch(k).valueType, m.ch_value_type(k + 1));
    checkOption(c_.RB_Rec_mode, m.t_Recorder);
    checkOption(c_.RB_LogSaveFilePath, m.t_LogSaveFilePath_mode);
    c_.TB_LogSaveFilePath->setText(m.t_LogSaveFilePath);
    c_.CB_LogSave_subFolder->setChecked(m.t_LogSave_subFolder == 1);
    loading_ = false;
}

void FormGraphSetting::check_PID_Duplicated()
{
    const int n = channelCount();
    for (int i = 0; i < n; ++i) {
        bool duplicated = false;
        // Equal indexes mean equal values because the lists are filled by the same rule from one
        // model; tabs at 0, 3 and 3 mark the last two.
        for (int j = 0; j < n && !duplicated; ++j)
            duplicated = j != i && ch(j).Cmb_PID_List->currentIndex() == ch(i).Cmb_PID_List->currentIndex();
        ch(i).LB_Duplicated->setVisible(duplicated);
    }
}

void FormGraphSetting::Cmb_PID_List_Click(int k)
{
    if (k < 0 || k >= channelCount() || ch(k).Cmb_PID_List->currentIndex() < 0)
        return;
    showValueSettings(k, ch(k).Cmb_PID_List->currentData().toInt());
    check_PID_Duplicated();
}

std::optional<std::int32_t> FormGraphSetting::selectedTimeUnit() const
{
    const QComboBox* box = c_.Cmb_time_div_unit;
    const int index = box->currentIndex();
    // Text typed over the box selects no entry.
    if (index < 0 || box->currentText() != box->itemText(index))
        return std::nullopt;
    return box->itemData(index).toInt();
}

void FormGraphSetting::Cmb_time_div_unit_Click()
{
    if (const auto unit = selectedTimeUnit())
        c_.TB_time_div->setText(timeDiv_.changeUnit(c_.TB_time_div->text(), *unit));
}

void FormGraphSetting::Bt_LineColor_Click(int k)
{
    // Checks against the array size, not channelCount(), so a colour can be picked on a tab that
    // OK does not store.
    if (k < 0 || k >= Oscilloscope::ChannelCount)
        return;
    if (const std::optional<QColor> chosen = askColour(this))
        showLineColour(k, colourNumber(*chosen));
}

void FormGraphSetting::set_DropFolder_Path(const QMimeData* data)
{
    if (!data)
        return;
    // A drop that yields no folder leaves the path as it was.
    if (const std::optional<QString> folder = droppedFolder(*data, graphFolderDrop))
        c_.TB_LogSaveFilePath->setText(*folder);
}

void FormGraphSetting::Bt_OK_Click()
{
    if (!obj_Form.OscilloDB || !obj_Form.device)
        return;
    Oscilloscope& m = *obj_Form.OscilloDB;
    const int n = channelCount();
    for (int k = 0; k < n; ++k) {
        const std::int32_t i = k + 1;
        const ChannelControls& c = ch(k);
        m.set_ch_Enable(i, checkValue(c.CB_ch_Enable));
        if (c.Cmb_PID_List->currentIndex() >= 0)
            m.set_ch_PID(i, c.Cmb_PID_List->currentData().toInt());
        m.set_ch_LineColor(i, lineColours_[static_cast<std::size_t>(k)]);
        m.set_ch_GND_div(i, data_Numeric_Long(c.TB_GND_div->text(), 0, 0, 7, graphSettingNumbers));
        // Read after the PID is stored, so the numbers below go to the value just chosen. When two
        // tabs choose the same value, both write its entries and the higher channel's numbers
        // stay.
        const std::int32_t v = m.ch_PID(i);
        m.set_PID_Volt_div(v, data_Numeric_Double(c.TB_Volt_div->text(), m.PID_Volt_div(v), 1, -99999, 99999));
        m.set_ch_Trigger(i, checkValue(c.CB_Trigger));
        storeOption(c.triggerMode, [&](std::int32_t x) { m.set_ch_Triggermode(i, x); });
        m.set_ch_Single_Count(
            i, data_Numeric_Long(c.TB_Single_Count->text(), m.ch_Single_Count(i), 1, 9999, graphSettingNumbers));
        m.set_ch_Delay_time(
            i, data_Numeric_Long(c.TB_Delay_time->text(), m.ch_Delay_time(i), 0, 3600000, graphSettingNumbers));
        m.set_PID_Trigger_Value(
            v, data_Numeric_Double(c.TB_Trigger_Value->text(), m.PID_Trigger_Value(v), 0, -99999, 99999));
        m.set_PID_Threshold_Value(
            v, data_Numeric_Double(c.TB_Threshold_Value->text(), m.PID_Threshold_Value(v), 0, -99999, 99999));
        storeOption(c.triggerType, [&](std::int32_t x) { m.set_ch_TriggerType(i, x); });
        m.set_ch_Snapshot(i, checkValue(c.CB_Ch_Snapshot));
    }
    m.sch_Position_div = data_Numeric_Long(c_.TB_Position_div->text(), m.sch_Position_div, 0, 17, graphSettingNumbers);
    // Without a result, both the time and its unit keep their old values, so the pair stays
    // consistent.
    if (const auto time = timeDiv_.result(c_.TB_time_div->text(), selectedTimeUnit())) {
        m.sch_time_div = time->ms;
        m.sch_time_div_unit = time->unit;
    }
    for (int k = 0; k < n; ++k)
        storeOption(ch(k).valueType, [&](std::int32_t x) { m.set_ch_value_type(k + 1, x); });
    storeOption(c_.RB_Rec_mode, [&](std::int32_t x) { m.t_Recorder = x; });
    storeOption(c_.RB_LogSaveFilePath, [&](std::int32_t x) { m.t_LogSaveFilePath_mode = x; });
    m.t_LogSaveFilePath = c_.TB_LogSaveFilePath->text();
    m.t_LogSave_subFolder = checkValue(c_.CB_LogSave_subFolder);
    // Runs after the last store, so the empty grid is drawn with the complete new settings.
    if (obj_Form.draw_Graph_zero)
        obj_Form.draw_Graph_zero();
    close();
}

void FormGraphSetting::Bt_Cancell_Click()
{
    close();
}

void FormGraphSetting::Bt_Reset_Click()
{
    if (!obj_Form.OscilloDB || !obj_Form.device)
        return;
    const QString caption = obj_Form.device->Application_title;
    // Any answer other than OK returns before the model is touched.
    if (MessageBox::show(QStringLiteral("オシロの設定を初期化します。\r\nよろしいですか？"),
                         MessageBox::OkCancel | MessageBox::Exclamation, caption, this)
        != MessageBox::Ok)
        return;
    // Acts on the model at once, so a later Cancel does not bring the old settings back.
    obj_Form.OscilloDB->Param_ALL_Clear();
    // Without this the controls would still hold the old settings, and the next OK would write
    // them back over the factory values.
    read_setting();
    // The graph shows the factory settings at once, not only after the next "OK".
    if (obj_Form.draw_Graph_zero)
        obj_Form.draw_Graph_zero();
    MessageBox::show(QStringLiteral("初期化を完了しました\r\n"), MessageBox::OkCancel, caption, this);
}

void FormGraphSetting::closeEvent(QCloseEvent* event)
{
    // Done while this window is still up, so that the main window can take the focus when it goes;
    // a disabled window cannot.
    if (obj_Form.window)
        obj_Form.window->setEnabled(true);
    event->accept();
}

} // namespace velkari
