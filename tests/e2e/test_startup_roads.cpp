/*
 * Start-up is driven on the main form against a prepared program folder, and the form, its message
 * boxes and the files left behind are compared with what each road should give. A test arranges
 * stored settings, files and the simulated adapter first and calls startUp() last, since the
 * outcome depends on what start-up finds. A true result means the form is ready for use; a false
 * one means start-up showed a box and closed it. The endings with a box share one parameterised
 * test, while port choice, restored settings and the progress and graph windows have tests of
 * their own.
 */
#include "RoadFixture.h"
#include "platform/widgets/RichTextView.h"
#include "oscilloscope/forms/FormGraph.h"
#include "shell/flows/forms/Form1Bridge.h"
#include "shell/forms/Form2.h"

#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace velkari;
using namespace velkari::test;

namespace {

// The line break is CR LF because the box texts are compared for exact equality; a bare LF would
// fail each ending.
const QString ending = QStringLiteral("\r\nアプリケーションを終了します。");

TEST_F(RoadTest, AFirstStartAcceptsTheTermsSearchesThePortsAndShowsTheAdapter)
{
    ASSERT_TRUE(startUp()) << road->boxLines().join(u'\n').toStdString();
    EXPECT_EQ(form->device.t_TERMS_OF_USE, 1);
    EXPECT_EQ(form->device.Select_ELM327_COM, 1);
    ASSERT_EQ(form->Cmb_Serect_Device->count(), 1);
    EXPECT_EQ(form->Cmb_Serect_Device->itemText(0), QStringLiteral("COM 1"));
    EXPECT_EQ(form->TB_ODB_Hard_Version->text(), QStringLiteral("ELM327 v1.5"));
    EXPECT_TRUE(form->Bt_Connect->isEnabled());
    EXPECT_FALSE(form->Bt_Disconnect->isEnabled());
    EXPECT_FALSE(form->Bt_Get_Mode03->isEnabled());
    EXPECT_EQ(form->device.FunctionBusyFlag, 0);
    EXPECT_EQ(form->ApplicationOpenFlag, 1);
    EXPECT_EQ(form->device.ExcelInstallCheck, 1);
    // Both sides are booleans: alarm bytes are loaded exactly when alarm.wav lies in the folder,
    // so the test also holds in a build without the sound. A single byte counts as no sound.
    EXPECT_EQ(form->AlarmFile.size() > 1, QFileInfo::exists(fileInFolder(QStringLiteral("alarm.wav"))));
    EXPECT_FALSE(form->bridge().flows().DiagDB_P.DTC_Mean_P(0, 1, 3, 3).isEmpty()) << "catalogues filled";
    EXPECT_TRUE(boxTexts().isEmpty());
}

// One way for start-up to end. arrange runs on the fixture before startUp(), and box is the full
// text of the one box expected.
struct EndingCase {
    const char* name;
    std::function<void(RoadTest&)> arrange;
    QString box;
    // Whether config.dat exists afterwards. Only existence is checked, and both cases that expect
    // true call storeSettings() beforehand.
    bool settingsWritten;
};

class StartUpEnding : public RoadTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(StartUpEnding, ShowsItsBoxClosesAndLeavesTheMainViewFileAlone)
{
    const EndingCase& c = GetParam();
    // A marker stands in for the main view of an earlier run. Had the ending saved its own view,
    // these four bytes would be gone. The file is closed before startUp() so that the marker is on
    // disk by then.
    QFile lglist(fileInFolder(QStringLiteral("lglist.dat")));
    ASSERT_TRUE(lglist.open(QIODevice::WriteOnly));
    lglist.write("kept");
    lglist.close();
    c.arrange(*this);
    EXPECT_FALSE(startUp());
    // Comparing with a one-element list also rejects a second box, not just a wrong text.
    EXPECT_EQ(boxTexts(), QStringList{c.box});
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(lglist.open(QIODevice::ReadOnly));
    EXPECT_EQ(lglist.readAll(), QByteArray("kept"));
    EXPECT_EQ(QFileInfo::exists(fileInFolder(QStringLiteral("config.dat"))), c.settingsWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, StartUpEnding,
    ::testing::Values(
        EndingCase{"TermsRefused",
                   [](RoadTest& t) { t.refuseTerms = true; },
                   QStringLiteral("使用許諾契約書に同意しない場合、アプリケーションは使用できません。") + ending, false},
        // A stored terms flag that is neither 0 nor 1 is kept: no terms window, and the start-up ends.
        EndingCase{"TermsStoredAsTwo", [](RoadTest& t) { t.storeSettings([](ELM327_Info& d) { d.t_TERMS_OF_USE = 2; }); },
                   QStringLiteral("使用許諾契約書に同意しない場合、アプリケーションは使用できません。") + ending, true},
        EndingCase{"NoAdapter", [](RoadTest& t) { t.storeSettings(); t.sim->setSilent(true); },
                   QStringLiteral("デバイスが見つかりません。") + ending, true},
        EndingCase{"NoCompanionLibrary", [](RoadTest& t) { t.removeCompanionLibrary(); },
                   QStringLiteral("vnx200.dll が見つかりません。\r\nvnx200.dll は同梱のものを使用してください。") + ending, false}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(RoadTest, WithNoAdapterFoundTheSavedPortIsKeptForTheNextStart)
{
    // The comment travels with the port, so the read-back shows that the stored settings survive
    // as a whole and not only the port number.
    storeSettings([](ELM327_Info& d) {
        d.Select_ELM327_COM = 1;
        d.t_LogComment = QStringLiteral("前回のコメント");
    });
    sim->setSilent(true);
    EXPECT_FALSE(startUp());
    const ELM327_Info saved = storedSettings();
    EXPECT_EQ(saved.Select_ELM327_COM, 1);
    EXPECT_EQ(saved.t_LogComment, QStringLiteral("前回のコメント"));
}

TEST_F(RoadTest, ASavedPortWhereTheAdapterAnswersIsTakenWithoutASearch)
{
    storeSettings();
    ASSERT_TRUE(startUp());
    EXPECT_EQ(form->Cmb_Serect_Device->itemText(0), QStringLiteral("COM 1"));
    // The count is exact: one more probe of the same port, as a search would make, gives 3 and
    // fails.
    EXPECT_EQ(sim->received().count(QStringLiteral("AT I")), 2) << "one probe and the identification";
}

TEST_F(RoadTest, TheStoredMainViewAndDistanceSwitchesAreRestored)
{
    storeSettings([](ELM327_Info& d) {
        d.odd_met_BtOn1 = 1;
        d.odd_met_Cnt1 = 321;
        d.t_LogComment = QStringLiteral("試走");
    });
    {
        RichTextView view;
        view.setText(QStringLiteral("前回の記録"));
        QFile file(fileInFolder(QStringLiteral("lglist.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(view.textRtf());
    }
    ASSERT_TRUE(startUp());
    // Only the beginning is compared, which leaves room for text that start-up puts after the
    // restored view.
    EXPECT_TRUE(mainView().startsWith(QStringLiteral("前回の記録")));
    EXPECT_TRUE(form->CB_Odd_On(0)->isChecked());
    // The reverse switch was not set in the stored settings, so it shows that restoring one switch
    // does not turn on its neighbour.
    EXPECT_FALSE(form->CB_Odd_Rev(0)->isChecked());
    EXPECT_EQ(form->TB_Odd_Meter(0)->text(), QStringLiteral("321"));
    EXPECT_EQ(form->TB_LogComment->text(), QStringLiteral("試走"));
}

} // namespace

namespace {

TEST_F(RoadTest, WithAdaptersOnCom3AndCom7TheLowestIsChosenAfterProbingEveryPort)
{
    storeSettings([](ELM327_Info& d) { d.Select_ELM327_COM = 5; }); // the saved port no longer answers
    // The simulator must leave COM 1 before it is linked as COM 3. Otherwise it would still answer
    // on the lower port and 1 would be chosen instead of 3.
    QFile::remove(fileInFolder(QStringLiteral("ports/COM1")));
    ASSERT_TRUE(sim->linkComPort(3, folder()));
    sim::Elm327Sim second;
    ASSERT_TRUE(second.linkComPort(7, folder()));
    ASSERT_TRUE(startUp());
    EXPECT_EQ(form->device.Select_ELM327_COM, 3);
    ASSERT_EQ(form->Cmb_Serect_Device->count(), 1);
    EXPECT_EQ(form->Cmb_Serect_Device->itemText(0), QStringLiteral("COM 3"));
    EXPECT_EQ(form->device.COM_Port_Enable(7), 1) << "the search goes on after the first adapter";
    EXPECT_EQ(second.received().count(QStringLiteral("AT I")), 1) << "COM 7 was probed, not identified";
    QWidget* bar = form->form2->Pic_ProgressBar(1);
    // The second picture slides along the first: it begins at x = 0 and has run its course when x
    // equals the first one's width.
    EXPECT_EQ(bar->x(), form->form2->Pic_ProgressBar(0)->width()) << "the bar moved to its end";
}

TEST_F(RoadTest, AQuickProbeThatFindsTheAdapterLeavesTheProgressBarWhereItWas)
{
    storeSettings();
    ASSERT_TRUE(startUp());
    EXPECT_EQ(form->form2->Pic_ProgressBar(1)->x(), 0);
    EXPECT_FALSE(form->form2->isVisible());
}

TEST_F(RoadTest, TheGraphWindowFollowsItsSettingAndItsGridIsDrawnEitherWay)
{
    for (const std::int32_t view : {1, 0}) {
        storeSettings([&](ELM327_Info& d) { d.t_View_Oscillo = view; });
        ASSERT_TRUE(startUp());
        FormGraph& graph = form->bridge().graphWindow();
        EXPECT_EQ(graph.isVisible(), view == 1) << view;
        EXPECT_FALSE(graph.PIC_Graph->pixmap().isNull()) << view;
        // Road works on the form by reference, so it goes first. Dropping both also lets the
        // second pass, with the setting at 0, start from a new form instead of the window left by
        // the first.
        road.reset();
        form.reset();
    }
}

} // namespace
