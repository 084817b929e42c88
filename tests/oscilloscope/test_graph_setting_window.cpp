/*
 * Drives the graph settings window through its real controls and compares them with the
 * Oscilloscope model. The window takes its surroundings from the static obj_Form, loads the model
 * into its boxes when built, and writes them back only when OK is clicked. Trigger level,
 * hysteresis and volts per division belong to the value shown, not to the channel, so channels
 * showing the same value share them. Reset is the exception to the rule that changes wait for OK,
 * as it alters the model at once after a confirmation. The colour dialog and message boxes are
 * replaced by a stub and queued answers, so nothing waits for a user.
 */
#include "oscilloscope/forms/FormGraphSetting.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "ProgramFolderTest.h"
#include "platform/MessageBox.h"
#include "core/ELM327_Info.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <memory>

using namespace velkari;
using velkari::test::ProgramFolderTest;

namespace {

class GraphSettingWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        device = std::make_unique<ELM327_Info>();
        device->Param_ALL_Clear();
        graph = std::make_unique<Oscilloscope>();
        graph->Param_ALL_Clear();
        mainWindow = std::make_unique<QWidget>();
        // This must be set before a window is built, because the constructor already shows the
        // model's values. The callback counts the redraws asked for.
        FormGraphSetting::obj_Form = {mainWindow.get(), device.get(), graph.get(), [this] { ++redraws; }};
    }
    void TearDown() override
    {
        // The statics outlive the test, so they are cleared before the objects they point to are
        // destroyed and before the next test runs.
        FormGraphSetting::obj_Form = {};
        FormGraphSetting::setColourChooser({});
        ProgramFolderTest::TearDown();
    }

    // Channels count from 0 here and in the control names, but from 1 in the model: channel(w, 2)
    // belongs to ch_PID(3).
    static ChannelControls channel(FormGraphSetting& w, int k) { return w.controls().ch[static_cast<std::size_t>(k)]; }
    // Looks the entry up by its value number, not its position. A number the list lacks gives
    // index -1 and so no selection at all.
    static void select(QComboBox* list, std::int32_t valueNumber) { list->setCurrentIndex(list->findData(valueNumber)); }

    std::unique_ptr<ELM327_Info> device;
    std::unique_ptr<Oscilloscope> graph;
    std::unique_ptr<QWidget> mainWindow;
    int redraws = 0;
};

} // namespace

TEST_F(GraphSettingWindowTest, LoadingShowsTheModel)
{
    FormGraphSetting w;
    EXPECT_EQ(w.windowTitle(), device->Application_title + QStringLiteral(" - Oscillo Configuration - "));
    EXPECT_EQ(w.controls().SSTab1->count(), 7);
    EXPECT_EQ(w.controls().SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.controls().SSTab1->tabText(6), QStringLiteral("Conf"));

    const ChannelControls ch1 = channel(w, 0);
    // The data of an entry is its value number, so the last of the 38 entries, at index 37,
    // carries 1004.
    EXPECT_EQ(ch1.Cmb_PID_List->count(), 38);
    EXPECT_EQ(ch1.Cmb_PID_List->itemData(0).toInt(), 0);
    EXPECT_EQ(ch1.Cmb_PID_List->itemData(37).toInt(), 1004);
    EXPECT_EQ(ch1.Cmb_PID_List->currentText(), QStringLiteral("バッテリー電圧"));
    EXPECT_EQ(ch1.TB_Volt_div->text(), QStringLiteral("3"));
    EXPECT_EQ(ch1.Lb_Unit_Name1->text(), QStringLiteral("V / div"));
    EXPECT_EQ(ch1.Lb_Unit_Name2->text(), QStringLiteral("V"));
    EXPECT_EQ(ch1.TB_Trigger_Value->text(), QStringLiteral("11"));
    EXPECT_EQ(ch1.TB_Threshold_Value->text(), QStringLiteral("0.2"));
    EXPECT_EQ(ch1.TB_GND_div->text(), QStringLiteral("1"));
    EXPECT_EQ(ch1.TB_Delay_time->text(), QStringLiteral("200"));
    EXPECT_TRUE(ch1.CB_ch_Enable->isChecked());
    EXPECT_EQ(ch1.triggerMode->checkedId(), 0);
    EXPECT_EQ(ch1.triggerType->checkedId(), 0);
    EXPECT_EQ(ch1.valueType->checkedId(), 0);
    EXPECT_EQ(channel(w, 4).Cmb_PID_List->currentData().toInt(), 1000);
    EXPECT_EQ(channel(w, 1).Lb_Unit_Name3->text(), QStringLiteral("km/h"));
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(channel(w, k).LB_Duplicated->isHidden()) << k;

    EXPECT_EQ(w.controls().TB_time_div->text(), QStringLiteral("1"));
    EXPECT_EQ(w.controls().Cmb_time_div_unit->currentText(), QStringLiteral("sec"));
    EXPECT_EQ(w.controls().TB_Position_div->text(), QStringLiteral("8"));
    EXPECT_EQ(w.controls().RB_Rec_mode->checkedId(), 0);
    EXPECT_EQ(w.controls().RB_LogSaveFilePath->checkedId(), 0);
    EXPECT_EQ(w.controls().TB_LogSaveFilePath->text(), folder());
    EXPECT_FALSE(w.controls().CB_LogSave_subFolder->isChecked());
    // Finding the controls by name pins the names down, as later tests rely on them. The suffix
    // counts from 0, so _5 is the sixth channel.
    EXPECT_NE(w.findChild<QCheckBox*>(QStringLiteral("CB_ch_Enable_5")), nullptr);
    EXPECT_NE(w.findChild<QAbstractButton*>(QStringLiteral("RB_Rec_mode_2")), nullptr);
}

TEST_F(GraphSettingWindowTest, OkStoresEveryControlAndRedrawsTheGrid)
{
    // Stands in for the colour dialog, so the click below returns at once with this colour.
    FormGraphSetting::setColourChooser([](QWidget*) { return QColor(10, 20, 30); });
    FormGraphSetting w;
    const ChannelControls ch3 = channel(w, 2);
    ch3.CB_ch_Enable->setChecked(false);
    // The value is chosen before the boxes are filled, because selecting another value reloads the
    // boxes that belong to it and would discard the typed text.
    select(ch3.Cmb_PID_List, 12); // engine speed
    ch3.Bt_LineColor->click();
    // Whole-number boxes round halves to the even neighbour: 2.5 is stored as 2, and 3.5 as 4 in
    // the next test.
    ch3.TB_GND_div->setText(QStringLiteral("2.5"));
    ch3.TB_Volt_div->setText(QStringLiteral("-5"));
    ch3.CB_Trigger->setChecked(true);
    ch3.triggerMode->button(1)->setChecked(true);
    // 9999, the delay of 3600000, the threshold of -99999 and the position of 17 are the outermost
    // values still accepted; the next test goes one step past each of these limits or its
    // counterpart.
    ch3.TB_Single_Count->setText(QStringLiteral("9999"));
    ch3.TB_Delay_time->setText(QStringLiteral("3600000"));
    ch3.TB_Trigger_Value->setText(QStringLiteral("0"));
    ch3.TB_Threshold_Value->setText(QStringLiteral("-99999"));
    ch3.triggerType->button(2)->setChecked(true);
    ch3.CB_Ch_Snapshot->setChecked(true);
    ch3.valueType->button(2)->setChecked(true);
    w.controls().TB_Position_div->setText(QStringLiteral("17"));
    w.controls().RB_Rec_mode->button(1)->setChecked(true);
    w.controls().RB_LogSaveFilePath->button(2)->setChecked(true);
    w.controls().CB_LogSave_subFolder->setChecked(true);
    // The unit changes first, since the change converts the text in the box. 250 is then typed as
    // milliseconds.
    w.controls().Cmb_time_div_unit->setCurrentIndex(0);
    w.controls().TB_time_div->setText(QStringLiteral("250"));
    w.show();
    // Puts the main window into the state the menu leaves it in, so that its release after OK can
    // be seen.
    mainWindow->setEnabled(false);

    w.controls().Bt_OK->click();
    EXPECT_EQ(graph->ch_Enable(3), 0);
    EXPECT_EQ(graph->ch_PID(3), 12);
    // Blue 30 is 0x1E, green 20 is 0x14 and red 10 is 0x0A, so red ends up in the lowest byte.
    EXPECT_EQ(graph->ch_LineColor(3), 0x1E140A); // 0x00BBGGRR
    EXPECT_EQ(graph->ch_GND_div(3), 2);
    // Stored under value number 12, not under channel 3, so another channel showing value 12 would
    // get it too.
    EXPECT_EQ(graph->PID_Volt_div(12), -5);
    EXPECT_EQ(graph->ch_Trigger(3), 1);
    EXPECT_EQ(graph->ch_Triggermode(3), 1);
    EXPECT_EQ(graph->ch_Single_Count(3), 9999);
    EXPECT_EQ(graph->ch_Delay_time(3), 3600000);
    EXPECT_EQ(graph->PID_Trigger_Value(12), 0);
    EXPECT_EQ(graph->PID_Threshold_Value(12), -99999);
    EXPECT_EQ(graph->ch_TriggerType(3), 2);
    EXPECT_EQ(graph->ch_Snapshot(3), 1);
    EXPECT_EQ(graph->ch_value_type(3), 2);
    EXPECT_EQ(graph->sch_Position_div, 17);
    EXPECT_EQ(graph->sch_time_div, 250);
    EXPECT_EQ(graph->sch_time_div_unit, 0);
    EXPECT_EQ(graph->t_Recorder, 1);
    EXPECT_EQ(graph->t_LogSaveFilePath_mode, 2);
    EXPECT_EQ(graph->t_LogSave_subFolder, 1);
    EXPECT_EQ(graph->ch_LineColor(1), 0x00FFFF); // untouched channels keep theirs
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(mainWindow->isEnabled());
}

TEST_F(GraphSettingWindowTest, UnusableNumbersFallBackFieldByField)
{
    struct Case {
        const char* box;
        const char* text;
        // Reads back the one member the box feeds. Returning double lets whole-number and real
        // members share the table.
        std::function<double(const Oscilloscope&)> member;
        double expected;
    };
    // Channel 2 shows the vehicle speed (value 13): 20 per division, level 60, hysteresis 6.
    const std::vector<Case> cases = {
        {"TB_GND_div_1", "9", [](const Oscilloscope& m) { return m.ch_GND_div(2); }, 0},
        {"TB_GND_div_1", "1e12", [](const Oscilloscope& m) { return m.ch_GND_div(2); }, 0},
        {"TB_GND_div_1", "letters", [](const Oscilloscope& m) { return m.ch_GND_div(2); }, 0},
        {"TB_GND_div_1", "3.5", [](const Oscilloscope& m) { return m.ch_GND_div(2); }, 4},
        {"TB_Volt_div_1", "letters", [](const Oscilloscope& m) { return m.PID_Volt_div(13); }, 20},
        {"TB_Volt_div_1", "", [](const Oscilloscope& m) { return m.PID_Volt_div(13); }, 20},
        {"TB_Volt_div_1", "0", [](const Oscilloscope& m) { return m.PID_Volt_div(13); }, 20},
        {"TB_Single_Count_1", "10000", [](const Oscilloscope& m) { return m.ch_Single_Count(2); }, 1},
        {"TB_Single_Count_1", "0", [](const Oscilloscope& m) { return m.ch_Single_Count(2); }, 1},
        {"TB_Delay_time_1", "3600001", [](const Oscilloscope& m) { return m.ch_Delay_time(2); }, 200},
        {"TB_Delay_time_1", "1e12", [](const Oscilloscope& m) { return m.ch_Delay_time(2); }, 200},
        {"TB_Trigger_Value_1", "100000", [](const Oscilloscope& m) { return m.PID_Trigger_Value(13); }, 60},
        {"TB_Threshold_Value_1", "-100000", [](const Oscilloscope& m) { return m.PID_Threshold_Value(13); }, 6},
        {"TB_Threshold_Value_1", "0", [](const Oscilloscope& m) { return m.PID_Threshold_Value(13); }, 0},
        {"TB_Position_div", "18", [](const Oscilloscope& m) { return m.sch_Position_div; }, 8},
        {"TB_Position_div", "1e12", [](const Oscilloscope& m) { return m.sch_Position_div; }, 8},
    };
    for (const Case& c : cases) {
        // Each case starts from factory values and a new window, so a value stored by one case
        // cannot serve as the fallback of the next.
        graph->Param_ALL_Clear();
        FormGraphSetting w;
        QLineEdit* box = w.findChild<QLineEdit*>(QLatin1String(c.box));
        ASSERT_NE(box, nullptr) << c.box;
        box->setText(QLatin1String(c.text));
        w.controls().Bt_OK->click();
        EXPECT_EQ(c.member(*graph), c.expected) << c.box << " = " << c.text;
    }
}

TEST_F(GraphSettingWindowTest, ChannelsShowingOneValueShareItsSettings)
{
    FormGraphSetting w;
    const ChannelControls ch1 = channel(w, 0);
    const ChannelControls ch2 = channel(w, 1);
    // Typed text stays in its box until OK, so channel 2 still loads the model's 3 when it
    // switches to the same value, not this 7.
    ch1.TB_Volt_div->setText(QStringLiteral("7"));
    select(ch2.Cmb_PID_List, 0); // the value change replaces what was in channel 2's boxes
    EXPECT_EQ(ch2.TB_Volt_div->text(), QStringLiteral("3"));
    EXPECT_EQ(ch2.Lb_Unit_Name1->text(), QStringLiteral("V / div"));
    EXPECT_FALSE(ch1.LB_Duplicated->isHidden());
    EXPECT_FALSE(ch2.LB_Duplicated->isHidden());
    EXPECT_TRUE(channel(w, 2).LB_Duplicated->isHidden());
    // OK stores the channels in order, and the later one wins: channel 1 writes 7, then channel 2
    // writes 4 over it.
    ch2.TB_Volt_div->setText(QStringLiteral("4"));
    ch2.TB_Trigger_Value->setText(QStringLiteral("letters")); // falls back to what channel 1 just stored
    ch1.TB_Trigger_Value->setText(QStringLiteral("12"));
    w.controls().Bt_OK->click();
    EXPECT_EQ(graph->PID_Volt_div(0), 4);
    EXPECT_EQ(graph->PID_Trigger_Value(0), 12);
}

TEST_F(GraphSettingWindowTest, AValueTheListDoesNotOfferShowsTheFirstEntrysSettingsEverywhere)
{
    graph->set_ch_PID(3, 2); // value 2 is not in the vocabulary
    // The 77 would show up in the box if the settings were read for the stored number 2 and not
    // for the entry on display.
    graph->set_PID_Volt_div(2, 77);
    FormGraphSetting w;
    const ChannelControls ch3 = channel(w, 2);
    EXPECT_EQ(ch3.Cmb_PID_List->currentIndex(), 0);
    EXPECT_EQ(ch3.TB_Volt_div->text(), QStringLiteral("3")); // the battery's, as the list shows the battery
    EXPECT_EQ(ch3.Lb_Unit_Name1->text(), QStringLiteral("V / div"));
    // Channel 3 now counts as showing the battery voltage, which channel 1 shows as well, so both
    // are marked as duplicates.
    EXPECT_FALSE(ch3.LB_Duplicated->isHidden());
    w.controls().Bt_OK->click();
    // OK stores what the list shows, so the number it does not offer is replaced by 0. The
    // settings kept under value 2 stay as they were.
    EXPECT_EQ(graph->ch_PID(3), 0);
    EXPECT_EQ(graph->PID_Volt_div(0), 3);
    EXPECT_EQ(graph->PID_Volt_div(2), 77);
}

TEST_F(GraphSettingWindowTest, UntouchedTimePerDivisionSurvivesUnitChanges)
{
    // Set before the window is built, since the window reads the model while loading.
    graph->sch_time_div = 1000;
    graph->sch_time_div_unit = 0;
    FormGraphSetting w;
    QComboBox* unit = w.controls().Cmb_time_div_unit;
    QLineEdit* text = w.controls().TB_time_div;
    EXPECT_EQ(text->text(), QStringLiteral("1000"));
    unit->setCurrentIndex(2);
    EXPECT_EQ(text->text(), QStringLiteral("0.0167"));
    unit->setCurrentIndex(0);
    EXPECT_EQ(text->text(), QStringLiteral("1000"));
    unit->setCurrentIndex(2);
    w.controls().Bt_OK->click();
    // Reading the shown 0.0167 min back would store 1002 ms. The stored time is kept exactly, and
    // only the unit changes.
    EXPECT_EQ(graph->sch_time_div, 1000);
    EXPECT_EQ(graph->sch_time_div_unit, 2);
}

TEST_F(GraphSettingWindowTest, AUnitBoxTypedOverLeavesTheTimeAlone)
{
    FormGraphSetting w;
    w.controls().TB_time_div->setText(QStringLiteral("5"));
    // The typed word matches no entry, so the number beside it has no known unit. The 5 is dropped
    // as well, and the old 1000 ms in seconds remain.
    w.controls().Cmb_time_div_unit->setEditText(QStringLiteral("hours"));
    w.controls().Bt_OK->click();
    EXPECT_EQ(graph->sch_time_div, 1000);
    EXPECT_EQ(graph->sch_time_div_unit, 1);
}

TEST_F(GraphSettingWindowTest, CancelledColourDialogKeepsTheColour)
{
    // An empty result means the dialog was cancelled.
    FormGraphSetting::setColourChooser([](QWidget*) { return std::nullopt; });
    FormGraphSetting w;
    channel(w, 0).Bt_LineColor->click();
    w.controls().Bt_OK->click();
    EXPECT_EQ(graph->ch_LineColor(1), 0x00FFFF);
}

TEST_F(GraphSettingWindowTest, AFolderDroppedOnTheBoxNamesTheFolderTextIsIgnored)
{
    FormGraphSetting w;
    QLineEdit* box = w.controls().TB_LogSaveFilePath;
    QFile file(fileInFolder(QStringLiteral("a.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Sends the enter event before the drop, the order in which a real drag delivers them.
    // sendEvent handles both before it returns, so the box can be checked right away.
    auto drop = [&](QWidget* target, QMimeData& data) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    QMimeData text;
    text.setText(QStringLiteral("/somewhere"));
    drop(box, text);
    // The box still shows the folder it was loaded with, so dropped text is neither inserted nor
    // taken as a path.
    EXPECT_EQ(box->text(), folder());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(fileInFolder(QStringLiteral("a.csv"))), QUrl::fromLocalFile(QStringLiteral("/tmp"))});
    // Emptied first, because the folder expected after the drop is the one already shown.
    box->setText(QString());
    // The folder picture accepts drops on behalf of the box. The first path, a file, names its
    // folder, and /tmp is ignored.
    drop(w.controls().Img_Log_save_folder, files);
    EXPECT_EQ(box->text(), folder());
    w.controls().Bt_OK->click();
    EXPECT_EQ(graph->t_LogSaveFilePath, folder());
}

TEST_F(GraphSettingWindowTest, ResetPutsTheFactoryValuesBackAtOnceAndRedraws)
{
    // These differ from the factory values, so the test can tell whether a reset took place.
    graph->t_Recorder = 2;
    graph->set_ch_PID(1, 12);
    graph->sch_time_div = 250;
    FormGraphSetting w;
    EXPECT_EQ(channel(w, 0).Cmb_PID_List->currentData().toInt(), 12);

    // The answer must be queued before the click, because the question is asked while the click is
    // being handled.
    MessageBox::queueAnswer(MessageBox::Cancel);
    w.controls().Bt_Reset->click();
    EXPECT_EQ(graph->t_Recorder, 2);
    // After Cancel, only the question itself is recorded, and neither the model nor the graph has
    // changed.
    ASSERT_EQ(MessageBox::history().size(), 1);
    EXPECT_EQ(MessageBox::history()[0].text, QStringLiteral("オシロの設定を初期化します。\r\nよろしいですか？"));
    EXPECT_EQ(MessageBox::history()[0].style, MessageBox::OkCancel | MessageBox::Exclamation);
    EXPECT_EQ(MessageBox::history()[0].caption, device->Application_title);
    EXPECT_EQ(redraws, 0);

    MessageBox::queueAnswer(MessageBox::Ok);
    w.controls().Bt_Reset->click();
    EXPECT_EQ(graph->t_Recorder, 0);
    EXPECT_EQ(graph->ch_PID(1), 0);
    EXPECT_EQ(graph->sch_time_div, 1000);
    // The open window is loaded again from the reset model, so its boxes do not keep the old
    // values.
    EXPECT_EQ(channel(w, 0).Cmb_PID_List->currentData().toInt(), 0);
    EXPECT_EQ(channel(w, 0).Cmb_PID_List->count(), 38); // filled afresh, not doubled
    EXPECT_EQ(w.controls().TB_time_div->text(), QStringLiteral("1"));
    EXPECT_EQ(redraws, 1);
    // One question was cancelled, one confirmed, and the third entry reports completion.
    ASSERT_EQ(MessageBox::history().size(), 3);
    EXPECT_EQ(MessageBox::history()[2].text, QStringLiteral("初期化を完了しました\r\n"));
    EXPECT_EQ(MessageBox::history()[2].style, MessageBox::OkCancel);

    graph->t_Recorder = 1; // stands for anything the model holds now: Cancel writes nothing back
    w.controls().Bt_Cancell->click();
    EXPECT_EQ(graph->t_Recorder, 1);
    EXPECT_EQ(graph->ch_PID(1), 0);
    EXPECT_EQ(redraws, 1);
}

TEST_F(GraphSettingWindowTest, TheMenuDisablesTheMainWindowUntilTheWindowUnloads)
{
    FormGraphSetting* w = FormGraphSetting::showFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(mainWindow->isEnabled());
    EXPECT_TRUE(w->isVisible());
    // A second call while the window is open gives back the same one instead of creating another.
    EXPECT_EQ(FormGraphSetting::showFromMenu(), w);
    // The QPointer becomes null when the window is destroyed, so it can be tested without touching
    // a deleted object.
    QPointer<FormGraphSetting> watch(w);
    w->close();
    // The main window is released on closing, before the settings window is actually deleted.
    EXPECT_TRUE(mainWindow->isEnabled());
    // No event loop runs here, so the pending deletion is carried out by hand. After it, loaded()
    // must no longer return the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(FormGraphSetting::loaded(), nullptr);
}
