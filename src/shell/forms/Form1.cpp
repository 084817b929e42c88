/*
 * Builds the main window in code and switches it between a connected and a disconnected state. The
 * constructor makes the connection fields, four tabs, the icon strip and the menus, then files the
 * named widgets in controls_ under their object names. The array getters later find a widget there
 * by array name and index, so the names given while building must match the names the getters ask
 * for. Disconnect_Form_Function and setConnectedLayout change the height, the menus, the buttons
 * and the comment box together. The user cannot resize the window, and it is placed on the screen
 * only at its first show.
 */
#include "shell/forms/Form1.h"

#include "platform/widgets/ControlArray.h"
#include "platform/widgets/RichTextView.h"
#include "platform/SystemFonts.h"
#include "resources/HelpWizard.h"
#include "resources/ResourcePictures.h"
#include "shell/MeterTable.h"
#include "shell/flows/forms/Form1Bridge.h"
#include "shell/forms/MainViewMenu.h"
#include "shell/forms/MeterBoxes.h"
#include "shell/forms/WholeText.h"
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velkari {
namespace {

// Made without a parent, like the widgets from the helpers below. Ownership passes to the page
// once the layout it is added to belongs to one, so a label left out of a layout would leak.
QLabel* fieldLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Read-only stops typing, and having no focus policy keeps Tab and clicks from putting the cursor
// in the box. Code can still change the text with setText.
QLineEdit* lockedLine(const QString& name, const QString& text, const QFont& font = systemWindowFont())
{
    auto* box = new QLineEdit(text);
    box->setFont(font);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    keepTextWhole(box);
    return box;
}

QPushButton* button(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// Passing the parent installs the grid as that widget's layout. A widget takes only one, so call
// this once per page or frame.
QGridLayout* tightGrid(QWidget* parent, int margin = 4)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    return grid;
}

// One index serves three control arrays: element 5 names the value, maximum and minimum boxes of
// the same meter. RTB_PID_Meter(5) and its _Max and _Min getters then find them.
MeterNames engineNames(int element)
{
    return {QStringLiteral("RTB_PID_Meter"), QStringLiteral("RTB_PID_Meter_Max"), QStringLiteral("RTB_PID_Meter_Min"), element};
}

MeterNames derivedNames(int element)
{
    return {QStringLiteral("RTB_BD_Meter"), QStringLiteral("RTB_BD_Meter_Max"), QStringLiteral("RTB_BD_Meter_Min"), element};
}

QWidget* engineMeter(const EngineMeterRow& row)
{
    return captionedMeter(QStringLiteral("Lb_PID_Meter"), QString::fromUtf8(row.caption), engineNames(row.element));
}

} // namespace

// The other forms are passed as factories that capture this, so they need not be built along with
// the window. Formterms is the one made without this window as an argument.
Form1::Form1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      form2([this] { return std::make_unique<velkari::Form2>(this); }),
      form3([this] { return std::make_unique<velkari::Form3>(this); }),
      formterms([this] { return std::make_unique<velkari::Formterms>(device); }),
      formVersion([this] { return std::make_unique<velkari::FormVersion>(device, this); }),
      formHelp([this] { return std::make_unique<velkari::FormHelp>(device, this); })
{
    setObjectName(QStringLiteral("Form1"));
    // Every window of the program shows its icon: this one, the settings windows, the boxes.
    QApplication::setWindowIcon(programIcon());
    setAttribute(Qt::WA_WindowPropagation); // menus take the window's font
    setFont(systemWindowFont());

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(3, 3, 3, 0);
    column->setSpacing(3);
    column->addWidget(buildConnectionArea());

    // Tab indexes follow the order of these calls, 0 for the codes to 3 for the vehicle. Inserting
    // a tab in between renumbers the later ones for code that reads the current index.
    SSTab_Main = new QTabWidget;
    SSTab_Main->setObjectName(QStringLiteral("SSTab_Main"));
    SSTab_Main->setDocumentMode(false);
    SSTab_Main->addTab(buildDiagTab(), QStringLiteral("ダイアグ"));
    SSTab_Main->addTab(buildEngineTab(), QStringLiteral("エンジン情報"));
    SSTab_Main->addTab(buildSensorTab(), QStringLiteral("センサ情報"));
    SSTab_Main->addTab(buildVehicleTab(), QStringLiteral("車両情報"));
    // Stretch 1 gives the tabs all spare height, so the connection area and the icon strip keep
    // theirs when the window height changes.
    column->addWidget(SSTab_Main, 1);
    column->addWidget(buildIconStrip());
    setCentralWidget(central);

    // Has to follow buildDiagTab, because the view's own menu is built around RTB_MainView.
    buildMenus();

    // Only the interval is set here: 100 ms, ten ticks a second once the timer is started.
    TimerBattRead = new QTimer(this);
    TimerBattRead->setObjectName(QStringLiteral("TimerBattRead"));
    TimerBattRead->setInterval(100);

    // The search goes through all levels but sees only widgets already under the window, so it
    // runs after setCentralWidget and buildMenus. A widget added or named later is not found by
    // the getters. Unnamed widgets are skipped because they would all share the empty key, and if
    // two had the same name only one would be kept.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty())
            controls_.insert(w->objectName(), w);
    }
    connectCommands();
    setHelpPresenter([this](const QString& text) { formHelp->showText(text); });

    // The width is fixed once for the life of the window. The height comes from the next call,
    // which also makes disconnected the starting state, and it needs the buttons, menus and
    // comment box to exist.
    setFixedWidth(clientWidth());
    Disconnect_Form_Function();
    // Until start-up restores them, the icons show their no-data pictures.
    Img_Battery->setPixmap(LoadResPicture(105));
    Img_Injection->setPixmap(LoadResPicture(120));
    Img_Checklamp->setPixmap(LoadResPicture(130));
}

Form1::~Form1()
{
    // The presenter holds a lambda that captured this. Clearing it here, while formHelp still
    // exists, keeps later help requests from reaching a destroyed window.
    setHelpPresenter({});
}

QWidget* Form1::buildConnectionArea()
{
    auto* area = new QWidget;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    Bt_Connect = button(QStringLiteral("Bt_Connect"), QStringLiteral("接続"));
    Bt_Disconnect = button(QStringLiteral("Bt_Disconnect"), QStringLiteral("切断"));
    // Fixed width with expanding height lets the two buttons share the full height of the five
    // field rows beside them.
    for (QPushButton* b : {Bt_Connect, Bt_Disconnect}) {
        b->setFixedWidth(62);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        buttons->addWidget(b);
    }
    row->addLayout(buttons);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(2);
    Cmb_Serect_Device = new QComboBox;
    Cmb_Serect_Device->setObjectName(QStringLiteral("Cmb_Serect_Device"));
    // Locked: it shows the port start-up found; the user cannot choose another.
    Cmb_Serect_Device->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ignoring the mouse does not stop the keyboard, so focus is refused as well. The box stays
    // enabled and is therefore not drawn greyed out.
    Cmb_Serect_Device->setFocusPolicy(Qt::NoFocus);
    TB_ODB_Hard_Version = lockedLine(QStringLiteral("TB_ODB_Hard_Version"), QStringLiteral("Nothing"));
    TB_Protocol = lockedLine(QStringLiteral("TB_Protocol"), QStringLiteral("---"));
    TB_Status = lockedLine(QStringLiteral("TB_Status"), QString());
    TB_LogComment = new QLineEdit;
    TB_LogComment->setObjectName(QStringLiteral("TB_LogComment"));
    // The limit holds for text set by code too: of 60 characters passed to setText, the first 50
    // remain.
    TB_LogComment->setMaxLength(50);
    // The order here is the order on screen, rows 0 to 4. The captions are read as UTF-8, so the
    // source has to be compiled with that encoding for its plain literals.
    const std::pair<const char*, QWidget*> rows[] = {
        {"機器", Cmb_Serect_Device},  {"機器情報", TB_ODB_Hard_Version}, {"通信モード", TB_Protocol},
        {"ステータス", TB_Status}, {"コメント", TB_LogComment},
    };
    int r = 0;
    for (const auto& [caption, field] : rows) {
        fields->addWidget(fieldLabel(QString::fromUtf8(caption)), r, 0);
        fields->addWidget(field, r, 1);
        ++r;
    }
    fields->setColumnStretch(1, 1);
    row->addLayout(fields, 1);
    return area;
}

// Lays the page out in three equal columns: the text view across row 0, six buttons in rows 1 and
// 2, and the code count with the two distances in row 3.
QWidget* Form1::buildDiagTab()
{
    auto* page = new QWidget;
    auto* grid = tightGrid(page);

    RTB_MainView = new RichTextView;
    RTB_MainView->setObjectName(QStringLiteral("RTB_MainView"));
    // A font whose full-width characters are two half-width ones wide keeps the lists in columns.
    QFont mono(QStringLiteral("ＭＳ ゴシック"));
    mono.setPointSize(9);
    RTB_MainView->setFont(mono);
    // With the bar always shown, the width left for text stays the same when the lines outgrow the
    // view.
    RTB_MainView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(RTB_MainView, 0, 0, 1, 3);

    Bt_Get_Mode03 = button(QStringLiteral("Bt_Get_Mode03"), QStringLiteral("異常ダイアグを取得"));
    Bt_Get_Mode07 = button(QStringLiteral("Bt_Get_Mode07"), QStringLiteral("保留ダイアグを取得"));
    Bt_Act_Mode04 = button(QStringLiteral("Bt_Act_Mode04"), QStringLiteral("ダイアグ消去"));
    Bt_GetAllData = button(QStringLiteral("Bt_GetAllData"), QStringLiteral("情報一覧"));
    Bt_ViewClear = button(QStringLiteral("Bt_ViewClear"), QStringLiteral("画面クリア"));
    Bt_SaveFile = button(QStringLiteral("Bt_SaveFile"), QStringLiteral("スナップショット"));
    // Entry i goes to row 1 + i / 3 and column i % 3, so Bt_ViewClear at index 4 lands in row 2,
    // column 1. The loop bound has to match the number of entries.
    QPushButton* const order[] = {Bt_Get_Mode03, Bt_Get_Mode07, Bt_Act_Mode04, Bt_GetAllData, Bt_ViewClear, Bt_SaveFile};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(order[i], 1 + i / 3, i % 3);

    auto* countLabel = fieldLabel(QStringLiteral("ダイアグ数"));
    QFont bold = countLabel->font();
    bold.setBold(true);
    countLabel->setFont(bold);
    // Takes the label's bold font so that caption and count look alike. The dashes stand for no
    // count yet, and Disconnect_Form_Function puts them back.
    TB_Number_of_Diag = lockedLine(QStringLiteral("TB_Number_of_Diag"), QStringLiteral("---"), bold);
    TB_Number_of_Diag->setAlignment(Qt::AlignCenter);
    auto* count = new QHBoxLayout;
    count->setSpacing(4);
    count->addWidget(countLabel);
    count->addWidget(TB_Number_of_Diag, 1);
    grid->addLayout(count, 3, 0, Qt::AlignTop);

    auto* distances = new QGridLayout;
    distances->setHorizontalSpacing(6);
    distances->setVerticalSpacing(2);
    const char* captions[] = {"警告灯点灯後の走行距離", "ダイアグ消去後の走行距離"};
    for (int i = 0; i < 2; ++i) {
        distances->addWidget(fieldLabel(QString::fromUtf8(captions[i])), i, 0);
        // The index joins caption and box: 0 is the distance since the warning lamp came on, 1 the
        // distance since the codes were cleared. TB_PID_Meter_km finds the boxes by the same
        // index.
        QLineEdit* km = lockedLine(controlArrayName(QStringLiteral("TB_PID_Meter_km"), i), QString());
        km->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        distances->addWidget(km, i, 1);
    }
    distances->setColumnStretch(1, 1);
    grid->addLayout(distances, 3, 1, 1, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // Only row 0 stretches, so a change in window height goes to the text view and the buttons
    // keep their size.
    grid->setRowStretch(0, 1);
    return page;
}

// Driven by kEngineMeters: each entry states whether its meter goes into the page grid, onto one
// of the two fuel lines, or into the column beside the fuel frame. Moving a meter is a change to
// the table, not to this code.
QWidget* Form1::buildEngineTab()
{
    auto* page = new QWidget;
    auto* grid = tightGrid(page);
    auto* fuel = new QGroupBox(QStringLiteral("燃料噴射量"));
    auto* fuelGrid = tightGrid(fuel, 3);
    const QString bankCaptions[] = {QStringLiteral("B1"), QStringLiteral("B2")};
    for (int line = 0; line < 2; ++line) {
        auto* bank = new QLabel(bankCaptions[line]);
        fuelGrid->addWidget(bank, line, 0, Qt::AlignBottom);
    }
    auto* beside = new QVBoxLayout;
    beside->setSpacing(2);
    for (const EngineMeterRow& row : kEngineMeters) {
        QWidget* meter = engineMeter(row);
        // The meter widget has already been made at this point, so a new EnginePlace value needs a
        // case here or its meter ends up in no layout.
        switch (row.place) {
        case EnginePlace::Grid:
            grid->addWidget(meter, row.row, row.column);
            break;
        case EnginePlace::FuelTrimB1:
        case EnginePlace::FuelTrimB2:
            fuelGrid->addWidget(meter, row.place == EnginePlace::FuelTrimB1 ? 0 : 1, 1 + row.column);
            break;
        case EnginePlace::BesideFrame:
            beside->addWidget(meter);
            break;
        }
    }
    fuelGrid->setColumnStretch(1, 1);
    fuelGrid->setColumnStretch(2, 1);
    // The frame fills columns 0 and 1 of row 4 and the side column fills column 2, so entries
    // placed by Grid have to keep out of that row.
    grid->addWidget(fuel, 4, 0, 1, 2);
    beside->addStretch(1);
    grid->addLayout(beside, 4, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // Row 5 holds nothing and takes the spare height, which keeps the meters together at the top.
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* Form1::buildSensorTab()
{
    auto* page = new QWidget;
    auto* grid = tightGrid(page);
    // Indexed by the frame value of each sensor entry, with no range check. The enumeration must
    // therefore keep the order of kSensorFrames and stay below its size.
    std::array<QGridLayout*, kSensorFrames.size()> frames{};
    for (std::size_t f = 0; f < kSensorFrames.size(); ++f) {
        auto* box = new QGroupBox(QString::fromUtf8(kSensorFrames[f].caption));
        frames[f] = tightGrid(box, 3);
        frames[f]->setColumnStretch(1, 1);
        grid->addWidget(box, kSensorFrames[f].row, kSensorFrames[f].column, Qt::AlignTop);
    }
    for (const SensorMeterRow& row : kSensorMeters) {
        QGridLayout* frame = frames[static_cast<std::size_t>(row.frame)];
        // Numbers count from 1 and grid rows from 0, so sensor number 3 sits in row 2. The number
        // is only shown and used for placing; the control index is the separate element value.
        frame->addWidget(new QLabel(QString::number(row.number)), row.number - 1, 0);
        // The value box has an RTB_ name and the other two TB_ names. The getters cast to
        // RichTextView and QLineEdit to match, so a box of another class would come back as null.
        addMeterBoxes(frame, row.number - 1, 1,
                      {QStringLiteral("RTB_PID_E2Meter"), QStringLiteral("TB_PID_E2Meter_Max"),
                       QStringLiteral("TB_PID_E2Meter_Min"), row.element});
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* Form1::buildVehicleTab()
{
    auto* page = new QWidget;
    auto* grid = tightGrid(page);
    // The table gives row and column. Row 2 is taken by the distance block below, so entries have
    // to stay clear of it.
    for (const DerivedMeterRow& row : kDerivedMeters)
        grid->addWidget(captionedMeter(QStringLiteral("Lb_BD_Meter"), QString::fromUtf8(row.caption),
                                       derivedNames(row.element)),
                        row.row, row.column);

    auto* odd = new QGridLayout;
    odd->setHorizontalSpacing(4);
    odd->setVerticalSpacing(2);
    // These are control arrays with the single index 0, so Bt_Reset, CB_Odd_On, CB_Odd_Rev and
    // TB_Odd_Meter are to be called with 0.
    QPushButton* reset = button(controlArrayName(QStringLiteral("Bt_Reset"), 0), QStringLiteral("リセット"));
    QPushButton* on = button(controlArrayName(QStringLiteral("CB_Odd_On"), 0), QStringLiteral("ON"));
    QPushButton* rev = button(controlArrayName(QStringLiteral("CB_Odd_Rev"), 0), QStringLiteral("リバース"));
    // Both buttons stay pressed until clicked again and do not exclude each other, so their
    // checked state can be read as two separate switches. The reset button is a plain push button.
    on->setCheckable(true);
    rev->setCheckable(true);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    for (QPushButton* b : {reset, on, rev})
        buttons->addWidget(b);
    // Put in row 1 to stand level with the distance box; row 0 holds only the caption above that
    // box.
    odd->addLayout(buttons, 1, 0);
    odd->addWidget(new QLabel(QStringLiteral("距離 [m]")), 0, 1);
    auto* meter = new QLineEdit(QStringLiteral("---"));
    meter->setObjectName(controlArrayName(QStringLiteral("TB_Odd_Meter"), 0));
    meter->setReadOnly(true);
    meter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    meter->setFocusPolicy(Qt::NoFocus);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(15.75);
    meter->setFont(verdana);
    keepTextWhole(meter);
    odd->addWidget(meter, 1, 1);
    odd->setColumnStretch(1, 1);
    grid->addLayout(odd, 2, 0, 1, 3);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    grid->setRowMinimumHeight(2, 0);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* Form1::buildIconStrip()
{
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("IconStrip"));
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip->setPalette(white);
    // A plain child widget does not paint its own background by default, so without this the white
    // set in the palette would not show.
    strip->setAutoFillBackground(true);
    strip->setFixedHeight(38);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 3, 8, 3);
    row->setSpacing(8);
    const auto picture = [](const char* name) {
        auto* label = new QLabel;
        label->setObjectName(QLatin1String(name));
        // A fixed size keeps the neighbouring icons in place when a picture is swapped for one of
        // another size or cleared.
        label->setFixedSize(48, 32);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    Img_Injection = picture("Img_Injection");
    Img_Checklamp = picture("Img_Checklamp");
    Img_Battery = picture("Img_Battery");
    Lb_BATT = new QLabel(QStringLiteral("--- V"));
    Lb_BATT->setObjectName(QStringLiteral("Lb_BATT"));
    QFont large = Lb_BATT->font();
    large.setPointSize(11);
    large.setBold(true);
    Lb_BATT->setFont(large);
    row->addWidget(Img_Injection);
    row->addWidget(Img_Checklamp);
    // Pushes the battery icon and its voltage to the right edge, away from the other two icons.
    row->addStretch(1);
    row->addWidget(Img_Battery);
    row->addWidget(Lb_BATT);
    return strip;
}

void Form1::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setFixedHeight(kMenuBarPx);
    const auto topMenu = [bar](const char* name, const char* caption) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QLatin1String(name));
        // The menu bar shows a menu through this action, and the two window states show and hide
        // the menu by it. It carries the same name as the menu.
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    const auto entry = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    menu_file = topMenu("menu_file", "ファイル(&F)");
    menu_file_close = entry(menu_file, "menu_file_close", "終了(&X)");
    menu_tool = topMenu("menu_tool", "ツール(&T)");
    menu_tool_scope = entry(menu_tool, "menu_tool_scope", "オシロスコープ");
    menu_setting = topMenu("menu_setting", "設定(&S)");
    menu_common_setting = entry(menu_setting, "menu_common_setting", "共通設定");
    menu_data_setting = entry(menu_setting, "menu_data_setting", "情報取得設定");
    menu_speech_setting = entry(menu_setting, "menu_speech_setting", "読み上げ設定");
    menu_Oscillsetting = entry(menu_setting, "menu_Oscillsetting", "オシロ設定");
    menu_help = topMenu("menu_help", "ヘルプ(&H)");
    menu_help_version = entry(menu_help, "menu_help_version", "バージョン情報(&A)");

    // This menu is not added to the bar here and is left out of updateMenuBarVisibility, so it has
    // no say in whether the bar is shown.
    mainViewMenu = new MainViewMenu(RTB_MainView, this);
    menu_View = mainViewMenu->menu();
    // The desktop gives menus a font of their own; the system's menus use the window's font.
    bar->setFont(font());
    for (QMenu* menu : {menu_file, menu_tool, menu_setting, menu_help, menu_View})
        menu->setFont(font());
}

// Joins array name and index into an object name and looks that up in controls_. An unknown name
// and a widget of another class both give null, so callers must test the result or use only
// indexes that were built. The template can stay in this source file because the getters below are
// what instantiate it.
template <typename T>
T* Form1::element(const char* array, int i) const
{
    return qobject_cast<T*>(controls_.value(controlArrayName(QLatin1String(array), i)));
}

// Indexes are the element values from the meter tables, not positions in them, so a loop over a
// range may meet gaps that return null.
QLineEdit* Form1::TB_PID_Meter_km(int i) const { return element<QLineEdit>("TB_PID_Meter_km", i); }
RichTextView* Form1::RTB_PID_Meter(int i) const { return element<RichTextView>("RTB_PID_Meter", i); }
RichTextView* Form1::RTB_PID_Meter_Max(int i) const { return element<RichTextView>("RTB_PID_Meter_Max", i); }
RichTextView* Form1::RTB_PID_Meter_Min(int i) const { return element<RichTextView>("RTB_PID_Meter_Min", i); }
QLabel* Form1::Lb_PID_Meter(int i) const { return element<QLabel>("Lb_PID_Meter", i); }
RichTextView* Form1::RTB_PID_E2Meter(int i) const { return element<RichTextView>("RTB_PID_E2Meter", i); }
QLineEdit* Form1::TB_PID_E2Meter_Max(int i) const { return element<QLineEdit>("TB_PID_E2Meter_Max", i); }
QLineEdit* Form1::TB_PID_E2Meter_Min(int i) const { return element<QLineEdit>("TB_PID_E2Meter_Min", i); }
RichTextView* Form1::RTB_BD_Meter(int i) const { return element<RichTextView>("RTB_BD_Meter", i); }
RichTextView* Form1::RTB_BD_Meter_Max(int i) const { return element<RichTextView>("RTB_BD_Meter_Max", i); }
RichTextView* Form1::RTB_BD_Meter_Min(int i) const { return element<RichTextView>("RTB_BD_Meter_Min", i); }
QLabel* Form1::Lb_BD_Meter(int i) const { return element<QLabel>("Lb_BD_Meter", i); }
QPushButton* Form1::Bt_Reset(int i) const { return element<QPushButton>("Bt_Reset", i); }
QPushButton* Form1::CB_Odd_On(int i) const { return element<QPushButton>("CB_Odd_On", i); }
QPushButton* Form1::CB_Odd_Rev(int i) const { return element<QPushButton>("CB_Odd_Rev", i); }
QLineEdit* Form1::TB_Odd_Meter(int i) const { return element<QLineEdit>("TB_Odd_Meter", i); }

// At 96 dots per inch a pixel is 15 twips, so an outer width of 9000 twips is 600 pixels, less a
// border on each side. Any remainder is dropped.
int Form1::clientWidth()
{
    return kOuterWidthTwips / 15 - 2 * kFrameBorderPx;
}

// Adding 7 rounds to the nearest pixel: 9008 twips give 9015 / 15 = 601, where plain division
// gives 600. Caption and borders come off because Qt's fixed height covers only the client area.
// The menu bar lies inside that area and is not deducted.
int Form1::clientHeightForTwips(int twips)
{
    return (twips + 7) / 15 - kCaptionPx - 2 * kFrameBorderPx;
}

void Form1::setOuterHeightTwips(int twips)
{
    setFixedHeight(clientHeightForTwips(twips));
}

// An action's visible flag does not depend on the window being on screen, so this also works from
// the constructor. Without it, a bar with all its menus hidden would remain as an empty strip of
// its fixed height.
void Form1::updateMenuBarVisibility()
{
    bool any = false;
    for (QMenu* menu : {menu_file, menu_tool, menu_setting, menu_help})
        any = any || menu->menuAction()->isVisible();
    menuBar()->setVisible(any);
}

// Serves as the starting state as well as the return from a connection, so it sets everything it
// needs and relies on no earlier state.
void Form1::Disconnect_Form_Function()
{
    Bt_Connect->setEnabled(true);
    Bt_Disconnect->setEnabled(false);
    menu_common_setting->setEnabled(true);
    menu_data_setting->setEnabled(true);
    for (QMenu* menu : {menu_file, menu_tool, menu_help, menu_setting})
        menu->menuAction()->setVisible(true);
    // Reads the flags set in the loop above, so it has to come after it.
    updateMenuBarVisibility();
    setOuterHeightTwips(kDisconnectedHeightTwips);
    for (QPushButton* b : {Bt_Get_Mode03, Bt_Get_Mode07, Bt_Act_Mode04, Bt_GetAllData})
        b->setEnabled(false);
    TB_LogComment->setReadOnly(false);
    QPalette palette = TB_LogComment->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    TB_LogComment->setPalette(palette);
    // Drops the values of the last connection. The status line and the hardware version are left
    // as they are.
    TB_Protocol->setText(QStringLiteral("---"));
    TB_Number_of_Diag->setText(QStringLiteral("---"));
}

// Not a full mirror of Disconnect_Form_Function: Bt_Disconnect, the four request buttons and the
// protocol and count texts are untouched, so the caller has to see to them.
void Form1::setConnectedLayout()
{
    Bt_Connect->setEnabled(false);
    menu_common_setting->setEnabled(false);
    menu_data_setting->setEnabled(false);
    for (QMenu* menu : {menu_file, menu_tool, menu_help, menu_setting})
        menu->menuAction()->setVisible(false);
    updateMenuBarVisibility();
    setOuterHeightTwips(kConnectedHeightTwips);
    // The comment cannot be edited while connected, and light grey text on dark grey shows that.
    // Disconnect_Form_Function restores black on white.
    TB_LogComment->setReadOnly(true);
    QPalette palette = TB_LogComment->palette();
    palette.setColor(QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::Base, QColor(0x50, 0x50, 0x50));
    TB_LogComment->setPalette(palette);
    // Paints at once instead of waiting for the event loop, so the new colours can appear even if
    // the caller goes straight on to long work.
    repaint();
}

void Form1::showEvent(QShowEvent* event)
{
    // Show events also come when the window is restored after being minimised. The flag limits
    // placing to the first one, so a position the user has chosen is kept, and setting it before
    // the call prevents a second placing from within.
    if (!placed_) {
        placed_ = true;
        placeByFrame(this, [this] { centreOnScreen(this); });
    }
    QMainWindow::showEvent(event);
}

} // namespace velkari
