/*
 * Drives the main window through its own buttons and menu entries, then checks the widgets, the
 * device fields and the small windows they act on. The Form1Commands tests share one fixture,
 * which sets up the program folder, gives the window its factory values and shows it before the
 * test body starts. The snapshot test builds its own window instead, after fixing the clock.
 * Checks follow a click or trigger directly, with no event processing in between, so an effect has
 * to be there when the call returns.
 */
#include "ProgramFolderTest.h"
#include "ShellTestSupport.h"
#include "platform/LocalTime.h"
#include "platform/MessageBox.h"
#include "platform/widgets/ControlArray.h"
#include "platform/widgets/RichTextView.h"
#include "oscilloscope/forms/FormGraph.h"
#include "shell/DistanceMeter.h"
#include "shell/flows/forms/Form1Bridge.h"
#include "shell/forms/Form1.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

// In a program folder of its own: closing the window runs the shut-down.
class Form1Commands : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the factory values and the showing of the window follow
        // the preparation of the program folder.
        ProgramFolderTest::SetUp();
        test::setUpWithFactoryValues(form);
        form.show();
    }
    Form1 form;
};

} // namespace

TEST_F(Form1Commands, ViewClearEmptiesTheViewAtOnceAndLaterOutputStartsFromEmpty)
{
    // The button has to act the same in both states of the tick flag, 0 and 1.
    for (const bool connected : {false, true}) {
        form.TimerBattRead_Active = connected ? 1 : 0;
        form.RTB_MainView->setText(QStringLiteral("前回の記録\r\n"));
        form.Bt_ViewClear->click();
        EXPECT_EQ(form.RTB_MainView->text(), QString()) << connected;
        // The appended text starts with a line break of its own. The view must keep it and add
        // nothing, so the expected text is exactly what was appended.
        form.RTB_MainView->appendOutput(QStringLiteral("\r\n車両との通信を終了しました\r\n"));
        EXPECT_EQ(form.RTB_MainView->text(), QStringLiteral("\r\n車両との通信を終了しました\r\n")) << connected;
    }
}

TEST_F(Form1Commands, DistanceResetZeroesAtOnceOnlyWhileDisconnected)
{
    // Either a tick state of 1 or an armed timer makes the reset wait; a state of -1 with the
    // timer off counts as disconnected. A waiting reset leaves both counters and the box alone and
    // only sets odd_met_Reset1.
    const struct {
        const char* name;
        std::int32_t tickState;
        bool timerArmed;
        bool zeroedAtOnce;
    } cases[] = {
        {"disconnected", 0, false, true},
        {"tick running", 1, false, false},
        {"timer armed between ticks", 0, true, false},
        {"disconnect requested, timer off", -1, false, true},
    };
    for (const auto& c : cases) {
        form.device.odd_met_Cnt1 = 1234;
        form.device.odd_met_Dbl_Cnt1 = 1234.5;
        form.device.odd_met_Reset1 = 0;
        form.TB_Odd_Meter(0)->setText(QStringLiteral("1234"));
        form.TimerBattRead_Active = c.tickState;
        if (c.timerArmed)
            form.TimerBattRead->start();
        form.Bt_Reset(0)->click();
        // Stopped before the checks, so that the armed timer does not carry over into the next
        // row, which expects it to be off.
        form.TimerBattRead->stop();
        EXPECT_EQ(form.TB_Odd_Meter(0)->text(), c.zeroedAtOnce ? QStringLiteral("0") : QStringLiteral("1234")) << c.name;
        EXPECT_EQ(form.device.odd_met_Cnt1, c.zeroedAtOnce ? 0 : 1234) << c.name;
        EXPECT_EQ(form.device.odd_met_Dbl_Cnt1, c.zeroedAtOnce ? 0.0 : 1234.5) << c.name;
        // For "timer armed between ticks" the text stays 1234, the counters stay 1234 and 1234.5,
        // and the flag becomes 1. For "disconnected" all of them end at 0.
        EXPECT_EQ(form.device.odd_met_Reset1, c.zeroedAtOnce ? 0 : 1) << c.name;
    }
    form.Bt_Reset_Click(1); // no element 1: nothing happens
    // The last row zeroed at once and left the flag at 0, so a 1 here could come only from the
    // call with the wrong index.
    EXPECT_EQ(form.device.odd_met_Reset1, 0);
}

TEST_F(Form1Commands, DistanceSwitchesFollowTheirButtonsAndStartUpSettingThemKeepsTheFlags)
{
    QPushButton* on = form.CB_Odd_On(0);
    QPushButton* rev = form.CB_Odd_Rev(0);
    // Both buttons start unchecked, so the first click on each switches it on whatever the factory
    // values were.
    on->setChecked(false);
    rev->setChecked(false);
    on->click();
    EXPECT_EQ(form.device.odd_met_BtOn1, 1);
    on->click();
    EXPECT_EQ(form.device.odd_met_BtOn1, 0);
    rev->click();
    EXPECT_EQ(form.device.odd_met_Rev1, 1);

    // Start-up sets the buttons from the saved flags; their click handling leaves the flags as they were.
    for (const auto& [savedOn, savedRev] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{0, 0}}) {
        form.device.odd_met_BtOn1 = savedOn;
        form.device.odd_met_Rev1 = savedRev;
        // A button signals a toggle only when its state really changes. Each pair differs from the
        // state before it in at least one button, so every round has a change that could disturb
        // the flags.
        on->setChecked(savedOn == 1);
        rev->setChecked(savedRev == 1);
        EXPECT_EQ(form.device.odd_met_BtOn1, savedOn);
        EXPECT_EQ(form.device.odd_met_Rev1, savedRev);
    }
}

TEST_F(Form1Commands, ASettingsWindowKeepsTheMainWindowAloneDisabledUntilItGoesAwayByAnyMeans)
{
    const struct {
        const char* name;
        void (*dismiss)(QWidget*);
    } ways[] = {
        {"closed", [](QWidget* w) { w->close(); }},
        {"hidden", [](QWidget* w) { w->hide(); }},
        {"destroyed", [](QWidget* w) { delete w; }},
    };
    FormGraph& graph = form.bridge().graphWindow();
    graph.show();
    for (const auto& way : ways) {
        auto* settings = new QWidget;
        // With this attribute off, close() only hides the window, and the delete at the end of the
        // loop stays the only one.
        settings->setAttribute(Qt::WA_DeleteOnClose, false);
        form.openSettingsWindow(settings);
        EXPECT_FALSE(form.isEnabled()) << way.name;
        EXPECT_TRUE(settings->isVisible()) << way.name;
        EXPECT_TRUE(settings->isEnabled()) << way.name << ": the settings window itself stays usable";
        EXPECT_TRUE(graph.isEnabled()) << way.name << ": the graph window stays usable beside it";
        way.dismiss(settings);
        // The main window must be enabled by the time the dismissing call returns; a change left
        // to the event loop would come too late.
        EXPECT_TRUE(form.isEnabled()) << way.name;
        // The "destroyed" way has already freed the window, so it must not be deleted again. The
        // name is wrapped in std::string to compare the text and not the pointers.
        if (std::string(way.name) != "destroyed")
            delete settings;
    }
}

TEST_F(Form1Commands, AboutEntryShowsTheAboutWindowAndReusesIt)
{
    form.menu_help_version->trigger();
    // Asked before get(), so that a window created by get() itself cannot pass for one opened by
    // the menu entry.
    ASSERT_TRUE(form.formVersion.loaded());
    FormVersion* first = &form.formVersion.get();
    EXPECT_TRUE(first->isVisible());
    // Hidden and not destroyed, so the second trigger has an existing window to show again; the
    // address check then proves it is the same object.
    first->hide();
    form.menu_help_version->trigger();
    EXPECT_EQ(&form.formVersion.get(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(Form1Commands, CloseEntryClosesTheWindowAndUnloadsTheSmallWindows)
{
    // Both results are dropped: the calls are there to load the two windows, without which the
    // unloaded checks after closing would prove nothing.
    form.form3.get();
    form.formVersion.get();
    form.menu_file_close->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.form3.loaded());
    EXPECT_FALSE(form.formVersion.loaded());
}

TEST_F(Form1Commands, ArrayControlsAreNamedByElement)
{
    EXPECT_EQ(controlArrayName(QStringLiteral("RTB_PID_Meter"), 3), QStringLiteral("RTB_PID_Meter_3"));
    EXPECT_EQ(findControl<RichTextView>(&form, QStringLiteral("RTB_PID_Meter"), 3), form.RTB_PID_Meter(3));
    EXPECT_EQ(findControl<QLineEdit>(&form, QStringLiteral("TB_PID_E2Meter_Max"), 11), form.TB_PID_E2Meter_Max(11));
    EXPECT_EQ(findControl<QLineEdit>(&form, QStringLiteral("TB_Odd_Meter"), 0), form.TB_Odd_Meter(0));
    // The name exists, but on a RichTextView, so asking for a QPushButton must give null and not a
    // wrongly cast pointer.
    EXPECT_EQ(findControl<QPushButton>(&form, QStringLiteral("RTB_PID_Meter_3")), nullptr) << "found by name and kind";
    EXPECT_EQ(findControl<QWidget>(nullptr, QStringLiteral("RTB_MainView")), nullptr);
}

// Holds no window, because a fixture member would be built before the test body could set the
// clock.
class Form1Snapshot : public test::ProgramFolderTest {};

TEST_F(Form1Snapshot, SnapshotButtonSavesTheViewAsTheNextNumberedFileAndLeavesTheViewAsItWas)
{
    // The values 2025, 3, 3 and 9 make up the 25030309 of the file name below, two digits each;
    // the 1 and the 5 do not enter it. The 001 is the first number in the test's folder.
    LocalTime::setOverride([] { return LocalTimeValue{2025, 3, 1, 3, 9, 5, 0, 0}; });
    Form1 form;
    test::setUpWithFactoryValues(form);
    form.RTB_MainView->setText(QStringLiteral("異常ダイアグはありません\r\n"));
    form.Bt_SaveFile->click();
    const QString saved = fileInFolder(QStringLiteral("VK25030309-001.rtf"));
    ASSERT_TRUE(QFile::exists(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Loading the file into a second view proves that it holds readable RTF with the text, and not
    // just that it exists.
    RichTextView back;
    ASSERT_TRUE(back.setTextRtf(file.readAll()));
    EXPECT_TRUE(back.text().contains(QStringLiteral("異常ダイアグはありません")));
    EXPECT_EQ(form.RTB_MainView->text(), QStringLiteral("異常ダイアグはありません\r\n"));
    // An ASSERT, because last() must not be called on an empty list.
    ASSERT_FALSE(MessageBox::history().isEmpty());
    EXPECT_EQ(MessageBox::history().last().text, QStringLiteral("保存しました")) << "the save reports its own result";
}
