/*
 * Drives the acquisition settings window through its named controls and checks what reaches the
 * model. Opening the window copies the model into the boxes; OK copies back each entry that passes
 * its check, and Cancel or the close box drops the entries. Reset is the exception, as it writes
 * factory values to the model at once. Row numbers are window positions, not PIDs: row 0 is the
 * battery, row 2 is PID 0x0C, and the derived values have controls and numbering of their own.
 */
#include "SettingWindowFixture.h"
#include "livedata/SettingRows.h"
#include "livedata/forms/FormDataSetting.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>

using namespace velkari;

namespace {

class DataSettingWindow : public velkari::test::SettingWindowTest {
protected:
    void SetUp() override
    {
        SettingWindowTest::SetUp();
        // The window reaches the model through this static owner pointer, so it is set before any
        // Show.
        FormDataSetting::obj_Form = &owner;
    }
    void TearDown() override
    {
        // The window is unloaded while its owner is still set; clearing the pointer first would
        // leave an open window without one. Both are static and would otherwise carry over into
        // the next test.
        FormDataSetting::Unload();
        FormDataSetting::obj_Form = nullptr;
        SettingWindowTest::TearDown();
    }
    // Controls are found by object name, the base plus an underscore and the index, such as
    // TB_multiply_2.
    static QString name(const char* base, int index) { return QString::fromLatin1(base) + u'_' + QString::number(index); }
    bool labelShown(const QWidget* w, const char* base, int index) const
    {
        // isHidden tells whether the label itself was hidden, so it also works for rows on a tab
        // that is not in front, where isVisible would be false. A label that is not found counts
        // as not shown.
        const auto* l = control<QLabel>(w, name(base, index));
        return l && !l->isHidden();
    }
};

// Without a connection nothing is known about the vehicle, so a row must not be called
// unsupported, even though no support flag is set.
TEST_F(DataSettingWindow, BeforeAConnectionNoRowIsMarkedUnsupported)
{
    owner.model.set_PID_Receive_Enabled(0x0C, 1);
    FormDataSetting* w = FormDataSetting::Show();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), owner.model.Application_title + QStringLiteral("　　- 情報取得設定 -"));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("LB_DataConfig"))->text(), QStringLiteral("車両未接続"));
    for (int row = 0; row <= 32; ++row)
        EXPECT_FALSE(labelShown(w, "LB_PID_Enabled", row)) << row;
    for (int k = 0; k <= 4; ++k)
        EXPECT_FALSE(labelShown(w, "LB_BD_Enabled", k)) << k;
}

// Support is counted from the flags: rows 1 to 7 and 9 to 19 make 7 + 11 = 18. Row 0, the battery,
// never takes the label. A derived value is marked by its source, so number 2 follows the missing
// barometric pressure and the others follow the speed.
TEST_F(DataSettingWindow, AfterAConnectionTheUnsupportedRowsCarryTheLabel)
{
    // 18 rows supported, the barometric pressure (row 8) not among them.
    for (const SettingRow& row : settingRows())
        if ((row.row >= 1 && row.row <= 7) || (row.row >= 9 && row.row <= 19))
            owner.model.set_Enabled_Mode1_PIDs(row.pid, 1);
    FormDataSetting* w = FormDataSetting::Show();
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("LB_DataConfig"))->text(), QStringLiteral("有効情報数：18"));
    EXPECT_FALSE(labelShown(w, "LB_PID_Enabled", 0));
    for (int row = 1; row <= 32; ++row)
        EXPECT_EQ(labelShown(w, "LB_PID_Enabled", row), row == 8 || row >= 20) << row;
    for (int k : {0, 1, 3, 4})
        EXPECT_FALSE(labelShown(w, "LB_BD_Enabled", k)) << "speed is supported";
    EXPECT_TRUE(labelShown(w, "LB_BD_Enabled", 2));
}

// Cycles are rounded half to even before the range of 50 to 600000 is checked: 49.5 becomes 50 and
// passes, 100.5 becomes 100. A rejected entry leaves the stored cycle as it was and does not stop
// the others or keep the window open.
TEST_F(DataSettingWindow, OkStoresEachCycleThatPassesItsCheck)
{
    struct Case {
        const char* text;
        bool accepted;
        double stored;
    };
    const Case cases[] = {
        {"49", false, 0},         {"50", true, 50},       {"600000", true, 600000}, {"49.5", true, 50},
        {"100.5", true, 100},     {"600001", false, 0},   {"abc", false, 0},        {"", false, 0},
    };
    FormDataSetting* w = FormDataSetting::Show();
    int row = 1;
    std::vector<double> before;
    for (const Case& c : cases) {
        // The cycle is remembered before typing, since a rejected row must keep its own earlier
        // value. Cases fill rows 1 to 8, so row - 1 is the index into this list.
        before.push_back(owner.model.PID_Receive_cycle(settingRows()[static_cast<std::size_t>(row)].pid));
        type(w, name("TB_Data_Sampling", row++), QString::fromLatin1(c.text));
    }
    // The battery row passes through the same window but is stored in a field of its own, not in
    // the PID table.
    type(w, name("TB_Data_Sampling", 0), QStringLiteral("250"));
    click(w, "Bt_OK");
    row = 1;
    for (const Case& c : cases) {
        const std::int32_t pid = settingRows()[static_cast<std::size_t>(row)].pid;
        EXPECT_EQ(owner.model.PID_Receive_cycle(pid), c.accepted ? c.stored : before[static_cast<std::size_t>(row - 1)])
            << '"' << c.text << '"';
        ++row;
    }
    EXPECT_EQ(owner.model.BattVolt_cycle, 250);
    EXPECT_TRUE(owner.mainEnabled);
    EXPECT_EQ(FormDataSetting::loaded(), nullptr);
}

// Each entry is judged by itself: the factor 30000.5 is refused while the limits and the addend of
// the same row are stored. No check compares Hi with Lo.
TEST_F(DataSettingWindow, OkStoresLimitsScalingAndSwitches)
{
    FormDataSetting* w = FormDataSetting::Show();
    type(w, name("CB_Alarm_Hi", 2), QStringLiteral("-30000"));
    type(w, name("CB_Alarm_Lo", 2), QStringLiteral("30000"));   // a Lo above its Hi is stored as entered
    type(w, name("TB_multiply", 2), QStringLiteral("30000.5"));
    type(w, name("TB_addition", 2), QStringLiteral("-2.5"));
    check(w, name("CB_Alarm", 2), true);
    // On row 0 the title box switches the battery check and the alarm box sets a field that holds
    // 1.0 for on.
    check(w, name("CB_Data_title", 0), false);
    check(w, name("CB_Alarm", 0), true);
    type(w, name("CB_BD_Alarm_Hi", 2), QStringLiteral("7.5"));
    check(w, name("CB_BD_Data_title", 2), true);
    click(w, "Bt_OK");
    const ELM327_Info& d = owner.model;
    EXPECT_EQ(d.PID_Alarm_Hi(0x0C), -30000);
    EXPECT_EQ(d.PID_Alarm_Lo(0x0C), 30000);
    EXPECT_EQ(d.PID_multiply(0x0C), 1) << "out of range keeps the stored factor";
    EXPECT_EQ(d.PID_addition(0x0C), -2.5);
    EXPECT_EQ(d.PID_Alarm_Enabled(0x0C), 1);
    EXPECT_EQ(d.t_BATT_Check, 0);
    EXPECT_EQ(d.BattVolt_Alarm_On, 1.0);
    EXPECT_EQ(d.OP_Alarm_Hi(2), 7.5);
    EXPECT_EQ(d.OP_Enabled(2), 1);
}

// Stored values are shown with their decimals. A cycle of 123.5 appears as such, and rounding
// applies to what OK stores.
TEST_F(DataSettingWindow, TheControlsShowTheModel)
{
    owner.model.set_PID_Receive_cycle(0x0C, 123.5);
    owner.model.set_PID_Alarm_Lo(0x0C, -0.615);
    owner.model.BattVolt_Alarm_On = 1.0;
    FormDataSetting* w = FormDataSetting::Show();
    EXPECT_EQ(control<QLineEdit>(w, name("TB_Data_Sampling", 2))->text(), QStringLiteral("123.5"));
    EXPECT_EQ(control<QLineEdit>(w, name("CB_Alarm_Lo", 2))->text(), QStringLiteral("-0.615"));
    EXPECT_TRUE(control<QCheckBox>(w, name("CB_Alarm", 0))->isChecked());
    EXPECT_EQ(control<QCheckBox>(w, name("CB_Data_title", 32))->text(), QStringLiteral("ダイアグ件数"));
}

// Cancel does not undo a reset. The cycle goes from 5000 to the factory 100 when the question is
// answered, the typed 777 is overwritten on screen, and closing with Cancel leaves the 100 in
// place.
TEST_F(DataSettingWindow, ResetWritesTheFactoryValuesAtOnceAndCancelKeepsThem)
{
    owner.model.set_PID_Receive_cycle(0x0C, 5000);
    owner.model.t_BATT_Check = 0;
    FormDataSetting* w = FormDataSetting::Show();
    type(w, name("TB_Data_Sampling", 2), QStringLiteral("777"));
    MessageBox::queueAnswer(MessageBox::Ok);
    click(w, "Bt_Reset");
    // Two boxes are expected, the question and then the completion notice. This stops the test
    // before the entries are indexed if one is missing.
    ASSERT_EQ(MessageBox::history().size(), 2);
    EXPECT_EQ(MessageBox::history()[0].text, QStringLiteral("情報取得設定を初期化します。\nよろしいですか？"));
    EXPECT_EQ(MessageBox::history()[0].style, MessageBox::OkCancel | MessageBox::Exclamation);
    EXPECT_EQ(MessageBox::history()[0].caption, owner.model.Application_title);
    EXPECT_EQ(MessageBox::history()[1].text, QStringLiteral("初期化を完了しました\n"));
    EXPECT_EQ(MessageBox::history()[1].style, MessageBox::OkCancel);
    EXPECT_EQ(control<QLineEdit>(w, name("TB_Data_Sampling", 2))->text(), QStringLiteral("100"));
    click(w, "Bt_Cancell");
    EXPECT_EQ(owner.model.PID_Receive_cycle(0x0C), 100);
    EXPECT_EQ(owner.model.t_BATT_Check, 1);
    EXPECT_TRUE(owner.mainEnabled);
}

// A refused question ends the reset there: no completion notice follows and the stored cycle
// stays.
TEST_F(DataSettingWindow, ResetAnsweredWithCancelChangesNothing)
{
    owner.model.set_PID_Receive_cycle(0x0C, 5000);
    FormDataSetting* w = FormDataSetting::Show();
    MessageBox::queueAnswer(MessageBox::Cancel);
    click(w, "Bt_Reset");
    EXPECT_EQ(MessageBox::history().size(), 1);
    EXPECT_EQ(owner.model.PID_Receive_cycle(0x0C), 5000);
}

TEST_F(DataSettingWindow, CancelAndTheCloseBoxStoreNothing)
{
    for (bool closeBox : {false, true}) {
        FormDataSetting* w = FormDataSetting::Show();
        type(w, name("TB_Data_Sampling", 2), QStringLiteral("900"));
        // Set by hand so that the check after closing shows the window itself re-enabling the main
        // window, on both ways out.
        owner.mainEnabled = false;
        if (closeBox)
            w->close();
        else
            click(w, "Bt_Cancell");
        EXPECT_EQ(owner.model.PID_Receive_cycle(0x0C), 100);
        EXPECT_TRUE(owner.mainEnabled);
    }
}

} // namespace

// On every tab the rows' boxes stand in columns, with or without a bank label beside the row.
TEST_F(DataSettingWindow, TheBoxesOfEveryTabStandInLine)
{
    FormDataSetting* w = FormDataSetting::Show();
    ASSERT_NE(w, nullptr);
    auto* tabs = control<QTabWidget>(w, QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    // Positions are taken relative to the window, because boxes inside different containers have
    // local coordinates that cannot be compared. A box that is not found gives -1.
    const auto leftEdge = [&](const QString& box) {
        const auto* widget = control<QWidget>(w, box);
        return widget ? widget->mapTo(w, QPoint()).x() : -1;
    };
    const auto columnsOf = [&](bool derived, int index) {
        const char* const values[] = {"CB_Alarm_Hi", "CB_Alarm_Lo", "TB_multiply", "TB_addition"};
        const char* const derivedValues[] = {"CB_BD_Alarm_Hi", "CB_BD_Alarm_Lo", "TB_BD_multiply", "TB_BD_addition"};
        QList<int> xs;
        for (const char* base : derived ? derivedValues : values)
            xs << leftEdge(name(base, index));
        return xs;
    };
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // Lets Qt finish the layout of the tab just brought to the front; positions read earlier
        // could be stale.
        QApplication::processEvents();
        // The last tab holds the five derived values. For the others the tab index is cast to
        // SettingTab, so the enum order has to match the order of the tabs.
        const bool vehicle = tab == tabs->count() - 1;
        QList<int> rows;
        if (vehicle)
            rows = {0, 1, 2, 3, 4};
        else
            for (std::int32_t r : rowsOnTab(static_cast<SettingTab>(tab)))
                rows << r;
        // The first row of a tab is the reference for its other rows. Tabs are not compared with
        // each other.
        const QList<int> first = columnsOf(vehicle, rows.first());
        for (int row : rows) {
            EXPECT_EQ(columnsOf(vehicle, row), first) << "tab " << tab << " row " << row;
            if (!vehicle) {
                // The sampling column is checked on the PID tabs alone.
                EXPECT_EQ(leftEdge(name("TB_Data_Sampling", row)), leftEdge(name("TB_Data_Sampling", rows.first())))
                    << "tab " << tab << " row " << row;
            }
        }
    }
}
