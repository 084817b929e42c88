/*
 * Checks how a freshly built Form1 looks: its size in the connected and disconnected layouts, its
 * tabs, the place and caption of the meters, and its start texts, icons and menus. The fixture
 * gives every test a new form with factory values, shown and with its events processed, because
 * geometry and visibility are only meaningful after that. The expectations stand in tables, and
 * loops look the controls up either through the form's indexed accessors or by object name. Tests
 * that compare positions first bring the tab page concerned to the front.
 */
#include "ShellTestSupport.h"
#include "platform/widgets/ControlArray.h"
#include "platform/widgets/RichTextView.h"
#include "resources/ResourcePictures.h"
#include "shell/forms/Form1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

class Form1Layout : public ::testing::Test {
protected:
    // The events are processed so that the window is laid out before a test reads a size or a
    // visibility.
    void SetUp() override
    {
        test::setUpWithFactoryValues(form);
        form.show();
        QApplication::processEvents();
    }
    // Finds a control by name and C++ type together, so a control of another kind under the same
    // name counts as not found. It returns a value, so it cannot use ASSERT_NE, which returns from
    // a void function; a missing control is recorded as a failure and the caller gets nullptr.
    template <typename T>
    T* named(const QString& name) const
    {
        T* control = form.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    Form1 form;
};

// Meters and text boxes come in two widget kinds, and the tables treat them alike through this
// function. Neither cast matches a null pointer or another kind of widget, and the result is then
// a null string.
QString textOf(QWidget* box)
{
    if (auto* rich = qobject_cast<RichTextView*>(box))
        return rich->text();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    return {};
}

} // namespace

TEST_F(Form1Layout, BothLayoutsHaveTheSystemsSizesAndMenus)
{
    struct Layout {
        const char* name;
        // A pointer to a member function, so one loop can switch the form into either layout.
        void (Form1::*apply)();
        int height;
        bool menuBar;
        bool connectEnabled;
        bool settingsEnabled;
        bool commentLocked;
    };
    // The inner height is 526 - 29 = 497 when connected and 547 - 29 = 518 when disconnected. The
    // difference of 21 is the room of the menu bar, because the central widget has 497 in both.
    // The disconnected row stands last on purpose of the checks after the loop, which describe the
    // state it leaves.
    const Layout layouts[] = {
        {"connected", &Form1::setConnectedLayout, 526 - 29, false, false, false, true},
        {"disconnected", &Form1::Disconnect_Form_Function, 547 - 29, true, true, true, false},
    };
    for (const Layout& layout : layouts) {
        (form.*layout.apply)();
        // The new size reaches the menu bar and the central widget through layout events, so these
        // run before the measuring.
        QApplication::processEvents();
        EXPECT_EQ(form.size(), QSize(382 - 6, layout.height)) << layout.name;
        EXPECT_EQ(form.menuBar()->isVisible(), layout.menuBar) << layout.name;
        for (QMenu* menu : {form.menu_file, form.menu_tool, form.menu_setting, form.menu_help})
            EXPECT_EQ(menu->menuAction()->isVisible(), layout.menuBar) << layout.name;
        EXPECT_EQ(form.Bt_Connect->isEnabled(), layout.connectEnabled) << layout.name;
        EXPECT_EQ(form.menu_common_setting->isEnabled(), layout.settingsEnabled) << layout.name;
        EXPECT_EQ(form.menu_data_setting->isEnabled(), layout.settingsEnabled) << layout.name;
        EXPECT_EQ(form.TB_LogComment->isReadOnly(), layout.commentLocked) << layout.name;
        // The content keeps its height; only the menu bar comes and goes.
        EXPECT_EQ(form.centralWidget()->height(), 526 - 29) << layout.name;
    }
    // Still in the disconnected layout: there is nothing to disconnect from, and the four commands
    // that need the vehicle are off as well.
    EXPECT_FALSE(form.Bt_Disconnect->isEnabled());
    for (QPushButton* b : {form.Bt_Get_Mode03, form.Bt_Get_Mode07, form.Bt_Act_Mode04, form.Bt_GetAllData})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(form.TB_LogComment->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(Form1Layout, ConnectedCommentBoxIsGreyOnDarkGreyAndDisconnectResetsTheTexts)
{
    form.setConnectedLayout();
    EXPECT_EQ(form.TB_LogComment->palette().color(QPalette::Text), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(form.TB_LogComment->palette().color(QPalette::Base), QColor(0x50, 0x50, 0x50));
    // Both boxes get texts other than the placeholder, so finding the dashes again proves that the
    // disconnect wrote them.
    form.TB_Protocol->setText(QStringLiteral("CAN 500kbps"));
    form.TB_Number_of_Diag->setText(QStringLiteral("2"));
    form.Disconnect_Form_Function();
    EXPECT_EQ(form.TB_Protocol->text(), QStringLiteral("---"));
    EXPECT_EQ(form.TB_Number_of_Diag->text(), QStringLiteral("---"));
    EXPECT_EQ(form.TB_LogComment->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(Form1Layout, TabsAreTheFourPagesInOrder)
{
    const QStringList titles = {QStringLiteral("ダイアグ"), QStringLiteral("エンジン情報"), QStringLiteral("センサ情報"),
                                QStringLiteral("車両情報")};
    QTabWidget* tabs = named<QTabWidget>(QStringLiteral("SSTab_Main"));
    // An assertion, because the loop indexes titles by tab number and a surplus tab would read
    // past the list.
    ASSERT_EQ(tabs->count(), titles.size());
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->tabText(i), titles[i]);
    EXPECT_TRUE(tabs->widget(0)->isAncestorOf(form.RTB_MainView));
}

// The element is the index in the control arrays and does not follow the PID: 0x05 is shown by
// element 4 and 0x0C by element 1. A meter wired to the wrong element would show its value under
// another caption, which is what the table guards against.
TEST_F(Form1Layout, EngineMetersShowTheirPidsUnderTheirCaptions)
{
    // (PID, element, caption) in the order the engine group polls them.
    const struct {
        int pid;
        int element;
        const char* caption;
    } rows[] = {
        {0x05, 4, "冷却水温 [℃]"},        {0x0C, 1, "回転数 [rpm]"},      {0x0D, 0, "速度 [Km/h]"},
        {0x0E, 3, "点火時期 [度]"},        {0x0F, 5, "吸気温度 [℃]"},     {0x11, 2, "スロットル開度 [％]"},
        {0x2E, 6, "パージバルブ動作 [％]"}, {0x33, 7, "大気圧 [kPa]"},      {0x2F, 8, "ガソリン残量 [％]"},
        {0x0B, 9, "吸気圧 [kPa]"},         {0x2C, 10, "EGR 動作 [％]"},    {0x04, 11, "エンジン負荷 [％]"},
        {0x06, 12, "瞬間補正率 [％]"},      {0x07, 13, "基準調整率 [％]"},  {0x08, 14, "瞬間補正率 [％]"},
        {0x09, 15, "基準調整率 [％]"},      {0x0A, 16, "燃圧 [kPa]"},       {0x10, 17, "吸入空気量 [g/sec]"},
    };
    QWidget* page = form.SSTab_Main->widget(1);
    for (const auto& row : rows) {
        // to_string writes decimal, so a failure at PID 0x0C is reported as PID 12.
        const std::string at = "PID " + std::to_string(row.pid);
        ASSERT_NE(form.Lb_PID_Meter(row.element), nullptr) << at;
        EXPECT_EQ(form.Lb_PID_Meter(row.element)->text(), QString::fromUtf8(row.caption)) << at;
        // The list needs one element type, so the boxes are cast to QWidget; textOf finds out the
        // actual kind again.
        for (QWidget* box : {static_cast<QWidget*>(form.RTB_PID_Meter(row.element)),
                             static_cast<QWidget*>(form.RTB_PID_Meter_Max(row.element)),
                             static_cast<QWidget*>(form.RTB_PID_Meter_Min(row.element))}) {
            ASSERT_NE(box, nullptr) << at;
            EXPECT_TRUE(page->isAncestorOf(box)) << at;
            EXPECT_EQ(textOf(box), QStringLiteral("---")) << at;
        }
        // QFontInfo tells the size of the font really in use, while QFont would only repeat the
        // size asked for.
        EXPECT_EQ(QFontInfo(form.RTB_PID_Meter(row.element)->font()).pointSize(), 16) << at;
    }
    // The fuel-trim meters stand in their frame, the others outside it.
    const QGroupBox* fuel = nullptr;
    // The frame is searched by its title, since the form's own members are used here only for the
    // meters.
    for (const QGroupBox* box : page->findChildren<QGroupBox*>())
        if (box->title() == QStringLiteral("燃料噴射量"))
            fuel = box;
    ASSERT_NE(fuel, nullptr);
    // Elements 12 to 15, the PIDs 0x06 to 0x09, must be inside. The neighbours 11 and 16 must be
    // outside, so the frame's limits are checked on both sides.
    for (int element = 0; element < 18; ++element)
        EXPECT_EQ(fuel->isAncestorOf(form.RTB_PID_Meter(element)), element >= 12 && element <= 15) << element;
    // The valid elements are 0 to 17; one step beyond either end gives nullptr and not a
    // neighbouring control.
    EXPECT_EQ(form.RTB_PID_Meter(18), nullptr);
    EXPECT_EQ(form.RTB_PID_Meter(-1), nullptr);
}

TEST_F(Form1Layout, SensorMetersStandInTheirFramesByPid)
{
    // The numbers start at 1 again in each frame. For the oxygen sensors the elements follow the
    // PIDs, but the catalyst sensors alternate between the banks: 0x3C and 0x3E are elements 8 and
    // 9 of bank 1, while 0x3D is element 10, the first of bank 2.
    const struct {
        int pid;
        int element;
        const char* frame;
        int number;
    } rows[] = {
        {0x14, 0, "O2センサ バンク１　[V]", 1}, {0x15, 1, "O2センサ バンク１　[V]", 2},
        {0x16, 2, "O2センサ バンク１　[V]", 3}, {0x17, 3, "O2センサ バンク１　[V]", 4},
        {0x18, 4, "O2センサ バンク２　[V]", 1}, {0x19, 5, "O2センサ バンク２　[V]", 2},
        {0x1A, 6, "O2センサ バンク２　[V]", 3}, {0x1B, 7, "O2センサ バンク２　[V]", 4},
        {0x3C, 8, "触媒センサ バンク１ [℃]", 1}, {0x3E, 9, "触媒センサ バンク１ [℃]", 2},
        {0x3D, 10, "触媒センサ バンク２ [℃]", 1}, {0x3F, 11, "触媒センサ バンク２ [℃]", 2},
    };
    // A page that is not in front may not have been laid out yet, and the label check below
    // compares real positions.
    form.SSTab_Main->setCurrentIndex(2);
    QApplication::processEvents();
    QWidget* page = form.SSTab_Main->widget(2);
    for (const auto& row : rows) {
        const std::string at = "PID " + std::to_string(row.pid);
        QGroupBox* frame = nullptr;
        // The frame is looked up from the meter and not from the title, so a meter in the wrong
        // frame shows up as a wrong title.
        for (QGroupBox* box : page->findChildren<QGroupBox*>())
            if (box->isAncestorOf(form.RTB_PID_E2Meter(row.element)))
                frame = box;
        ASSERT_NE(frame, nullptr) << at;
        EXPECT_EQ(frame->title(), QString::fromUtf8(row.frame)) << at;
        EXPECT_TRUE(frame->isAncestorOf(form.TB_PID_E2Meter_Max(row.element))) << at;
        EXPECT_TRUE(frame->isAncestorOf(form.TB_PID_E2Meter_Min(row.element))) << at;
        // The number label stands on the meter's row, left of it.
        const QRect meter = form.RTB_PID_E2Meter(row.element)->geometry();
        bool numbered = false;
        // The same digit occurs in several frames, so the text alone proves little. The label must
        // also end left of the meter, with its centre between the meter's top and bottom edges.
        // geometry() is relative to the parent widget, so the comparison relies on both standing
        // in the same parent.
        for (QLabel* label : frame->findChildren<QLabel*>())
            numbered = numbered || (label->text() == QString::number(row.number) && label->geometry().right() < meter.left()
                                    && label->geometry().center().y() >= meter.top() && label->geometry().center().y() <= meter.bottom());
        EXPECT_TRUE(numbered) << at;
    }
}

TEST_F(Form1Layout, DerivedMetersAndDistanceMeter)
{
    const char* captions[] = {"速度 [Km/h]", "加速度 [m/s2]", "標高 [hm]", "馬力 [PS]", "タイヤ回転数 [rpm]"};
    // Brought to the front so that the positions compared below are those of a finished layout.
    form.SSTab_Main->setCurrentIndex(3);
    QApplication::processEvents();
    QWidget* page = form.SSTab_Main->widget(3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form.Lb_BD_Meter(i)->text(), QString::fromUtf8(captions[i]));
        EXPECT_TRUE(page->isAncestorOf(form.RTB_BD_Meter(i)));
        EXPECT_EQ(form.RTB_BD_Meter_Max(i)->text(), QStringLiteral("---"));
        EXPECT_EQ(form.RTB_BD_Meter_Min(i)->text(), QStringLiteral("---"));
    }
    // Speed and acceleration side by side with the altitude at their right; horsepower and tyre speed below.
    EXPECT_LT(form.RTB_BD_Meter(0)->mapTo(page, QPoint()).x(), form.RTB_BD_Meter(1)->mapTo(page, QPoint()).x());
    // mapTo converts the corners to page coordinates, so meters in different containers can be
    // compared.
    EXPECT_LT(form.RTB_BD_Meter(1)->mapTo(page, QPoint()).x(), form.RTB_BD_Meter(2)->mapTo(page, QPoint()).x());
    // y grows downwards, so the greater value means that element 3 stands lower than element 0.
    EXPECT_GT(form.RTB_BD_Meter(3)->mapTo(page, QPoint()).y(), form.RTB_BD_Meter(0)->mapTo(page, QPoint()).y());
    EXPECT_EQ(form.Bt_Reset(0)->text(), QStringLiteral("リセット"));
    EXPECT_EQ(form.CB_Odd_On(0)->text(), QStringLiteral("ON"));
    EXPECT_EQ(form.CB_Odd_Rev(0)->text(), QStringLiteral("リバース"));
    EXPECT_TRUE(form.CB_Odd_On(0)->isCheckable());
    EXPECT_TRUE(form.CB_Odd_Rev(0)->isCheckable());
    EXPECT_EQ(form.TB_Odd_Meter(0)->text(), QStringLiteral("---"));
    EXPECT_TRUE(form.TB_Odd_Meter(0)->isReadOnly());
    EXPECT_EQ(form.Bt_Reset(1), nullptr) << "the distance-meter arrays have the one element 0";
}

TEST_F(Form1Layout, ConnectionAreaDiagTabAndIconStripStartWithTheirTexts)
{
    // The controls are found by object name, so the table fixes the names along with the start
    // texts.
    const struct {
        const char* name;
        const char* text;
    } texts[] = {
        {"Bt_Connect", "接続"},          {"Bt_Disconnect", "切断"},        {"TB_ODB_Hard_Version", "Nothing"},
        {"TB_Protocol", "---"},          {"TB_Status", ""},              {"TB_LogComment", ""},
        {"Bt_Get_Mode03", "異常ダイアグを取得"}, {"Bt_Get_Mode07", "保留ダイアグを取得"}, {"Bt_Act_Mode04", "ダイアグ消去"},
        {"Bt_GetAllData", "情報一覧"},     {"Bt_ViewClear", "画面クリア"},    {"Bt_SaveFile", "スナップショット"},
        {"TB_Number_of_Diag", "---"},    {"Lb_BATT", "--- V"},
    };
    for (const auto& t : texts) {
        QWidget* w = named<QWidget>(QString::fromUtf8(t.name));
        ASSERT_NE(w, nullptr);
        QString text;
        // Buttons and labels keep their text in their own classes; whatever is neither goes to
        // textOf.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else
            text = textOf(w);
        EXPECT_EQ(text, QString::fromUtf8(t.text)) << t.name;
    }
    EXPECT_EQ(form.TB_LogComment->maxLength(), 50);
    // The device list starts without entries; building the form does not fill it.
    EXPECT_EQ(form.Cmb_Serect_Device->count(), 0);
    for (const char* name : {"TB_ODB_Hard_Version", "TB_Protocol", "TB_Status", "TB_Number_of_Diag"})
        EXPECT_TRUE(named<QLineEdit>(QString::fromUtf8(name))->isReadOnly()) << name;
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(form.TB_PID_Meter_km(i), nullptr);
    for (const char* name : {"Img_Injection", "Img_Checklamp", "Img_Battery"})
        EXPECT_FALSE(named<QLabel>(QString::fromUtf8(name))->pixmap().isNull()) << name;
    // The timer exists with its interval of 100 ms from the start but must not tick before
    // something starts it.
    EXPECT_FALSE(form.TimerBattRead->isActive());
    EXPECT_EQ(form.TimerBattRead->interval(), 100);
    // Without this the comparison below could succeed on two empty images.
    ASSERT_FALSE(form.windowIcon().isNull());
    // QIcon has no comparison of its own, so both icons are drawn at the same size and compared
    // pixel by pixel.
    EXPECT_EQ(form.windowIcon().pixmap(48).toImage(), programIcon().pixmap(48).toImage());
}

TEST_F(Form1Layout, MenusCarryTheSystemsCaptions)
{
    // The ampersand marks the access key and stays part of text(), so it belongs in the expected
    // captions.
    const struct {
        const char* name;
        const char* caption;
    } entries[] = {
        {"menu_file", "ファイル(&F)"},         {"menu_file_close", "終了(&X)"},     {"menu_tool", "ツール(&T)"},
        {"menu_tool_scope", "オシロスコープ"},   {"menu_setting", "設定(&S)"},        {"menu_common_setting", "共通設定"},
        {"menu_data_setting", "情報取得設定"},    {"menu_speech_setting", "読み上げ設定"}, {"menu_Oscillsetting", "オシロ設定"},
        {"menu_help", "ヘルプ(&H)"},           {"menu_help_version", "バージョン情報(&A)"},
    };
    // The menus themselves are also looked up as QAction, so the name must be on the action that
    // opens the menu.
    for (const auto& e : entries)
        EXPECT_EQ(named<QAction>(QString::fromUtf8(e.name))->text(), QString::fromUtf8(e.caption)) << e.name;
    // The four are file, tool, setting and help; a fifth would mean that the context menu had been
    // added to the bar.
    EXPECT_EQ(form.menuBar()->actions().size(), 4) << "the main view's menu is never in the menu bar";
    EXPECT_EQ(form.menu_View->title(), QStringLiteral("RTB_MainView 右クリック メニュー"));
}
