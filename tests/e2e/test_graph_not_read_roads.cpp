// The graph window of the real program while the adapter answers wrongly, or not at all, with its
// port open: the values it did not give are gaps in the trace and fire no trigger.
#include "ReplyFaultCases.h"
#include "RoadFixture.h"
#include "livedata/PidTable.h"
#include "oscilloscope/GraphMath.h"
#include "oscilloscope/GraphRaster.h"
#include "oscilloscope/forms/FormGraph.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QLabel>

using namespace velkari;
using namespace velkari::test;

namespace {

constexpr std::int32_t EngineSpeed = 0x0C;

class GraphNotReadRoad : public RoadTest {
protected:
    ShellFlows& flows() { return form->bridge().flows(); }
    ELM327_Info& device() { return flows().device; }
    Oscilloscope& graph() { return flows().OscilloDB; }
    FormGraph& graphWindow() { return form->bridge().graphWindow(); }
    const QImage& picture() { return graphWindow().canvas().PIC_Graph(); }

    // Only the engine speed is polled beside the battery, so that even silence keeps ticks short.
    void storeEngineSpeedOnly()
    {
        storeSettings([](ELM327_Info& d) {
            for (const PidRow& row : pidTable())
                d.set_PID_Receive_Enabled(row.pid, row.pid == EngineSpeed ? 1 : 0);
            for (int k = 0; k <= ELM327_Info::DerivedIndexMax; ++k)
                d.set_OP_Enabled(k, 0);
        });
    }
    // Channel 1 the battery voltage, channel 2 the engine speed, the others off; the grid drawn anew.
    void graphBatteryAndEngineSpeed()
    {
        for (std::int32_t c = 1; c <= Oscilloscope::ChannelCount; ++c)
            graph().set_ch_Enable(c, c <= 2 ? 1 : 0);
        graph().set_ch_PID(2, EngineSpeed);
        graphWindow().draw_Graph_zero(graph(), device());
    }
    void setFaults(sim::ReplyFault fault)
    {
        sim->configure([fault](sim::SimState& s) {
            s.liveFault = fault;
            s.batteryFault = fault;
        });
    }
    // The newest samples of a channel in a row that hold no value; the last frame's point of
    // the newest one that holds a value is Array_xy_x of this number.
    int newestGaps(std::int32_t channel)
    {
        int gaps = 0;
        std::int32_t slot = graph::slotBefore(graph().Array_mem_now, Oscilloscope::RingIndexMax);
        while (gaps < Oscilloscope::RingIndexMax && !Oscilloscope::holdsSample(graph().channelSample(channel, slot))) {
            ++gaps;
            slot = graph::slotBefore(slot, Oscilloscope::RingIndexMax);
        }
        return gaps;
    }
    // Whether a channel's line colour shows anywhere in the plot between these x (inclusive).
    bool traced(std::int32_t channel, int fromX, int toX)
    {
        const QRgb colour = graph::colourFromBgr(graph().ch_LineColor(channel)) & 0xFFFFFF;
        const QImage& image = picture();
        for (int y = 0; y < graph().graph_height + 1; ++y)
            for (int x = fromX; x <= toX && x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == colour)
                    return true;
        return false;
    }
};

class GraphWrongAnswers : public GraphNotReadRoad, public ::testing::WithParamInterface<FaultCase> {};

// The newest sample lies at x 517 (the plot's right edge); a tick of 100 ms or more is 3 pixels or more.
TEST_P(GraphWrongAnswers, TheTraceBreaksOffWhileNothingIsReadAndResumesWithTheReadings)
{
    storeEngineSpeedOnly();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(graphWindow().isVisible());
    graphBatteryAndEngineSpeed();
    ASSERT_TRUE(road->liveValues(15));
    ASSERT_TRUE(traced(1, 505, 517)) << "the battery is drawn up to the newest sample";
    ASSERT_TRUE(traced(2, 505, 517)) << "and the engine speed";

    setFaults(GetParam().fault);
    ASSERT_TRUE(road->liveValues(10)) << road->failedStep().toStdString();
    EXPECT_EQ(form->Lb_BATT->text(), QStringLiteral("--- V"));
    for (std::int32_t channel : {1, 2}) {
        SCOPED_TRACE(channel);
        const int gaps = newestGaps(channel);
        ASSERT_GE(gaps, 1) << "the newest samples hold none";
        const int newestReadX = graph().Array_xy_x(gaps);
        EXPECT_FALSE(traced(channel, newestReadX + 1, 523)) << "no frozen line right of the newest reading";
    }
    EXPECT_GE(newestGaps(1), GetParam().fault == sim::ReplyFault::Silence ? 1 : 5);

    setFaults(sim::ReplyFault::None);
    ASSERT_TRUE(road->liveValues(10));
    EXPECT_NE(form->Lb_BATT->text(), QStringLiteral("--- V"));
    EXPECT_TRUE(traced(1, 505, 517)) << "the battery line resumes";
    EXPECT_TRUE(traced(2, 505, 517)) << "the engine speed line resumes";
    ASSERT_TRUE(road->disconnect());
}

INSTANTIATE_TEST_SUITE_P(Faults, GraphWrongAnswers, ::testing::ValuesIn(wrongAnswerFaults), faultCaseName);
INSTANTIATE_TEST_SUITE_P(Silent, GraphWrongAnswers, ::testing::Values(FaultCase{"Silence", sim::ReplyFault::Silence}),
                         faultCaseName);

// The model still holds the voltage of the last connection when the adapter stops answering the
// battery read: a rising trigger below it must wait for a voltage that is read.
TEST_F(GraphNotReadRoad, ATriggerDoesNotFireOnAVoltageThatWasNotRead)
{
    storeEngineSpeedOnly();
    ASSERT_TRUE(connected());
    graphBatteryAndEngineSpeed();
    ASSERT_TRUE(road->liveValues(5));
    ASSERT_TRUE(road->disconnect());
    const double level = device().BattVoltMaked - 1;
    ASSERT_GT(level, 0) << "a voltage was read";
    graph().set_ch_Trigger(1, 1);
    graph().set_ch_TriggerType(1, 0);
    graph().set_PID_Trigger_Value(0, level);
    graphWindow().draw_Graph_zero(graph(), device());

    setFaults(sim::ReplyFault::Garbage);
    ASSERT_TRUE(road->connect());
    ASSERT_TRUE(road->liveValues(10));
    EXPECT_EQ(graph().trig_State(1), Oscilloscope::TriggerArmed) << "nothing fired";
    EXPECT_EQ(picture(), graphWindow().canvas().PIC_Graph_BG2()) << "the empty grid stays on show";

    setFaults(sim::ReplyFault::None);
    ASSERT_TRUE(road->liveValues(5));
    EXPECT_EQ(graph().trig_State(1), Oscilloscope::TriggerCapturing) << "the first voltage read fires";
    EXPECT_TRUE(Oscilloscope::holdsSample(graph().channelSample(1, graph().trig_mem_array)));
    EXPECT_TRUE(traced(1, 6, 246)) << "the capture is drawn up to the trigger position";
    ASSERT_TRUE(road->disconnect());
}

} // namespace
