/*
 * Creates the widgets of the settings window in code and hands back a struct of plain pointers to
 * those the window works with. buildGraphSettingControls makes the tab pages, one per channel
 * through buildChannelTab and a last one through buildConfTab, then the boxes and buttons below
 * them. Small helpers create each widget under its parent, place it from twips and name it. Qt's
 * parent tree owns the widgets, so the pointers hold only while the window lives. Texts set here
 * are start values; no signal is connected and no setting is read.
 */
#include "oscilloscope/forms/FormGraphSettingControls.h"

#include "oscilloscope/forms/GraphSettingPictures.h"
#include "oscilloscope/forms/PlacedTextFit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace velkari {
namespace {

// An inch has 1440 twips, so 15 to a pixel means 96 pixels to the inch, whatever the screen's real
// resolution.
constexpr int TwipsPerPixel = 15;

// Places a control as the window's layout gives it, in twips.
template <typename W>
W* place(W* widget, int x, int y, int width, int height)
{
    // Whole-number division drops the remainder of each value on its own: a height of 280 becomes
    // 18 pixels, and rows at 280 and 560 start at 18 and 37. Positions count from the widget's
    // parent.
    widget->setGeometry(x / TwipsPerPixel, y / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
    return widget;
}

// The index counts from 0, so the first channel's trigger box is "CB_Trigger_0" although its tab
// reads "Ch 1".
QString arrayName(const char* base, int k)
{
    return QLatin1String(base) + QLatin1Char('_') + QString::number(k);
}

// Returns the widget with its own type, so creating, placing and naming can nest in one expression
// without a cast.
template <typename W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// For fixed captions that no code changes later: no object name is set, and the callers drop the
// result because the parent owns the label.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h)
{
    return place(new QLabel(text, parent), x, y, w, h);
}

QLabel* unitLabel(QWidget* parent, const char* base, int k, const char* text, int x, int y, int w, int h)
{
    QLabel* l = named(place(new QLabel(QString::fromUtf8(text), parent), x, y, w, h), arrayName(base, k));
    // A child label lets its parent show through by default; without this the Window colour set
    // below would not be painted.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192)); // light yellow
    l->setPalette(p);
    return l;
}

QLineEdit* textBox(QWidget* parent, const QString& name, const char* text, int x, int y, int w, int h,
                   bool centred = false)
{
    QLineEdit* box = named(place(new QLineEdit(QString::fromUtf8(text), parent), x, y, w, h), name);
    if (centred)
        box->setAlignment(Qt::AlignCenter);
    return box;
}

// A white borderless panel whose option buttons form one exclusive group, ids in the given order.
struct OptionRow {
    // Base of the object name in optionPanel. freeGroup is given its own base instead, so its rows
    // leave this empty.
    const char* name;
    const char* caption;
    // Twips from the corner of the panel or group box that holds the button.
    int x, y, w, h;
};

// Ids follow the row order from 0, so moving a row changes the meaning of the ids listed with
// ChannelControls. At least one row is needed, because button 0 is checked without a test.
QButtonGroup* optionPanel(QWidget* parent, int k, int x, int y, int w, int h, std::initializer_list<OptionRow> rows,
                          QWidget** panelOut = nullptr)
{
    auto* panel = place(new QWidget(parent), x, y, w, h);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
    // The group only governs the buttons and owns none of them: the buttons belong to the panel,
    // the group object to the outer parent.
    auto* group = new QButtonGroup(parent);
    int id = 0;
    for (const OptionRow& r : rows) {
        auto* button = named(place(new QRadioButton(QString::fromUtf8(r.caption), panel), r.x, r.y, r.w, r.h),
                             arrayName(r.name, k));
        group->addButton(button, id++);
    }
    group->button(0)->setChecked(true); // the first button of each channel panel is preset on
    // Callers that pass panelOut use it to name the panel, and the trigger mode row also puts its
    // count box inside it.
    if (panelOut)
        *panelOut = panel;
    return group;
}

// Fills one empty page for channel k, counted from 0. Qt's default Tab key order is the order of
// creation, so a control inserted in the middle also changes how the keyboard walks through the
// page.
ChannelControls buildChannelTab(QWidget* tab, int k)
{
    ChannelControls c;
    // The y values here are written as a position less 315 twips, which puts this panel at 0 and
    // the frame at 120, or 8 pixels, down the page.
    auto* back = named(place(new QWidget(tab), 45, 315 - 315, 6105, 3750), arrayName("Picture1", k));
    // The title is ten full-width blanks: it keeps room in the frame's top edge for the enable
    // check box, which is laid over it at y 0.
    auto* frame = named(place(new QGroupBox(QString(10, QChar(0x3000)), tab), 90, 435 - 315, 5955, 3480),
                        arrayName("FrameFunction", k));
    // The panel and the frame are overlapping siblings, so the panel has to stay at the bottom of
    // the stack.
    back->lower();
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);

    c.CB_ch_Enable = named(place(new QCheckBox(QStringLiteral("Ch %1 On").arg(k + 1), frame), 150, 0, 1185, 270),
                           arrayName("CB_ch_Enable", k));
    label(frame, QStringLiteral("Type"), 225, 375, 480, 240);
    c.Cmb_PID_List = named(place(new QComboBox(frame), 750, 330, 2625, 300), arrayName("Cmb_PID_List", k));
    c.LB_Duplicated = named(place(new QLabel(QStringLiteral("Duplicates"), frame), 3465, 360, 1155, 255),
                            arrayName("LB_Duplicated", k));
    c.LB_Duplicated->setStyleSheet(QStringLiteral("color: red;"));
    c.LB_Duplicated->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    // An explicit hide lasts when the page itself is shown; without it the warning would appear
    // along with the other controls.
    c.LB_Duplicated->hide();
    QWidget* valuePanel = nullptr;
    c.valueType = optionPanel(frame, k, 4785, 240, 855, 840,
                              {{"RB_ch_value_type_std", "STD", 0, 0, 855, 280},
                               {"RB_ch_value_type_min", "MIN", 0, 280, 855, 280},
                               {"RB_ch_value_type_max", "MAX", 0, 560, 855, 280}},
                              &valuePanel);
    valuePanel->setObjectName(arrayName("PIC_value_type", k));

    label(frame, QStringLiteral("Line"), 255, 765, 480, 240);
    c.Bt_LineColor = named(place(new QPushButton(QStringLiteral("Color"), frame), 720, 705, 855, 255),
                           arrayName("Bt_LineColor", k));
    label(frame, QStringLiteral("GND"), 2115, 780, 480, 195);
    c.TB_GND_div = textBox(frame, arrayName("TB_GND_div", k), "1", 2550, 735, 435, 255, true);
    label(frame, QStringLiteral("div"), 3405, 780, 330, 195);
    c.TB_Volt_div = textBox(frame, arrayName("TB_Volt_div", k), "5", 750, 1080, 765, 270);
    c.Lb_Unit_Name1 = unitLabel(frame, "Lb_Unit_Name1", k, "rpm / div", 1590, 1125, 1515, 240);

    c.CB_Trigger = named(place(new QCheckBox(QStringLiteral("Trigger On"), frame), 180, 1665, 1275, 285),
                         arrayName("CB_Trigger", k));
    QWidget* modePanel = nullptr;
    c.triggerMode = optionPanel(frame, k, 270, 1980, 2370, 345,
                                {{"RB_ch_Triggermode_A", "Auto", 0, 30, 750, 285},
                                 {"RB_ch_Triggermode_S", "Single", 780, 30, 900, 285}},
                                &modePanel);
    modePanel->setObjectName(arrayName("Pic_TriggerMode", k));
    // A child of the mode panel, so x 1700 counts from the panel; the box ends at 2300, inside the
    // panel's width of 2370.
    c.TB_Single_Count = textBox(modePanel, arrayName("TB_Single_Count", k), "5", 1700, 30, 600, 285);
    label(frame, QStringLiteral("Delay"), 2895, 2055, 480, 240);
    c.TB_Delay_time = textBox(frame, arrayName("TB_Delay_time", k), "100", 3375, 2010, 765, 255);
    label(frame, QStringLiteral("ms"), 4170, 2055, 480, 240);
    c.TB_Trigger_Value = textBox(frame, arrayName("TB_Trigger_Value", k), "5", 345, 2385, 765, 300);
    c.Lb_Unit_Name2 = unitLabel(frame, "Lb_Unit_Name2", k, "rpm", 1170, 2460, 1215, 240);
    QWidget* typePanel = nullptr;
    c.triggerType = optionPanel(frame, k, 2805, 2340, 2505, 375,
                                {{"RB_TriggerType_up", "↑", 0, 45, 700, 285},
                                 {"RB_TriggerType_down", "↓", 750, 45, 700, 285},
                                 {"RB_TriggerType_both", "Both", 1500, 45, 900, 285}},
                                &typePanel);
    typePanel->setObjectName(arrayName("Pic_TriggerType", k));
    label(frame, QStringLiteral("Hysteresis"), 180, 2730, 855, 240);
    c.TB_Threshold_Value = textBox(frame, arrayName("TB_Threshold_Value", k), "5", 345, 2925, 765, 300);
    c.Lb_Unit_Name3 = unitLabel(frame, "Lb_Unit_Name3", k, "rpm", 1170, 3000, 1215, 240);
    c.CB_Ch_Snapshot = named(place(new QCheckBox(QStringLiteral("Snapshot"), frame), 2925, 2865, 1110, 285),
                             arrayName("CB_Ch_Snapshot", k));
    return c;
}

// Puts the buttons straight into the parent and takes each id from ids, so screen order and id may
// differ. ids needs an entry for each row, as the iterator moves on without an end test. Until a
// button is checked, the group's checkedId() is -1.
QButtonGroup* freeGroup(QWidget* parent, const char* base, std::initializer_list<OptionRow> rows,
                        std::initializer_list<int> ids)
{
    auto* group = new QButtonGroup(parent);
    auto id = ids.begin();
    for (const OptionRow& r : rows) {
        auto* b = named(place(new QRadioButton(QString::fromUtf8(r.caption), parent), r.x, r.y, r.w, r.h),
                        arrayName(base, *id));
        group->addButton(b, *id++);
    }
    return group; // no button preset on
}

// Writes into the caller's struct, which already holds the channel controls, and touches only the
// fields of this page.
void buildConfTab(QWidget* tab, GraphSettingControls& c)
{
    const QString dropHint = QStringLiteral("保存先のフォルダをドラッグ＆ドロップしてください");
    auto* path = named(place(new QGroupBox(QStringLiteral(" スナップショットの保存先 "), tab), 105, 60, 4665, 1410),
                       QStringLiteral("GB_LogSave_path"));
    c.RB_LogSaveFilePath = freeGroup(path, "RB_LogSaveFilePath",
                                     {{"", "実行ファイルのフォルダ内", 120, 270, 3000, 255},
                                      {"", "デスクトップ上", 120, 540, 3000, 255},
                                      {"", "指定したフォルダ", 120, 810, 1800, 255}},
                                     {0, 1, 2});
    c.Img_Log_save_folder_path = named(place(new QLabel(path), 1920, 840, 2715, 195),
                                       QStringLiteral("Img_Log_save_folder_path"));
    c.Img_Log_save_folder = named(place(new QLabel(path), 120, 1080, 285, 255), QStringLiteral("Img_Log_save_folder"));
    c.TB_LogSaveFilePath = textBox(path, QStringLiteral("TB_LogSaveFilePath"), "", 450, 1080, 4140, 255);
    // Read-only stops typing, not setText, so code can still put a path into the box.
    c.TB_LogSaveFilePath->setReadOnly(true);
    // The casts give the list one element type; labels and a line edit would not deduce to a
    // common one.
    for (QWidget* target : {static_cast<QWidget*>(c.Img_Log_save_folder_path),
                            static_cast<QWidget*>(c.Img_Log_save_folder), static_cast<QWidget*>(c.TB_LogSaveFilePath)}) {
        target->setToolTip(dropHint);
        // Qt offers a drag only to widgets that accept drops, so each part of the target area has
        // to be switched on.
        target->setAcceptDrops(true);
    }
    c.CB_LogSave_subFolder = named(
        place(new QCheckBox(QStringLiteral("コメントをサブフォルダにして保存する"), tab), 150, 1560, 4500, 285),
        QStringLiteral("CB_LogSave_subFolder"));

    auto* rec = named(place(new QGroupBox(QStringLiteral(" 録画機能 "), tab), 90, 2010, 6000, 1605),
                      QStringLiteral("GB_RecordMode"));
    // The ids are not in screen order: the second button, for panorama pictures, has id 2, and the
    // third, for video, has id 1. The object names follow the ids, so the second button is
    // "RB_Rec_mode_2".
    c.RB_Rec_mode = freeGroup(rec, "RB_Rec_mode",
                              {{"", "無効", 120, 270, 1200, 255},
                               {"", "Panorama Snapshot を有効にする", 1500, 270, 4300, 255},
                               {"", "録画機能を有効にする", 120, 540, 4300, 255}},
                              {0, 2, 1});
    const QString notes[] = {
        QStringLiteral("録画機能は、開発中のβ版です。フリーズ等が発生する場合があります。"),
        QStringLiteral("録画ファイルは、MPC-HC （https://github.com/clsid2/mpc-hc/releases）で再生できます。"),
        QStringLiteral("WindowsMediaPlayerでは再生できません。"),
    };
    // The notes start at 840, 1080 and 1320; the last ends at 1545, just inside the box height of
    // 1605, so a fourth would not fit.
    int y = 840;
    for (const QString& note : notes) {
        label(rec, note, 120, y, 5800, 225);
        y += 240;
    }
}

} // namespace

// Meant to run once per window, since each call adds a complete new set of child widgets.
GraphSettingControls buildGraphSettingControls(QWidget* window)
{
    GraphSettingControls c;
    // 6210 by 5295 twips gives 414 by 353 pixels.
    window->resize(6210 / TwipsPerPixel, 5295 / TwipsPerPixel);
    c.SSTab1 = named(place(new QTabWidget(window), 0, 0, 6210, 4095), QStringLiteral("SSTab1"));
    for (int k = 0; k < Oscilloscope::ChannelCount; ++k) {
        // Made without a parent; addTab below passes the page to the tab widget, which then owns
        // it.
        auto* tab = new QWidget;
        c.ch[static_cast<std::size_t>(k)] = buildChannelTab(tab, k);
        c.SSTab1->addTab(tab, QStringLiteral("Ch %1").arg(k + 1));
    }
    auto* conf = new QWidget;
    buildConfTab(conf, c);
    // Added after the channel pages, so that tab index k remains channel k + 1 and this page comes
    // last.
    c.SSTab1->addTab(conf, QStringLiteral("Conf"));
    c.SSTab1->setCurrentIndex(0);
    // The labels do not scale their pictures, so the sizes must match: this one is 19 by 17 pixels
    // for a 19 by 16 icon, the next 181 by 13 for a 180 by 11 picture.
    c.Img_Log_save_folder->setPixmap(folderIconPicture());
    c.Img_Log_save_folder_path->setPixmap(dropFolderHintPicture());

    label(window, QStringLiteral("Trigger"), 405, 4215, 700, 180);
    label(window, QStringLiteral("Position"), 405, 4380, 700, 180);
    c.TB_Position_div = textBox(window, QStringLiteral("TB_Position_div"), "5", 1050, 4260, 435, 255, true);
    label(window, QStringLiteral("Time/div"), 3390, 4245, 750, 240);
    c.TB_time_div = textBox(window, QStringLiteral("TB_time_div"), "5", 4140, 4185, 765, 300);
    c.Cmb_time_div_unit = named(place(new QComboBox(window), 4965, 4185, 810, 300), QStringLiteral("Cmb_time_div_unit"));
    c.Cmb_time_div_unit->setEditable(true);
    // Text typed into the box never becomes a list entry, so the list keeps just the units that
    // code puts in.
    c.Cmb_time_div_unit->setInsertPolicy(QComboBox::NoInsert);
    // The list is still empty, so this is text alone and the current index stays -1.
    c.Cmb_time_div_unit->setEditText(QStringLiteral("ms"));
    c.Bt_Reset = named(place(new QPushButton(QStringLiteral("Reset"), window), 60, 4890, 750, 345),
                       QStringLiteral("Bt_Reset"));
    c.Bt_OK = named(place(new QPushButton(QStringLiteral("OK"), window), 2715, 4785, 1605, 420), QStringLiteral("Bt_OK"));
    c.Bt_Cancell = named(place(new QPushButton(QStringLiteral("Cancel"), window), 4545, 4785, 1605, 420),
                         QStringLiteral("Bt_Cancell"));
    // Comes last, when all the controls already hang below the window it is given.
    fitPlacedCaptions(window);
    return c;
}

} // namespace velkari
