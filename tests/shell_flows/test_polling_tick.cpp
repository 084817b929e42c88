/*
 * Drives one polling tick at a time against a recorder that stands in for the real actions and
 * notes each step by name. The tests compare the joined names with the expected order, then look
 * at the request flags, the stored times and the active state. The recorder and the tick share the
 * active state, so a step can ask for a disconnect while the tick is under way. A step can also be
 * made to throw, to show that the failure is reported and later steps still run.
 */
#include "oscilloscope/model/Oscilloscope.h"
#include "core/ELM327_Info.h"
#include "shell/flows/PollingTick.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace velkari;

// Placed in QString's namespace, where GoogleTest looks for it, so that failed comparisons print
// the text itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Records every step the tick asks for, in order; steps may fail or ask for a disconnect.
class RecordingActions : public TickActions {
public:
    // Keeps a reference, not a copy: record() must change the same variable that the tick reads.
    explicit RecordingActions(std::int32_t& active) : active_(active) {}

    QStringList steps;
    QStringList failures;
    double clock = 1000;
    bool graphOnShow = false;
    QString failAt;        // this step throws
    QString disconnectAt;  // the disconnect button is pressed while this step waits
    int liveGroups = 1;    // live groups the live-data step runs while the tick runs

    void disarmTimer() override { record("disarm"); }
    void armTimer() override { record("arm"); }
    double readClock() override { return clock; }
    void updateBattery() override { record("battery"); }
    void runLiveData(double, const std::function<bool()>& tickRunning) override
    {
        // Asks before each group, so a disconnect requested during live0 keeps live1 and live2
        // from running.
        for (int i = 0; i < liveGroups; ++i)
            if (tickRunning())
                record(QStringLiteral("live%1").arg(i));
    }
    void readCodes(const QString& mode) override { record("codes" + mode); }
    void clearCodes() override { record("clear"); }
    void informationList() override { record("list"); }
    void enableRequestButtons() override { record("buttons"); }
    void speak() override { record("speak"); }
    void logSample(double) override { record("log"); }
    bool graphVisible() override { return graphOnShow; }
    void runGraph(double) override { record("graph"); }
    void disconnect() override { record("disconnect"); }
    void reportFailure(const QString& text) override { failures << text; }

private:
    void record(const QString& step)
    {
        // The step is noted before it disconnects or throws, so a failing step still appears in
        // the expected order.
        steps << step;
        if (step == disconnectAt)
            active_ = TickActive::DisconnectRequested;
        if (step == failAt)
            throw std::runtime_error("port vanished");
    }
    std::int32_t& active_;
};

class PollingTick : public ::testing::Test {
public:
    // Makes battery and graph due: the clock reads 1000, both last ran at 0 and both have a cycle
    // of 100. Request flags, active state and recorder are not reset here, so tests that loop over
    // cases reset those they change.
    void SetUp() override
    {
        device.Param_ALL_Clear();
        graph.Param_ALL_Clear();
        device.FunctionBusyFlag = 0;
        device.t_BATT_Check = 1;
        device.BattVolt_cycle = 100;
        device.BattVolt_lasttime = 0;
        device.SpeechInstallCheck = 1;
        device.t_LogSave_Enable = 1;
        graph.t_sampling_time = 100;
        graph.t_sampling_timer_x = 0;
    }
    QStringList tick()
    {
        TickState state{device, graph, flags, active};
        runPollingTick(state, actions);
        // The recorder's list grows over several ticks; clear it before a tick that is to be
        // compared alone.
        return actions.steps;
    }
    ELM327_Info device;
    Oscilloscope graph;
    std::int32_t flags = 0;
    std::int32_t active = TickActive::Idle;
    RecordingActions actions{active};
};

TEST_F(PollingTick, RunsEveryDueStepInItsFixedOrderAndRearms)
{
    flags = ModeEvent::StoredCodes | ModeEvent::PendingCodes | ModeEvent::ClearCodes | ModeEvent::InformationList;
    actions.graphOnShow = true;
    // The buttons are enabled again after each request, not once at the end, and the information
    // list comes after speech, apart from the other three requests.
    EXPECT_EQ(tick().join(u' '), "disarm battery live0 codes03 buttons codes07 buttons clear buttons speak list buttons "
                                 "log graph arm");
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(active, TickActive::Idle);
    // The times stored for the tick, the battery and the graph are all the recorder's clock value.
    EXPECT_EQ(device.t_nowtime, 1000);
    EXPECT_EQ(device.BattVolt_lasttime, 1000);
    EXPECT_EQ(graph.t_sampling_timer_x, 1000);
    EXPECT_EQ(device.FunctionBusyFlag, 0);
}

TEST_F(PollingTick, StepsThatAreNotDueOrSwitchedOffAreLeftOut)
{
    struct Case {
        const char* name;
        std::function<void(PollingTick&)> setUp;
        const char* expected;
    };
    // With the clock at 1000 and a cycle of 100, a last time of 950 is too recent, while 900 is
    // exactly due and runs. A busy line leaves out the battery step only; live data still runs.
    // The graph needs both to be visible and to be due.
    const std::vector<Case> cases = {
        {"battery off", [](PollingTick& t) { t.device.t_BATT_Check = 0; }, "disarm live0 speak log arm"},
        {"battery cycle not passed", [](PollingTick& t) { t.device.BattVolt_lasttime = 950; }, "disarm live0 speak log arm"},
        {"battery cycle exactly passed", [](PollingTick& t) { t.device.BattVolt_lasttime = 900; },
         "disarm battery live0 speak log arm"},
        {"line busy", [](PollingTick& t) { t.device.FunctionBusyFlag = 1; }, "disarm live0 speak log arm"},
        {"no speech engine", [](PollingTick& t) { t.device.SpeechInstallCheck = 0; }, "disarm battery live0 log arm"},
        {"logging off", [](PollingTick& t) { t.device.t_LogSave_Enable = 0; }, "disarm battery live0 speak arm"},
        {"graph hidden", [](PollingTick& t) { t.actions.graphOnShow = false; }, "disarm battery live0 speak log arm"},
        {"graph not due", [](PollingTick& t) { t.actions.graphOnShow = true; t.graph.t_sampling_timer_x = 950; },
         "disarm battery live0 speak log arm"},
    };
    for (const Case& c : cases) {
        SetUp();
        actions.steps.clear();
        actions.graphOnShow = false;
        c.setUp(*this);
        EXPECT_EQ(tick().join(u' '), c.expected) << c.name;
    }
}

TEST_F(PollingTick, GraphHiddenLeavesItsClockAlone)
{
    graph.t_sampling_timer_x = 5;
    tick();
    // Its cycle has long passed (1000 - 5 = 995), but a hidden graph does not move its last time
    // on.
    EXPECT_EQ(graph.t_sampling_timer_x, 5);
}

TEST_F(PollingTick, DisconnectRequestedBetweenTicksSkipsEveryGuardedStepButTheGraph)
{
    active = TickActive::DisconnectRequested;
    flags = ModeEvent::StoredCodes;
    actions.graphOnShow = true;
    // The timer is not armed again: the tick ends with the disconnect instead.
    EXPECT_EQ(tick().join(u' '), "disarm graph disconnect");
    EXPECT_EQ(flags, ModeEvent::StoredCodes) << "a request left when the disconnect runs stays queued";
    EXPECT_EQ(active, TickActive::DisconnectRequested);
}

TEST_F(PollingTick, DisconnectRequestedDuringAStepSkipsTheLaterOnes)
{
    struct Case {
        const char* waitingStep;
        const char* expected;
    };
    // The waiting step itself finishes, and so does the button step that belongs to a code
    // request. After that only the graph and the disconnect follow; the queued list, the log and
    // the arming drop out.
    const std::vector<Case> cases = {
        {"battery", "disarm battery graph disconnect"},
        {"live0", "disarm battery live0 graph disconnect"},
        {"codes03", "disarm battery live0 live1 live2 codes03 buttons graph disconnect"},
        {"speak", "disarm battery live0 live1 live2 codes03 buttons speak graph disconnect"},
    };
    for (const Case& c : cases) {
        SetUp();
        // The case before leaves a disconnect requested and SetUp does not undo it; without this
        // line the tick would skip its guarded steps from the start.
        active = TickActive::Idle;
        actions.steps.clear();
        actions.liveGroups = 3;
        actions.graphOnShow = true;
        actions.disconnectAt = QString::fromLatin1(c.waitingStep);
        flags = ModeEvent::StoredCodes | ModeEvent::InformationList;
        EXPECT_EQ(tick().join(u' '), c.expected) << c.waitingStep;
    }
}

TEST_F(PollingTick, AFailingStepIsReportedAndTheTickGoesOn)
{
    const std::vector<const char*> failing = {"battery", "live0", "codes03", "speak", "list", "log", "graph"};
    for (const char* step : failing) {
        SetUp();
        active = TickActive::Idle;
        actions.steps.clear();
        actions.failures.clear();
        actions.graphOnShow = true;
        actions.failAt = QString::fromLatin1(step);
        flags = ModeEvent::StoredCodes | ModeEvent::InformationList;
        const QStringList steps = tick();
        // The order is the same whichever step fails: buttons come back even after a failed
        // request, and the timer is armed again, so polling continues.
        EXPECT_EQ(steps.join(u' '), "disarm battery live0 codes03 buttons speak list buttons log graph arm") << step;
        // Checked before entry 0 is read, and it also shows that one failure is reported once.
        ASSERT_EQ(actions.failures.size(), 1) << step;
        EXPECT_TRUE(actions.failures[0].contains(QStringLiteral("port vanished"))) << step;
        EXPECT_EQ(device.FunctionBusyFlag, 0) << step << ": the line is free again";
        EXPECT_EQ(flags, 0) << step << ": a failed request is not asked again";
        EXPECT_EQ(active, TickActive::Idle) << step;
    }
}

TEST_F(PollingTick, AFailingDisconnectIsReported)
{
    active = TickActive::DisconnectRequested;
    actions.failAt = QStringLiteral("disconnect");
    // An exception that escaped the tick would fail the test here, before the count is looked at.
    tick();
    EXPECT_EQ(actions.failures.size(), 1);
}

} // namespace
