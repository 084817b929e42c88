/*
 * Checks the triggered display, which draws nothing while channels are armed and then builds a
 * picture around the sample that fired. The steps helper feeds values through draw_trig_Graph,
 * which samples the device, runs each channel's trigger and moves the ring on. A channel goes from
 * armed (state 0) to capturing when its value crosses the level, then to hold-off, and is armed
 * again once a reading back below the level is seen. The left half grows back from the trigger,
 * the right half forward; trig_mem_array and trig_ch_now tell which sample and which channel the
 * picture is built around.
 */
#include "GraphFixture.h"

#include "oscilloscope/GraphRaster.h"
#include "oscilloscope/TriggerDrawing.h"


using namespace velkari;
using namespace velkari::test;

namespace {

constexpr QRgb textGrey = 0xE6E6E6;
constexpr std::int32_t Capturing = Oscilloscope::TriggerCapturing;
constexpr std::int32_t HoldOff = Oscilloscope::TriggerHoldOff;

// Channel 1 alone, battery voltage with its trigger on at 11 V rising; steps 100 ms apart.
// 10 V lies at y 131, 12 V at y 111 (3 V per division above ground 1).
class TriggerDrawingTest : public GraphTest {
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        onlyChannel(1);
        model->set_ch_Trigger(1, 1);
        drawGrid();
    }

    void steps(std::int32_t count, double value, bool read = true)
    {
        // The flag stays as set until the next call, so a later call with the default read = true
        // ends a run of steps not read.
        device->set_PID_Receive_Read(0, read ? 1 : 0);
        for (std::int32_t k = 0; k < count; ++k) {
            device->BattVoltMaked = value;
            canvas->draw_trig_Graph(*model, *device, clock);
            // The clock runs on from call to call, so samples stay 100 ms and 3 pixels apart even
            // when a test feeds them in several parts.
            clock += 100;
        }
    }
    // Steps in which the battery was not read: the model still holds its last value.
    void unreadSteps(std::int32_t count, double heldValue) { steps(count, heldValue, false); }

    QRgb colour(std::int32_t c) const { return bgr(model->ch_LineColor(c)); }
    const QImage& shown() const { return canvas->PIC_Graph(); }
    bool traced(QRect area, std::int32_t c = 1) const { return anyPixel(shown(), area, colour(c)); }

    double clock = 100000;
};

} // namespace

TEST_F(TriggerDrawingTest, PictureStaysUntouchedWhileEveryChannelIsArmed)
{
    steps(40, 10);
    EXPECT_EQ(model->trig_State(1), 0);
    EXPECT_TRUE(sameArea(shown(), canvas->PIC_Graph_BG2(), shown().rect()));
    EXPECT_EQ(model->Array_mem_now, 40) << "the ring advances all the same";
    EXPECT_EQ(model->Array_mem_old, 39);
}

TEST_F(TriggerDrawingTest, FiringStepDrawsTheLeftHalfWithTheTriggerTexts)
{
    steps(50, 10);
    steps(1, 12);
    EXPECT_EQ(model->trig_State(1), Capturing);
    // Steps 0 to 49 are at 10 V, so the 12 V step is in slot 50. The trigger sample sits at x 246,
    // and the left half goes back from there, 3 pixels a step.
    EXPECT_EQ(model->trig_mem_array, 50);
    EXPECT_EQ(model->Array_xy_x(0), 246);
    EXPECT_EQ(model->Array_xy_ch1(0), 111);
    EXPECT_EQ(model->Array_xy_x(1), 243);
    EXPECT_EQ(model->Array_xy_ch1(1), 131);
    EXPECT_TRUE(traced(QRect(100, 131, 140, 1)));
    EXPECT_TRUE(traced(QRect(244, 112, 2, 19)));
    EXPECT_FALSE(traced(QRect(247, 0, 277, 320))) << "no right half yet";
    EXPECT_TRUE(readsAt(shown(), 356, 0, QStringLiteral("Triger: 2024/01/02 09:05:03.007"), textGrey, 517))
        << "whole, before the margin";
    EXPECT_TRUE(readsAt(shown(), 136, 0, QStringLiteral("Auto: ch1"), textGrey));
    EXPECT_TRUE(sameArea(shown(), canvas->PIC_Graph_BG2(), QRect(517, 0, 7, 320))) << "right margin restored";
}

TEST_F(TriggerDrawingTest, RightHalfGrowsOneSampleBehindTheNewest)
{
    steps(50, 10);
    steps(1, 12);
    steps(1, 10);
    // While capturing, the right half ends one sample before the newest. One step after the
    // trigger that leaves the trigger sample alone, which makes no line; with two steps there is a
    // first segment, from x 246 to 249.
    EXPECT_FALSE(traced(QRect(247, 0, 277, 320))) << "the right half holds only the trigger sample";
    steps(1, 10);
    EXPECT_TRUE(traced(QRect(247, 112, 2, 19))) << "trigger sample to the first one after it";
    EXPECT_FALSE(traced(QRect(250, 0, 274, 320))) << "the newest sample is not drawn while capturing";
}

TEST_F(TriggerDrawingTest, CaptureCompletesOnThe91stStepAfterFiringAndFillsThePlot)
{
    steps(50, 10);
    steps(1, 12);
    // Sample n after the trigger lies at x 246 + 3n. The 90th is at 516 and the 91st at 519, the
    // first past the plot's edge at 517. After 90 steps the drawing reaches sample 89 at x 513, so
    // x 515 and 516 are still empty.
    steps(90, 12);
    EXPECT_EQ(model->trig_State(1), Capturing);
    EXPECT_FALSE(traced(QRect(515, 0, 2, 262)));
    steps(1, 12);
    // The complete state begins and ends within one call, so a caller that looks between steps
    // sees capturing and then hold-off.
    EXPECT_EQ(model->trig_State(1), HoldOff) << "complete and into hold-off within the same step";
    EXPECT_TRUE(traced(QRect(515, 111, 2, 1))) << "the completed frame reaches the right edge";
    EXPECT_TRUE(sameArea(shown(), canvas->PIC_Graph_BG2(), QRect(517, 0, 7, 320)));
    // A copy and not a reference: QImage separates the shared pixels when the canvas paints again,
    // so the comparison is with the old picture.
    const QImage held = shown();
    steps(30, 5);
    EXPECT_EQ(shown(), held) << "the completed capture stays on show in hold-off";
}

TEST_F(TriggerDrawingTest, SingleCaptureKeepsItsCountOnShowAndNeverFiresAgain)
{
    model->set_ch_Triggermode(1, 1);
    model->set_ch_Single_Count(1, 1);
    steps(5, 10);
    // One step fires and 91 more complete the capture, which uses up the single count of 1. The
    // channel is still armed again when the value falls, but crossing the level a second time
    // starts nothing.
    steps(92, 12);
    EXPECT_EQ(model->trig_State(1), HoldOff);
    EXPECT_TRUE(readsAt(shown(), 136, 0, QStringLiteral("S: ch1 cnt: 1/1"), textGrey));
    steps(5, 10);
    EXPECT_EQ(model->trig_State(1), 0) << "re-armed";
    const QImage held = shown();
    steps(20, 12);
    EXPECT_EQ(model->trig_State(1), 0);
    EXPECT_EQ(shown(), held);
}

TEST_F(TriggerDrawingTest, SnapshotIsAskedForOnlyWhenACaptureCompletes)
{
    model->set_ch_Snapshot(1, 1);
    steps(5, 10);
    // The firing step and 90 more, one short of completion. The next step completes the capture
    // and sets the flag.
    steps(91, 12);
    EXPECT_EQ(canvas->Trig_Snapshot_Flag, 0);
    steps(1, 12);
    EXPECT_EQ(canvas->Trig_Snapshot_Flag, 1);
}

TEST_F(TriggerDrawingTest, NewerFiringTakesThePictureOver)
{
    model->set_ch_Enable(2, 1);
    model->set_ch_Trigger(2, 1);
    model->set_ch_PID(2, 13);
    drawGrid();
    steps(5, 10);
    device->set_PID_Receive_MakedData(13, 80);
    steps(1, 12);
    EXPECT_EQ(model->trig_ch_now, 2) << "both fired: the higher channel leads";
    EXPECT_TRUE(readsAt(shown(), 136, 0, QStringLiteral("Auto: ch2"), textGrey));

    // Channel 1 completes while channel 2, fired later, still captures: drawn around channel 2.
    model->Memory_ALL_Clear();
    // Speed 0 puts channel 2 back below its level, so in this part channel 1 fires alone at first.
    device->set_PID_Receive_MakedData(13, 0);
    steps(5, 10);
    steps(1, 12);
    steps(20, 12);
    device->set_PID_Receive_MakedData(13, 80);
    steps(1, 12);
    const std::int32_t trigger = model->trig_mem_array;
    // Channel 2 fires 21 steps after channel 1, and 70 more make 91 for channel 1, which completes
    // while channel 2 is at 70.
    steps(70, 12);
    EXPECT_EQ(model->trig_State(1), HoldOff);
    EXPECT_EQ(model->trig_State(2), Capturing);
    EXPECT_EQ(model->trig_ch_now, 2);
    EXPECT_EQ(model->trig_mem_array, trigger);
    // Looked for in channel 1's colour, since its samples are drawn around channel 2's trigger
    // too. The right half ends at sample 69, x 246 + 207 = 453, so nothing reaches x 480.
    EXPECT_FALSE(traced(QRect(480, 0, 37, 262))) << "channel 2's right half is not yet full";
}

TEST_F(TriggerDrawingTest, LeftHalfAtPositionZeroLiesInTheErasedMargin)
{
    model->sch_Position_div = 0;
    drawGrid();
    steps(50, 10);
    steps(3, 12);
    EXPECT_TRUE(sameArea(shown(), canvas->PIC_Graph_BG2(), QRect(0, 0, 6, 320)));
    EXPECT_TRUE(traced(QRect(6, 111, 4, 1)));
}

// Whatever the time base, both halves fit the point tables, the left half never reaches
// samples written after the trigger and the right half never wraps into older ones.
TEST_F(TriggerDrawingTest, BothHalvesStayInTheTablesOnAFullRing)
{
    model->sch_time_div = 86'400'000;
    model->set_PID_Volt_div(0, 30); // the y of a point tells its step: y = 231 - step
    const std::int32_t newestStep = 6000;
    // Steps 0 to 6000 go round the ring almost twice; it still holds steps 3000 to 6000, with the
    // newest in slot 2999.
    fillRing(newestStep + 1, 1000, 100, [](std::int32_t, std::int32_t step) { return double(step); });
    const auto stepOf = [this](std::int32_t k) { return 231 - model->Array_xy_ch1(k); };
    for (std::int32_t state : {Oscilloscope::TriggerCapturing, Oscilloscope::TriggerComplete}) {
        for (std::int32_t after : {0, 1, 1500, 2999, 3000}) {
            // With 3000 samples after the trigger, the trigger itself is the oldest sample still
            // held, so the left half has nothing older to show.
            const std::int32_t triggerStep = newestStep - after;
            model->trig_mem_array = triggerStep % 3001;
            model->trig_ch_now = 1;
            model->set_trig_State(1, state);
            std::int32_t left = -1;
            std::int32_t right = -1;
            making_xy_Graph_trig(*model, left, right);
            SCOPED_TRACE(testing::Message() << "state " << state << ", " << after << " samples after the trigger");
            ASSERT_GE(left, 0);
            ASSERT_LE(right, 3000);
            ASSERT_GE(right, left);
            // The trigger sample is stored twice, as left point 0 and as the first right point at
            // index left + 1, so that both halves start at the middle.
            for (std::int32_t k = 0; k <= left; ++k)
                ASSERT_EQ(stepOf(k), triggerStep - k) << "left point " << k;
            EXPECT_GE(triggerStep - left, newestStep - 3000) << "only samples the ring still holds";
            for (std::int32_t k = left + 1; k <= right; ++k)
                ASSERT_EQ(stepOf(k), triggerStep + (k - left - 1)) << "right point " << k;
            const std::int32_t rightPoints = right - left;
            if (state == Oscilloscope::TriggerCapturing) {
                EXPECT_EQ(rightPoints, after) << "trigger sample up to the one before the newest";
            } else if (after < 3000) {
                EXPECT_EQ(rightPoints, after + 1) << "up to the newest";
            }
            QImage frame = graph::blackLayer(QSize(524, 320));
            // Has no expectation of its own: it runs the drawing over the same index ranges, up to
            // the full tables.
            drawing_xy_Graph_trig(*model, left, right, frame);
        }
    }
}

TEST_F(TriggerDrawingTest, AStepNotReadNeverFiresAndTheNextReadingCan)
{
    steps(5, 10);
    // The held 12 V lies above the level, but a value that was not read in the step must not count
    // as a crossing. These steps still take slots 5 to 14, so the first real reading fires in slot
    // 15.
    unreadSteps(10, 12);
    EXPECT_EQ(model->trig_State(1), 0);
    EXPECT_TRUE(sameArea(shown(), canvas->PIC_Graph_BG2(), shown().rect())) << "nothing drawn";
    steps(1, 12);
    EXPECT_EQ(model->trig_State(1), Capturing);
    EXPECT_EQ(model->trig_mem_array, 15) << "the reading is the trigger sample";
}

// A long delay keeps the channel in hold-off past the capture while the value falls back; the
// adapter then stops answering, and the model keeps the last value read.
TEST_F(TriggerDrawingTest, StepsNotReadNeverRearmTheTrigger)
{
    model->set_ch_Delay_time(1, 12000);
    steps(5, 10);
    steps(1, 12);
    // Completes the capture at the 91st step, but the 12 s delay has not passed yet, so the
    // channel stays in hold-off.
    steps(95, 12);
    ASSERT_EQ(model->trig_State(1), HoldOff);
    steps(10, 10); // back below the level, 10.1 s after the trigger
    // These steps run from 10.6 s to 13.5 s after the trigger, so the 12 s delay ends among them.
    // The held 10 V lies below the level and would arm the channel again if it counted as a
    // reading.
    unreadSteps(30, 10);
    EXPECT_EQ(model->trig_State(1), HoldOff) << "the delay passed while nothing was read";
    const QImage held = shown();
    // Real readings above the level: the delay is over, but the channel still waits for one below
    // it. Had the held values armed it, the first of these steps would have fired.
    steps(5, 12);
    EXPECT_EQ(model->trig_State(1), HoldOff) << "no capture of a crossing that was not seen";
    EXPECT_EQ(shown(), held);
    steps(1, 10);
    EXPECT_EQ(model->trig_State(1), 0) << "a reading back below the level re-arms it";
}

// Samples 11 to 15 after the trigger (x 279 to 291) were not read.
TEST_F(TriggerDrawingTest, ACapturedPictureLeavesTheStepsNotReadOpen)
{
    steps(50, 10);
    steps(1, 12);
    steps(10, 12);
    unreadSteps(5, 12);
    steps(80, 12);
    ASSERT_EQ(model->trig_State(1), HoldOff);
    // Sample 10, the last before the gap, lies at x 276 and sample 16, the first after it, at 294.
    // The right half is drawn from left to right and leaves out the end pixel of a line, so paint
    // stops at 275 and starts again at 294.
    EXPECT_FALSE(traced(QRect(276, 0, 18, 262)));
    EXPECT_TRUE(traced(QRect(275, 111, 1, 1)));
    EXPECT_TRUE(traced(QRect(294, 111, 1, 1)));
    EXPECT_TRUE(traced(QRect(300, 111, 210, 1)));
}
