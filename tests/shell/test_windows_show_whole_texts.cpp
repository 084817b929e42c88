// Every window of the program, every tab of it and every meter at the longest text its value can
// take, measured as a user sees them: no caption, value or title is cut.
#include "ShellTestSupport.h"
#include "UnclippedCheck.h"
#include "core/ELM327_Info.h"
#include "livedata/DerivedValues.h"
#include "livedata/PidTable.h"
#include "livedata/PidTasks.h"
#include "livedata/forms/FormSpeechSetting.h"
#include "oscilloscope/forms/FormGraph.h"
#include "platform/widgets/RichTextView.h"
#include "resources/HelpWizard.h"
#include "settings/SpreadsheetStatus.h"
#include "settings/forms/FormCommonSetting.h"
#include "shell/MeterTable.h"
#include "shell/flows/forms/Form1Bridge.h"
#include "shell/forms/Form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

// An empty list joins to "", so tests compare the result with "" and a failing comparison prints
// each fault on its own line.
std::string report(const QStringList& faults)
{
    return faults.join(u'\n').toStdString();
}

// Each test gets a fresh main window with its settings windows. The bridge is a reference obtained
// from the form, so `form` has to be declared before it.
class WindowsShowWholeTexts : public ::testing::Test {
protected:

    // Runs before the members are destroyed, so the windows are unloaded and pending events
    // delivered while the form still exists.
    void TearDown() override
    {
        bridge.unloadWindows();
        QApplication::processEvents();
    }
    QStringList measured(QWidget* window)
    {
        // gtest's ASSERT macros return void and cannot be used in a function with a result. A null
        // window is therefore recorded here and also handed back as a fault, which makes the
        // caller's comparison fail without touching the pointer.
        EXPECT_NE(window, nullptr);
        if (!window)
            return {QStringLiteral("the window did not open")};
        // The window is shown and its events processed first, so the check meets a window that has
        // been laid out.
        window->show();
        QApplication::processEvents();
        return test::clippedTextsOnEveryTab(*window, test::folderPathBoxes());
    }

    Form1 form;
    Form1Bridge& bridge = test::showWithSettingsWindows(form);
};

// The longest meter text a PID's formula gives over every raw value it can report.
QString longestText(const PidRow& row)
{
    // Engine speed, air flow and the catalyst temperatures come in two bytes, the others in one.
    const bool twoBytes = row.pid == 0x0C || row.pid == 0x10 || (row.pid >= 0x3C && row.pid <= 0x3F);
    QString longest;
    // Every raw value is tried, 256 or 65536 of them, because the longest text need not belong to
    // the largest value: a sign or a decimal place also takes room.
    for (std::int32_t data = 0; data <= (twoBytes ? 0xFFFF : 0xFF); ++data) {
        const QString text = meterText(pidValue(row, data), row.plusSign());
        // With `>=` the last of equally long texts wins. For engine speed, a quarter turn per
        // count, 0xFFFF gives 16383.75, shown as 16383.8, which replaces earlier texts of seven
        // characters.
        if (text.size() >= longest.size())
            longest = text;
    }
    return longest;
}

// The farthest each derived value can go at the factory tyre and weights: full speed gained
// within one 100 ms tick, and lost again.
QStringList longestDerivedTexts(const ELM327_Info& d)
{
    const double fastest = 255;
    // 255 km/h / 3.6 is 70.83 m/s; gained within 0.1 s that makes about 708.3 m/s2.
    const double acceleration = fastest / 3.6 / 0.1;
    const double tyre = tyreSpeed(fastest, d.t_tire_size(3));
    double weights = 0;
    for (int i = 0; i <= 3; ++i)
        weights += d.t_body_weight(i);
    // The meter test picks from this list by `row.element`, so the order matters: the speed text
    // is at position 0. The acceleration is negated because the minus sign makes its text longer.
    return {longestText(*pidRow(0x0D)), derivedMeterText(Derived::Acceleration, -acceleration),
            derivedMeterText(Derived::Altitude, altitude(255)),
            derivedMeterText(Derived::Horsepower, horsepower(weights, acceleration, tyre)),
            derivedMeterText(Derived::TyreSpeed, tyre)};
}

} // namespace

TEST_F(WindowsShowWholeTexts, TheMainWindowInBothLayoutsOnEveryTab)
{
    EXPECT_EQ(report(measured(&form)), "") << "disconnected";
    form.setConnectedLayout();
    EXPECT_EQ(report(measured(&form)), "") << "connected";
}

TEST_F(WindowsShowWholeTexts, EveryMeterAtTheLongestTextItsValueCanTake)
{
    LiveDataView& view = bridge;
    for (const PidRow& row : pidTable()) {
        if (row.task != PidTask::Meter)
            continue;
        // Only the engine group has its own bank; meters of any other group go to the sensor bank.
        const MeterBank bank = row.group == PidGroup::Engine ? MeterBank::Engine : MeterBank::Sensor;
        const QString text = longestText(row);
        for (MeterBox box : {MeterBox::Value, MeterBox::Maximum, MeterBox::Minimum})
            view.setMeterText(bank, row.element, box, text);
    }
    const QStringList derived = longestDerivedTexts(form.device);
    for (const DerivedMeterRow& row : kDerivedMeters)
        for (MeterBox box : {MeterBox::Value, MeterBox::Maximum, MeterBox::Minimum})
            view.setMeterText(MeterBank::Derived, row.element, box, derived[row.element]);
    // The smallest 32-bit number, -2147483648, has eleven characters with its sign, more than any
    // other value of that type.
    form.TB_Odd_Meter(0)->setText(QString::number(std::numeric_limits<std::int32_t>::min()));
    form.TB_Number_of_Diag->setText(QStringLiteral("127"));
    form.setConnectedLayout();
    EXPECT_EQ(report(measured(&form)), "");
    // Shows that the long texts really reached the meters and are still there after the measuring;
    // short or empty boxes would pass the check above as well.
    EXPECT_EQ(form.RTB_PID_Meter(1)->text(), QStringLiteral("16383.8")) << "the engine speed's longest text";
}

TEST_F(WindowsShowWholeTexts, TheSettingsWindows)
{
    for (const test::WindowOpener& w : test::settingsWindowOpeners()) {
        // The QPointer turns null if the window is deleted, so the test below can tell whether
        // there is still something to close.
        QPointer<QWidget> window = w.open();
        EXPECT_EQ(report(measured(window)), "") << w.name;
        if (window)
            window->close();
        QApplication::processEvents();
    }
}

TEST_F(WindowsShowWholeTexts, TheSpreadsheetStatusBoxesWithEveryTextTheyCanShow)
{
    // Nothing found, Excel, Kingsoft Office only, both: every text of the three status boxes.
    for (const std::int32_t found : {0, 1, 2, 3}) {
        form.device.ExcelInstallCheck = found;
        QPointer<QWidget> window = FormCommonSetting::Show();
        ASSERT_NE(window, nullptr);
        const SpreadsheetStatus status = spreadsheetStatus(found);
        // Makes sure the window took up the value set above; otherwise the loop could measure the
        // same text four times and still pass.
        ASSERT_EQ(window->findChild<QLineEdit*>(QStringLiteral("TB_Excel_Ver"))->text(), status.excelVersion);
        EXPECT_EQ(report(measured(window)), "") << "ExcelInstallCheck " << found;
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(WindowsShowWholeTexts, TheReadAloudBoxesShowTheEighteenCharactersTheyKeep)
{
    QPointer<QWidget> window = FormSpeechSetting::Show();
    ASSERT_NE(window, nullptr);
    const QList<QLineEdit*> boxes = window->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^TB_(OP_)?Name_")));
    // The pattern takes both the TB_Name_ and the TB_OP_Name_ boxes, 2 * (33 + 5) = 76 in all.
    // Without this count, a renamed box would drop out of the check unnoticed.
    ASSERT_EQ(boxes.size(), 2 * (33 + 5));
    for (QLineEdit* box : boxes)
        box->setText(QStringLiteral("排気温度センサ２バンク１の温度です。")); // 18 full-width characters
    EXPECT_EQ(report(measured(window)), "");
    window->close();
}

TEST_F(WindowsShowWholeTexts, TheGraphWindowAndTheSmallWindows)
{
    bridge.drawGraphZero();
    Show_Help(1);
    QWidget* const windows[] = {&bridge.graphWindow(), &form.form2.get(), &form.form3.get(),
                                &form.formVersion.get(), &form.formterms.get(), &form.formHelp.get()};
    // The windows are hidden rather than closed between rounds, as the array holds plain pointers
    // taken before the loop.
    for (QWidget* window : windows) {
        EXPECT_EQ(report(measured(window)), "") << window->objectName().toStdString();
        window->hide();
    }
}
