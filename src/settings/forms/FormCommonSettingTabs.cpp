// The layout of the common settings window: its five tabs and the buttons below them.
#include "settings/forms/FormCommonSetting.h"

#include "platform/widgets/FolderDrop.h"
#include "platform/widgets/WindowPlacement.h"

#include "core/ELM327_Info.h"
#include "settings/SpreadsheetStatus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velkari {
namespace {

// Captions are UTF-8 literals, many of them Japanese, so they have to be decoded with fromUtf8.
// Object names are plain ASCII and go through fromLatin1 instead.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }
// Builds the name of one element of a control array: arrayName("CB_Protocol_E", 3) gives
// "CB_Protocol_E_3". The class keeps no member pointer to most controls, so this name is what
// identifies them once a builder has returned.
QString arrayName(const char* base, int i) { return QString::fromLatin1(base) + u'_' + QString::number(i); }

// Returns the widget with its own static type, so a control can be created, named and passed to a
// layout in a single expression.
template <typename W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// Created without a parent, like the other controls made by these helpers. It gets its parent, and
// with it its owner, when the layout it is added to belongs to a widget.
QCheckBox* checkBox(const char* name, const char* caption)
{
    return named(new QCheckBox(text(caption)), QString::fromLatin1(name));
}

// The index becomes part of the object name and is independent of where the option is shown.
// Changing it renames the control; changing the order of a list only moves it on screen.
QRadioButton* option(const char* group, int index, const char* caption)
{
    return named(new QRadioButton(text(caption)), arrayName(group, index));
}

QLineEdit* readOnlyBox(const char* name)
{
    auto* box = named(new QLineEdit, QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

// Wide enough for the longest of the texts it can show.
QLineEdit* statusBox(const char* name, const QStringList& texts)
{
    auto* box = readOnlyBox(name);
    box->setFrame(false);
    // Together with the missing frame and the window-coloured background below, this makes the box
    // look like a plain label, and neither Tab nor a click can put the cursor in it.
    box->setFocusPolicy(Qt::NoFocus);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    // The width is fixed once, from the candidate texts, so the layout does not shift when the
    // shown text changes. A widest text of 100 pixels gives 106; one of 40 would give 46 and is
    // raised to 80.
    int widest = 0;
    for (const QString& shown : texts)
        widest = std::max(widest, box->fontMetrics().horizontalAdvance(shown));
    // A line edit keeps two blank pixels on either side of its text.
    box->setFixedWidth(std::max(80, widest + 6));
    return box;
}

// What each of the three status boxes can show, over every outcome of the start-up probe.
struct StatusBoxTexts {
    // Parallel lists with one entry per probe outcome. Repeated or empty texts do no harm, because
    // only the widest entry counts.
    QStringList excel, excelVersion, kingsoft;
};

StatusBoxTexts statusBoxTexts()
{
    StatusBoxTexts texts;
    // Covers the outcomes 0 to 3. A text that only some other value produces would not be
    // measured, and its box could then cut it off.
    for (const std::int32_t found : {0, 1, 2, 3}) {
        const SpreadsheetStatus status = spreadsheetStatus(found);
        texts.excel << status.excel.text;
        texts.excelVersion << status.excelVersion;
        texts.kingsoft << status.kingsoft.text;
    }
    return texts;
}

QLineEdit* inputBox(const QString& name, const char* initial)
{
    auto* box = named(new QLineEdit(text(initial)), name);
    box->setFixedWidth(56);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// A group whose options are laid out one under the other.
QGroupBox* optionGroup(const char* title, std::initializer_list<QRadioButton*> options)
{
    // Radio buttons exclude each other among siblings of one parent. The layout makes this group
    // box the parent, so each call yields an independent choice. No option is checked here.
    auto* group = new QGroupBox(text(title));
    // The snapshot and log tabs cast this layout back to QVBoxLayout to append their folder rows,
    // so its type must not change without changing them too.
    auto* layout = new QVBoxLayout(group);
    for (QRadioButton* o : options)
        layout->addWidget(o);
    return group;
}

QLabel* picture(const char* name) { return named(new QLabel, QString::fromLatin1(name)); }

// The flag only controls the grey background. The "※" is typed into the caption by hand, so the
// two have to be kept in step.
struct ProtocolBox {
    const char* caption;
    bool unsupportedByOlderAdapters; // the "※" boxes
};

// The position decides the control's number: entry 0 becomes CB_Protocol_E_1, entry 11
// CB_Protocol_E_12. Moving a row therefore attaches its caption to a different protocol box.
constexpr ProtocolBox protocolBoxes[ELM327_Info::ProtocolIndexMax] = {
    {"J1850 PWM　※", true},        {"J1850 VWM　※", true},     {"ISO 9141 Kライン", false},
    {"ISO 14230 Kライン", false},   {"ISO 14230 Kライン fast", false}, {"CAN 500kbps", false},
    {"拡張CAN 500kbps", false},     {"CAN 250kbps", false},     {"拡張CAN 250kbps", false},
    {"J1939 CAN 250kbps　※", true}, {"CAN 125kbps　※", true},   {"CAN 50kbps　※", true},
};

} // namespace

// The tabs must be built first: buildSnapshotTab and buildLogTab fill the drop target lists that
// the loops here read. With the order reversed the lists would be empty and no control would
// accept a folder.
void FormCommonSetting::buildWindow()
{
    tabs_ = named(new QTabWidget, QStringLiteral("SSTab_Setting"));
    tabs_->addTab(buildBasicTab(), text("基本"));
    tabs_->addTab(buildProtocolTab(), text("基本２"));
    tabs_->addTab(buildSnapshotTab(), text("スナップショット"));
    tabs_->addTab(buildLogTab(), text("ログ設定"));
    tabs_->addTab(buildVehicleTab(), text("車両設定"));
    // One filter serves all targets of its tab, so a drop on the picture, the hint or the path box
    // ends in the same handler. The window is its parent and deletes it.
    auto* snapshotDrop = new FolderDropFilter([this](const QMimeData& data) { Set_SaveFilePath_Drop(data); }, this);
    for (QWidget* target : snapshotDropTargets_)
        snapshotDrop->watch(target);
    auto* logDrop = new FolderDropFilter([this](const QMimeData& data) { Set_LogSaveFilePath_Drop(data); }, this);
    for (QWidget* target : logDropTargets_)
        logDrop->watch(target);

    auto* reset = named(new QPushButton(text("初期化")), QStringLiteral("Bt_Reset"));
    Img_Help_Setting = picture("Img_Help_Setting");
    Img_Help_Setting->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse events are caught in this window's eventFilter.
    Img_Help_Setting->installEventFilter(this);
    auto* ok = named(new QPushButton(QStringLiteral("OK")), QStringLiteral("Bt_OK"));
    auto* cancel = named(new QPushButton(text("キャンセル")), QStringLiteral("Bt_Cancell"));
    connect(reset, &QPushButton::clicked, this, &FormCommonSetting::onReset);
    connect(ok, &QPushButton::clicked, this, &FormCommonSetting::onOk);
    // Cancel only closes the window and so takes the same closeEvent path as the title bar,
    // without going through onOk.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(Img_Help_Setting);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(scrollingContent(this));
    // Keeps the content at exactly its size hint, so it follows the tabs' needs and cannot be
    // stretched or squeezed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
}

QWidget* FormCommonSetting::buildBasicTab()
{
    // The outer box only frames the two inner groups. Each inner group is its own parent, so the
    // Mode3 choice and the Mode7 choice do not clear each other.
    auto* kLine = new QGroupBox(text("Kライン通信方式"));
    auto* kLineLayout = new QHBoxLayout(kLine);
    kLineLayout->addWidget(optionGroup("現在ダイアグ", {option("RB_DAlgo_Mode3", 0, "SAE J1979"),
                                                        option("RB_DAlgo_Mode3", 1, "メーカー独自の通信１")}));
    kLineLayout->addWidget(optionGroup("保留ダイアグ", {option("RB_DAlgo_Mode7", 0, "SAE J1979"),
                                                        option("RB_DAlgo_Mode7", 1, "メーカー独自の通信１")}));

    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(kLine);
    layout->addWidget(checkBox("CB_Add_SensorData", "情報一覧に車両情報を追加する"));
    layout->addWidget(checkBox("CB_View_Oscillo", "起動時にオシロを表示する"));
    layout->addWidget(checkBox("CB_Not_Log_Save", "終了時にダイアグ表示画面を保持しない"));
    layout->addWidget(checkBox("CB_all_time_ECU_Acccess", "エンジン情報やセンサ情報が非表示でも受信する"));
    layout->addWidget(checkBox("CB_Diag_change_alarm", "異常ダイアグ件数が変化したときに自動取得する"));
    auto* noWarning = checkBox("CB_No_Warning", "起動時に警告を表示しない");
    // toggled also fires when code changes the box, not just the user. That is why the handler has
    // to ignore changes while preload_wait is 1.
    connect(noWarning, &QCheckBox::toggled, this, &FormCommonSetting::onNoWarningChanged);
    layout->addWidget(noWarning);
    layout->addStretch();
    return tab;
}

QWidget* FormCommonSetting::buildProtocolTab()
{
    // The manual-mode box sits on the top edge of the group with the protocols it governs.
    auto* protocols = new QGroupBox;
    auto* grid = new QGridLayout(protocols);
    // The top margin of 28 leaves room for the manual-mode box, which is placed by hand at the top
    // edge and is unknown to the grid.
    grid->setContentsMargins(12, 28, 12, 8);
    // Starts at 1 because number 0 of the same control array is the manual-mode box created below.
    for (int i = 1; i <= ELM327_Info::ProtocolIndexMax; ++i) {
        const ProtocolBox& row = protocolBoxes[i - 1];
        auto* box = named(new QCheckBox(text(row.caption)), arrayName("CB_Protocol_E", i));
        if (row.unsupportedByOlderAdapters) {
            // A check box fills its background with its own role's colour (the button colour), not the window's.
            QPalette grey = box->palette();
            grey.setColor(box->backgroundRole(), QColor(192, 192, 192));
            box->setPalette(grey);
            // Without this the grey set in the palette would not be painted behind the box.
            box->setAutoFillBackground(true);
        }
        // Fills downwards, six to a column: box 1 goes to row 0, column 0, box 6 to row 5, column
        // 0, and box 7 to row 0, column 1. The legend then takes row 6 across both columns.
        grid->addWidget(box, (i - 1) % 6, (i - 1) / 6);
    }
    grid->addWidget(new QLabel(text("※ ・・・ 互換機Ver2.1非対応")), 6, 0, 1, 2);
    // The parent is passed explicitly because no layout adopts this box. For the same reason it
    // has to be sized with adjustSize and positioned with move.
    auto* manual = named(new QCheckBox(text("マニュアルモードで通信する"), protocols), arrayName("CB_Protocol_E", 0));
    // Paints over the piece of the group's frame that runs behind the caption.
    manual->setAutoFillBackground(true);
    manual->adjustSize();
    manual->move(10, 0);

    auto* elmClear = named(new QPushButton(text("ELM327を初期化する")), QStringLiteral("Bt_ELM_Clear"));
    connect(elmClear, &QPushButton::clicked, this, &FormCommonSetting::onAdapterReset);

    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(protocols);
    layout->addWidget(checkBox("CB_Safemode", "安定動作モード"));
    layout->addWidget(elmClear, 0, Qt::AlignLeft);
    layout->addStretch();
    return tab;
}

QWidget* FormCommonSetting::buildSnapshotTab()
{
    // The rich text option is listed first but keeps index 1, so the top button is RB_SV_Format_1
    // and the lower one RB_SV_Format_0.
    auto* format = optionGroup("スナップショットの形式", {option("RB_SV_Format", 1, "リッチテキスト形式で保存 (.rtf)"),
                                                          option("RB_SV_Format", 0, "テキスト形式で保存 （.txt）")});

    auto* place = optionGroup("スナップショットの保存先", {option("RB_SaveFilePath", 0, "実行ファイルのフォルダ内"),
                                                            option("RB_SaveFilePath", 1, "デスクトップ上"),
                                                            option("RB_SaveFilePath", 2, "指定したフォルダ")});
    auto* folderPicture = picture("Img_save_folder");
    auto* hint = named(new QLabel(text("ここに保存先フォルダをドラッグ＆ドロップ")), QStringLiteral("lb_SaveFilePath"));
    QPalette red = hint->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    hint->setPalette(red);
    auto* folderBox = readOnlyBox("TB_SaveFilePath");
    auto* dropRow = new QHBoxLayout;
    dropRow->addWidget(folderPicture);
    dropRow->addWidget(hint, 1);
    // QLayout itself has no addLayout, hence the cast; it holds because optionGroup installs a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(place->layout())->addLayout(dropRow);
    place->layout()->addWidget(folderBox);
    // Read by buildWindow after the tabs exist. A control added to the drop row accepts folders
    // only if it is listed here as well.
    snapshotDropTargets_ = {folderPicture, hint, folderBox};

    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(format);
    layout->addWidget(place);
    layout->addWidget(checkBox("CB_SaveAdd_Comment", "スナップショットにコメントを追加する"));
    layout->addStretch();
    return tab;
}

QWidget* FormCommonSetting::buildLogTab()
{
    auto* enable = checkBox("CB_LogFile_Enable", "ログファイルを保存する");
    // The handler takes a number, so the checked state is passed on as 1 or 0.
    connect(enable, &QCheckBox::toggled, this, [this](bool on) { Set_LogSave_Enable_View(on ? 1 : 0); });

    auto* format = optionGroup("ログファイルの形式", {option("RB_LogSV_Format", 0, "Excel形式で保存 (.xls)"),
                                                      option("RB_LogSV_Format", 1, "テキスト形式で保存 （.csv）")});
    // optionGroup leaves its box unnamed. This group and the folder group below get names so that
    // they can be addressed as a whole.
    format->setObjectName(QStringLiteral("GB_LogSave_Format"));

    // Gathered before the boxes are made, since each box fixes its width on creation. The boxes
    // themselves start empty.
    const StatusBoxTexts statusTexts = statusBoxTexts();
    auto* status = new QGridLayout;
    status->addWidget(new QLabel(text("Excelインストール ・・・")), 0, 0);
    status->addWidget(statusBox("TB_Excel_Status", statusTexts.excel), 0, 1);
    status->addWidget(statusBox("TB_Excel_Ver", statusTexts.excelVersion), 0, 2);
    status->addWidget(new QLabel(text("Kingsoft Office インストール ・・・")), 1, 0);
    status->addWidget(statusBox("TB_Excel_Status2", statusTexts.kingsoft), 1, 1);

    auto* timeUnit = checkBox("CB_LogTimeUnit", "時間単位をsecにする");
    // Like the warning box, this also fires on changes made by code, and its handler relies on
    // preload_wait to skip them.
    connect(timeUnit, &QCheckBox::toggled, this, &FormCommonSetting::onLogTimeUnitChanged);
    auto* sampling = new QHBoxLayout;
    sampling->addWidget(new QLabel(text("サンプリング")));
    auto* samplingBox = named(new QLineEdit, QStringLiteral("TB_Sampling"));
    samplingBox->setAlignment(Qt::AlignRight);
    samplingBox->setFixedWidth(80);
    sampling->addWidget(samplingBox);
    sampling->addWidget(named(new QLabel, QStringLiteral("Lb_Sampling_unit")));
    sampling->addStretch();

    auto* place = optionGroup("ログファイルの保存先", {option("RB_LogSaveFilePath", 0, "実行ファイルのフォルダ内"),
                                                        option("RB_LogSaveFilePath", 1, "デスクトップ上"),
                                                        option("RB_LogSaveFilePath", 2, "指定したフォルダ")});
    place->setObjectName(QStringLiteral("GB_LogSave_path"));
    auto* folderPicture = picture("Img_Log_save_folder");
    auto* pathHint = picture("Img_Log_save_folder_path");
    auto* folderBox = readOnlyBox("TB_LogSaveFilePath");
    auto* dropRow = new QHBoxLayout;
    dropRow->addWidget(folderPicture);
    dropRow->addWidget(pathHint, 1);
    static_cast<QVBoxLayout*>(place->layout())->addLayout(dropRow);
    place->layout()->addWidget(folderBox);
    logDropTargets_ = {folderPicture, pathHint, folderBox};
    for (QWidget* target : logDropTargets_)
        target->setToolTip(text("保存先のフォルダをドラッグ＆ドロップしてください"));

    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(enable);
    layout->addWidget(format);
    layout->addLayout(status);
    layout->addWidget(checkBox("CB_Excel_soft_KO", "Kingsoft Officeを優先する"));
    layout->addWidget(timeUnit);
    layout->addLayout(sampling);
    layout->addWidget(place);
    layout->addWidget(checkBox("CB_LogSave_subFolder", "コメントをサブフォルダにして保存する"));
    layout->addStretch();
    return tab;
}

QWidget* FormCommonSetting::buildVehicleTab()
{
    // A widget of its own gives the two options a common parent, which makes them exclusive, and
    // lets them span both tyre rows as one grid cell.
    auto* measure = new QWidget;
    auto* measureLayout = new QVBoxLayout(measure);
    auto* bySize = option("RB_Tire_measure", 0, "タイヤサイズで計測");
    bySize->setChecked(true);
    measureLayout->addWidget(bySize);
    measureLayout->addWidget(option("RB_Tire_measure", 1, "タイヤ直径で計測"));

    auto* tyre = new QGridLayout;
    // Elements 0 to 2 read as a tyre size, 185/70R14, and element 3 is the diameter in mm. The
    // starting values agree: 14 × 25.4 + 2 × 185 × 0.70 = 614.6, shown as 614.
    tyre->addWidget(inputBox(arrayName("TB_tire_size", 0), "185"), 0, 0);
    tyre->addWidget(new QLabel(QStringLiteral("/")), 0, 1);
    tyre->addWidget(inputBox(arrayName("TB_tire_size", 1), "70"), 0, 2);
    tyre->addWidget(new QLabel(QStringLiteral("R")), 0, 3);
    tyre->addWidget(inputBox(arrayName("TB_tire_size", 2), "14"), 0, 4);
    tyre->addWidget(inputBox(arrayName("TB_tire_size", 3), "614"), 1, 0);
    tyre->addWidget(new QLabel(QStringLiteral("mm")), 1, 1);
    tyre->addWidget(measure, 0, 5, 2, 1);

    struct Weight {
        const char* label;
        const char* initial;
        const char* unit;
    };
    static constexpr Weight weights[] = {
        {"車両重量", "1500", "kg"}, {"人員重量", "70", "kg"}, {"ガソリン", "50", "L"}, {"補正重量", "30", "kg"}};
    auto* weight = new QGridLayout;
    // The bound is written out and must match the number of rows in weights. The row index is also
    // the name suffix, so the fuel amount, in litres unlike the others, is TB_body_weight_2.
    for (int i = 0; i < 4; ++i) {
        weight->addWidget(new QLabel(text(weights[i].label)), i, 0);
        weight->addWidget(inputBox(arrayName("TB_body_weight", i), weights[i].initial), i, 1);
        weight->addWidget(new QLabel(text(weights[i].unit)), i, 2);
    }

    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(tyre);
    layout->addLayout(weight);
    layout->addStretch();
    return tab;
}

} // namespace velkari
