/*
 * Runs the adapter reset against a simulated ELM327 on COM1, partly through the settings window
 * and partly by calling AdapterReset::resetAdapter directly. The window asks first; the reset then
 * opens the port, sends AT WS, AT Z and AT D in that order and reports the steps whose replies
 * confirmed them. ELM327_Header_ON goes to 0 when a step is confirmed and is kept when none is.
 * Tests read the results from the recorded message boxes, the commands the simulator received and
 * the model.
 */
#include "CommonSettingFixture.h"
#include "settings/AdapterReset.h"
#include "sim/Elm327Sim.h"

#include <QElapsedTimer>
#include <QTimer>

using namespace velkari;
using velkari::test::CommonSettingWindowTest;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// Listed in sending order, so comparing it with received() checks the sequence and also that
// nothing else was sent.
const QStringList allThree{QStringLiteral("AT WS"), QStringLiteral("AT Z"), QStringLiteral("AT D")};

// The settings window open over a simulated adapter linked as COM1, as the saved port.
class AdapterResetTest : public CommonSettingWindowTest {
protected:
    void SetUp() override
    {
        CommonSettingWindowTest::SetUp();
        sim = std::make_unique<sim::Elm327Sim>();
        ASSERT_FALSE(sim->slavePath().isEmpty());
        ASSERT_TRUE(sim->linkComPort(1));
        device().Select_ELM327_COM = 1;
        // Both header flags start at 1, so the tests can tell the one a reset clears from the one
        // it leaves alone.
        device().ELM327_Header_ON = 1;
        device().t_HeaderON_OFF_set = 1;
    }
    void TearDown() override
    {
        // The port is closed while the simulator still exists, and the simulator goes before the
        // base class unloads the window.
        main.comm.set_PortOpen(false);
        sim.reset();
        CommonSettingWindowTest::TearDown();
    }

    // Presses "ELM327を初期化する", answering the question with OK; returns the final box's text.
    QString resetThroughTheWindow()
    {
        MessageBox::clear();
        // Queued before the click, because the question is answered while the click is still
        // running. The history then holds the question at 0 and the result at 1; with another
        // count an empty string is returned, which fails the caller's comparison.
        MessageBox::queueAnswer(MessageBox::Ok);
        button("Bt_ELM_Clear")->click();
        EXPECT_EQ(MessageBox::history().size(), 2);
        return MessageBox::history().size() == 2 ? MessageBox::history()[1].text : QString();
    }

    // Replies as the adapter writes them: echo, the line, a blank line and the prompt.
    void answer(const char* command, const char* line, int gapMs = 30)
    {
        // The reply is scripted as two pieces, the echo first; a larger gapMs makes the adapter
        // answer later.
        sim->script(QLatin1String(command), {QLatin1String(command) + u'\r', u8(line) + QStringLiteral("\r\r>")}, gapMs);
    }

    std::unique_ptr<sim::Elm327Sim> sim;
};

} // namespace

TEST_F(AdapterResetTest, DecliningTheQuestionTouchesNeitherPortNorModel)
{
    open();
    // Cancel has to end the matter before the port is opened: one box, no commands and the header
    // flag still 1.
    MessageBox::queueAnswer(MessageBox::Cancel);
    button("Bt_ELM_Clear")->click();
    ASSERT_EQ(MessageBox::history().size(), 1);
    EXPECT_EQ(MessageBox::history()[0].text, u8("COM1のELM327デバイスを初期化します。\r\nよろしいですか？"));
    EXPECT_EQ(MessageBox::history()[0].style, MessageBox::OkCancel | MessageBox::Exclamation);
    EXPECT_EQ(MessageBox::history()[0].caption, device().Application_title);
    EXPECT_TRUE(sim->received().isEmpty());
    EXPECT_FALSE(main.comm.PortOpen());
    EXPECT_EQ(device().ELM327_Header_ON, 1);
}

TEST_F(AdapterResetTest, AConfirmingAdapterIsResetInThreeStepsTwiceInARow)
{
    open();
    button("CB_Safemode")->click(); // a control changed before the reset stays as it is
    // The second run shows that the first left the port and the window ready for another reset.
    for (int run = 0; run < 2; ++run) {
        sim->clearReceived();
        // The first run cleared this flag, so it is raised again to give the check for 0 a
        // meaning.
        device().ELM327_Header_ON = 1;
        EXPECT_EQ(resetThroughTheWindow(), u8("初期化を完了しました\r\nCOM1\r\n"
                                              "ソフトウェアリセット・・・OK\r\n"
                                              "オールリセット完了・・・OK\r\n"
                                              "工場出荷状態へ初期化・・・OK\r\n")) << run;
        EXPECT_EQ(MessageBox::history()[1].style, MessageBox::OkCancel);
        EXPECT_EQ(MessageBox::history()[1].caption, device().Application_title);
        EXPECT_EQ(sim->received(), allThree);
        EXPECT_FALSE(main.comm.PortOpen());
        EXPECT_EQ(device().ELM327_Header_ON, 0);
        EXPECT_EQ(device().t_HeaderON_OFF_set, 1);
    }
    EXPECT_NE(FormCommonSetting::loaded(), nullptr);
    EXPECT_TRUE(FormCommonSetting::loaded()->isEnabled());
    // The changed check box lives in the control alone until OK is pressed, so the reset must
    // neither undo it nor store it in the model.
    EXPECT_TRUE(checked("CB_Safemode"));
    EXPECT_EQ(device().ELM327_Safemode, 0);
}

TEST_F(AdapterResetTest, OnlyConfirmedStepsAreReported)
{
    struct Case {
        const char* what;
        std::function<void()> adapter;
        const char* text;
        std::int32_t headerOn;
    };
    // One confirmed step is enough for the completed text, which lists just the confirmed steps;
    // the failure text needs all three to miss. In the late case the reply to AT Z comes with a
    // 2100 ms gap and its line is missing, yet AT D is still sent and confirmed. headerOn follows
    // the same split: 0 with some step confirmed, 1 with none.
    const Case cases[] = {
        {"identification without ELM: only the factory defaults confirm",
         [&] { sim->configure([](sim::SimState& s) { s.identification = QStringLiteral("OBDII v1.5"); }); },
         "初期化を完了しました\r\nCOM1\r\n工場出荷状態へ初期化・・・OK\r\n", 0},
        {"a full reset answered after more than two seconds",
         [&] { answer("AT Z", "ELM327 v1.5", 2100); },
         "初期化を完了しました\r\nCOM1\r\nソフトウェアリセット・・・OK\r\n工場出荷状態へ初期化・・・OK\r\n", 0},
        {"nothing confirmed",
         [&] {
             // The adapter does answer here, but none of these three replies counts as a
             // confirmation.
             answer("AT WS", "?");
             answer("AT Z", "ERROR");
             answer("AT D", "NO");
         },
         "初期化できません\r\nELM327に異常があります", 1},
    };
    for (const Case& c : cases) {
        // A new simulator per case drops earlier scripts and received commands. The case lambdas
        // reach sim through the fixture, so they act on this one.
        sim = std::make_unique<sim::Elm327Sim>();
        ASSERT_TRUE(sim->linkComPort(1));
        c.adapter();
        device().ELM327_Header_ON = 1;
        const AdapterReset::Outcome outcome = AdapterReset::resetAdapter(device(), main.comm);
        EXPECT_EQ(AdapterReset::finalText(1, outcome), u8(c.text)) << c.what;
        EXPECT_EQ(sim->received(), allThree) << c.what;
        EXPECT_EQ(device().ELM327_Header_ON, c.headerOn) << c.what;
        EXPECT_FALSE(main.comm.PortOpen()) << c.what;
    }
}

TEST_F(AdapterResetTest, APortThatDoesNotOpenSendsNothingAndChangesNothing)
{
    open();
    // COM1 is the one port linked in SetUp, so neither 0 nor 5 leads to the simulator.
    for (std::int32_t port : {0, 5}) {
        device().Select_ELM327_COM = port;
        EXPECT_EQ(resetThroughTheWindow(), u8("初期化できません\r\n通信に異常があります")) << port;
        // The question names the configured port before it is tried, so even COM0 appears in it.
        EXPECT_EQ(MessageBox::history()[0].text,
                  QStringLiteral("COM%1").arg(port) + u8("のELM327デバイスを初期化します。\r\nよろしいですか？"));
        EXPECT_TRUE(sim->received().isEmpty()) << port;
        EXPECT_EQ(device().ELM327_Header_ON, 1) << port;
        EXPECT_EQ(device().t_HeaderON_OFF_set, 1) << port;
        EXPECT_EQ(device().Select_ELM327_COM, port);
    }
}

TEST_F(AdapterResetTest, APortHeldElsewhereCountsAsNotOpened)
{
    // A second control takes COM1 first, so the reset cannot open a port that does exist; it has
    // to stop there, without sending a command.
    SerialControl other;
    other.set_CommPort(1);
    other.set_PortOpen(true);
    ASSERT_TRUE(other.PortOpen());
    const AdapterReset::Outcome outcome = AdapterReset::resetAdapter(device(), main.comm);
    other.set_PortOpen(false);
    EXPECT_FALSE(outcome.portOpened);
    EXPECT_TRUE(sim->received().isEmpty());
    EXPECT_EQ(device().ELM327_Header_ON, 1);
}

TEST_F(AdapterResetTest, ASilentAdapterFailsEachStepAfterItsWindow)
{
    sim->setSilent(true);
    QElapsedTimer timer;
    timer.start();
    const AdapterReset::Outcome outcome = AdapterReset::resetAdapter(device(), main.comm);
    // Three steps wait at least 3000 ms each, so a silent adapter costs 9000 ms or more; a failed
    // step does not cut the remaining ones short.
    EXPECT_GE(timer.elapsed(), 3 * 3000);
    EXPECT_TRUE(outcome.portOpened);
    // Silence gives -5 for each step while the port still counts as opened, which selects the
    // adapter's failure text rather than the communication one.
    for (std::int32_t step : outcome.steps)
        EXPECT_EQ(step, -5);
    EXPECT_EQ(AdapterReset::finalText(1, outcome), u8("初期化できません\r\nELM327に異常があります"));
    EXPECT_EQ(device().ELM327_Header_ON, 1);
}

TEST_F(AdapterResetTest, TheWindowCannotBeClosedWhileTheAdapterIsReset)
{
    // The 300 ms gap stretches the first step, so the timer at 350 ms fires while commands are
    // still due.
    answer("AT WS", "ELM327 v1.5", 300);
    open();
    button("CB_Add_SensorData")->click();
    bool triedDuringReset = false;
    // The click on the reset button blocks the test, so the attempts to leave come from a timer
    // served while the reset processes events. Fewer than three received commands means the reset
    // was still under way.
    QTimer::singleShot(350, [&] {
        triedDuringReset = sim->received().size() < 3;
        button("Bt_OK")->click();
        FormCommonSetting::loaded()->close();
    });
    // Its check for two boxes also shows that the attempts to leave raised no box of their own.
    resetThroughTheWindow();
    // Had the close gone through, a pending deletion would be carried out here, so the check on
    // loaded() cannot pass merely by coming too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(triedDuringReset);
    ASSERT_NE(FormCommonSetting::loaded(), nullptr);
    EXPECT_EQ(device().t_Add_SensorData, 0);
    EXPECT_FALSE(main.mainEnabled);
    // The same button works again once the reset is over, and now stores the change that the
    // earlier click on it did not.
    press("Bt_OK");
    EXPECT_EQ(device().t_Add_SensorData, 1);
}
