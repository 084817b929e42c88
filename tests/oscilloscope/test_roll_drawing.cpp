/*
 * Checks the rolling display, in which the newest sample sits at x 517 and older ones lie to its
 * left. draw_Graph samples the device into the ring, builds the point tables, paints trace and
 * texts over the grid layer and moves the ring on by one slot. Some tests fill the ring directly
 * and call making_xy_Graph to look at the point tables; others run whole frames and look at
 * pixels. Both ways share the model, and the two differ in where they leave Array_mem_now:
 * fillRing leaves it on the newest sample, draw_Graph on the slot after it.
 */
#include "GraphFixture.h"

#include "oscilloscope/GraphMath.h"
#include "oscilloscope/GraphRaster.h"
#include "oscilloscope/RollDrawing.h"

#include <functional>
#include <limits>

using namespace velkari;
using namespace velkari::test;

namespace {

constexpr QRgb black = 0x000000;
constexpr QRgb gridGreen = 0x006400;
constexpr QRgb textGrey = 0xE6E6E6;

class RollDrawingTest : public GraphTest {
protected:
    QRgb colour(std::int32_t c) const { return bgr(model->ch_LineColor(c)); }
    // Returns the canvas's own picture by reference, so a later draw_Graph changes what an earlier
    // result shows.
    const QImage& shown() const { return canvas->PIC_Graph(); }

    // Steps 100 ms apart through the canvas, every channel's value from the device model.
    void rollSteps(std::int32_t count, double start = 100000)
    {
        for (std::int32_t step = 0; step < count; ++step)
            canvas->draw_Graph(*model, *device, start + step * 100.0);
    }
    // One step 100 ms apart per character: 'R' the battery read in that step, '.' not read.
    void rollPattern(const char* pattern)
    {
        for (std::int32_t k = 0; pattern[k] != 0; ++k) {
            // Set before the draw, because draw_Graph takes the sample itself. The held battery
            // voltage stays as it was, so a '.' differs from an 'R' in this flag alone.
            device->set_PID_Receive_Read(0, pattern[k] == 'R' ? 1 : 0);
            canvas->draw_Graph(*model, *device, 100000 + k * 100.0);
        }
    }
    bool tracedIn(QRect area) const { return anyPixel(shown(), area, colour(1)); }
};

} // namespace

TEST_F(RollDrawingTest, SteadyStepsGive186PointsThreePixelsApart)
{
    fillRing(400, 100000, 100, [](std::int32_t, std::int32_t) { return 0.0; });
    std::int32_t count = -1;
    making_xy_Graph(*model, count);
    // The count is the index of the last point and not the number of points: 185 means 186 points,
    // and 0 means one. The last one lies at 517 - 3 * 185 = -38, so the points run on past the
    // left edge and the trace is not cut short inside the picture.
    EXPECT_EQ(count, 185);
    for (std::int32_t i = 0; i <= count; ++i)
        ASSERT_EQ(model->Array_xy_x(i), 517 - 3 * i) << i;
    EXPECT_EQ(model->Array_xy_x(185), -38);
}

TEST_F(RollDrawingTest, WalkStopsAtTheEmptySlotBeforeTheFirstSample)
{
    struct Case {
        std::int32_t samples, count;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{50, 49}}) {
        // Takes out the samples of the case before. The walk ends at an empty slot: with 50
        // samples it goes from slot 49 down to 0, wraps to slot 3000 and finds nothing there.
        model->Memory_ALL_Clear();
        fillRing(c.samples, 100000, 100, [](std::int32_t, std::int32_t) { return 0.0; });
        std::int32_t count = -1;
        making_xy_Graph(*model, count);
        EXPECT_EQ(count, c.count) << c.samples;
    }
}

TEST_F(RollDrawingTest, HugeTimePerDivisionTakesEveryOneOfThe3001Samples)
{
    // 3000 steps of 100 ms are 300 s against a division of one day, so the points hardly move and
    // x cannot end the walk. No slot is empty either, so the size of the ring has to stop it
    // before it comes round to the newest sample again.
    model->sch_time_div = 86'400'000;
    fillRing(5000, 100000, 100, [](std::int32_t, std::int32_t) { return 0.0; });
    std::int32_t count = -1;
    making_xy_Graph(*model, count);
    EXPECT_EQ(count, 3000);
    EXPECT_EQ(model->Array_xy_x(0), 517);
    EXPECT_GE(model->Array_xy_x(3000), 507);
}

TEST_F(RollDrawingTest, WalkFromSlotZeroContinuesAtTheLastSlot)
{
    // Steps 0 to 3001 are one more than the ring holds, so step 3001 lands in slot 0 and its
    // predecessor is in slot 3000. Their values are 5 and 4, which puts the points at y 181 and
    // 191.
    fillRing(3002, 100000, 100, [](std::int32_t c, std::int32_t step) { return c == 1 ? step % 7 : 0.0; });
    ASSERT_EQ(model->Array_mem_now, 0);
    std::int32_t count = -1;
    making_xy_Graph(*model, count);
    EXPECT_EQ(count, 185);
    EXPECT_EQ(model->Array_xy_x(1), 514);
    // Battery voltage at 3 V per division: value v lies 10 v pixels above ground 1 (y 231).
    EXPECT_EQ(model->Array_xy_ch1(0), 231 - 10 * (3001 % 7));
    EXPECT_EQ(model->Array_xy_ch1(1), 231 - 10 * (3000 % 7));

    model->Array_mem_now = 0;
    // The rate comes from the time between the two newest samples: 1000 / 100 ms = 10 per second.
    // A predecessor looked up at slot -1, and not at slot 3000, would break it.
    canvas->draw_Graph(*model, *device, model->Array_mem_time(3000) + 100);
    EXPECT_TRUE(readsAt(shown(), 326, 0, QStringLiteral("10.000S/s"), textGrey)) << "slot 0 follows slot 3000";
    EXPECT_EQ(model->Array_mem_now, 1);
}

TEST_F(RollDrawingTest, FirstFrameDrawsTextsButNoTraceAndNoRate)
{
    device->BattVoltMaked = 12.6;
    rollSteps(1, 123456);
    EXPECT_EQ(model->Array_mem_now, 1);
    EXPECT_TRUE(readsAt(shown(), 393, 0, QStringLiteral("2024/01/02 09:05:03.007"), textGrey));
    EXPECT_TRUE(readsAt(shown(), 30, 290, QStringLiteral("12.6V"), textGrey));
    EXPECT_TRUE(readsAt(shown(), 30, 302, QStringLiteral("0km/h"), textGrey));
    // A rate needs the time between two samples, so its field stays empty on the first frame and
    // is filled on the second.
    EXPECT_FALSE(anyPixel(shown(), QRect(326, 0, 66, 14), textGrey)) << "one sample has no rate";
    EXPECT_TRUE(sameArea(shown(), canvas->PIC_Graph_BG2(), QRect(0, 14, 524, 250))) << "no trace yet";
    EXPECT_EQ(canvas->Graph_TimeStamp.milliseconds, 7);
}

TEST_F(RollDrawingTest, SecondFrameDrawsOneSegmentAndTheRate)
{
    onlyChannel(2);
    drawGrid();
    rollSteps(2);
    EXPECT_TRUE(readsAt(shown(), 326, 0, QStringLiteral("10.000S/s"), textGrey));
    // Speed 0 on ground 1: one pixel under the ground line at 230, from x 517 back to 514 (not painted).
    for (int x : {515, 516, 517})
        EXPECT_EQ(at(shown(), x, 231), colour(2)) << x;
    EXPECT_EQ(at(shown(), 514, 231), black);
    EXPECT_EQ(at(shown(), 516, 230), gridGreen) << "the ground grid line stays visible above the trace";
}

TEST_F(RollDrawingTest, ValuesSitTheirDivisionsAboveTheChannelsGround)
{
    onlyChannel(1);
    model->set_ch_GND_div(1, 2);
    drawGrid();
    device->BattVoltMaked = 6; // two divisions of 3 V
    rollSteps(20);
    // A division is 30 pixels high and ground 0 lies at y 261. Ground 2 is at 201, and 6 V at 3 V
    // per division lies another 60 pixels higher, at 141. The grid line at 140 stays visible
    // because the trace lies one pixel below it.
    EXPECT_EQ(model->Array_xy_ch1(0), 261 - 60 - 60);
    EXPECT_EQ(at(shown(), 500, 141), colour(1));
    EXPECT_EQ(at(shown(), 500, 140), gridGreen);
}

TEST_F(RollDrawingTest, LeftMarginShowsTheGridLayerAgain)
{
    device->BattVoltMaked = 12;
    device->set_PID_Receive_MakedData(13, 40);
    // 300 steps of 3 pixels are more than the plot is wide, so the trace also runs through the
    // left margin. The margin, x 0 to 5, has to be covered with the grid layer again afterwards.
    rollSteps(300);
    EXPECT_TRUE(sameArea(shown(), canvas->PIC_Graph_BG2(), QRect(0, 0, 6, 320)));
    EXPECT_TRUE(anyPixel(shown(), QRect(6, 20, 3, 240), colour(1))) << "the trace reaches the left grid edge";
}

TEST_F(RollDrawingTest, SwitchedOffAndUnusableChannelsGetNoTrace)
{
    model->set_ch_Enable(2, 0);
    model->set_ch_PID(3, 5000);          // no such value: no trace, no value text
    model->set_PID_Volt_div(14, 0);      // channel 4: a scale that cannot divide
    // NaN fails every ordered comparison, so a test for "zero or less" would let it through; the
    // scale has to be refused for this reason as well. Channels 1 and 6 below show that one
    // unusable channel does not stop the drawing of the others.
    model->set_PID_Volt_div(1000, std::numeric_limits<double>::quiet_NaN()); // channel 5
    drawGrid();
    device->set_PID_Receive_MakedData(13, 40);
    device->BattVoltMaked = 12;
    rollSteps(30);
    for (std::int32_t c : {2, 3, 4, 5})
        EXPECT_FALSE(anyPixel(shown(), QRect(6, 0, 518, 262), colour(c))) << c;
    EXPECT_TRUE(anyPixel(shown(), QRect(6, 0, 518, 262), colour(1)));
    EXPECT_TRUE(anyPixel(shown(), QRect(6, 0, 518, 262), colour(6)));
    EXPECT_FALSE(anyPixel(shown(), QRect(30, 302, 140, 14), textGrey)) << "no value text for channel 2";
    EXPECT_FALSE(anyPixel(shown(), QRect(200, 290, 140, 12), textGrey)) << "no value text for channel 3";
    EXPECT_TRUE(readsAt(shown(), 200, 302, utf8("0°"), textGrey)) << "channel 4 still shows its value";
}

// Pixel positions stay within their range however far a value or a time gap reaches.
TEST_F(RollDrawingTest, ExtremeValuesAndGapsAreClampedAndCutOff)
{
    onlyChannel(1);
    model->sch_time_div = 1;
    model->set_PID_Volt_div(0, 1e-300);
    drawGrid();
    // 1e300 divided by 1e-300 overflows a double to infinity. Converting that to an integer is
    // undefined in C++, so the limit has to be applied while the position is still a double.
    fillRing(10, 1000, 100, [](std::int32_t, std::int32_t step) { return step % 2 == 0 ? 1e300 : -1e300; });
    // The newest sample is stamped 3.6e12 while the others stay below 2000. At 1 ms per division
    // the distance in pixels is far beyond an int, and the walk has to end after point 0.
    model->set_Array_mem_time(model->Array_mem_now, 3.6e12);
    std::int32_t count = -1;
    making_xy_Graph(*model, count);
    EXPECT_EQ(count, 0) << "a sample hours older lies far left of the plot";
    EXPECT_EQ(model->Array_xy_ch1(0), graph::PixelLimit) << "minus infinity pixels up lies far below";

    model->Memory_ALL_Clear();
    model->sch_time_div = 1000;
    for (std::int32_t step = 0; step < 10; ++step) {
        // The values alternate between the two limits, so neighbouring points lie at opposite ends
        // of the range and their segment has to be cut to the visible plot.
        device->BattVoltMaked = step % 2 == 0 ? 1e300 : -1e300;
        canvas->draw_Graph(*model, *device, 1000 + step * 100.0);
    }
    for (std::int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(std::abs(model->Array_xy_ch1(i)), graph::PixelLimit) << i;
    EXPECT_TRUE(anyPixel(shown(), QRect(500, 100, 17, 100), colour(1))) << "steep segments cross the whole plot";
    EXPECT_TRUE(readsAt(shown(), 326, 0, QStringLiteral("10.000S/s"), textGrey)) << "texts lie over the trace";
}

// Battery 12 V on channel 1 lies at y 111; the newest step at x 517, each older one 3 pixels left.
TEST_F(RollDrawingTest, AValueNotReadLeavesAGapAndTheTraceResumesAtTheNextReading)
{
    onlyChannel(1);
    drawGrid();
    device->BattVoltMaked = 12;
    rollPattern("RRRRRRRRRRRRRRRRRRRR.....RRRRR"); // steps 20 to 24 (x 490 to 502) not read
    // Points count back from the newest: step 29 is point 0, so steps 24 to 20 are points 5 to 9.
    for (std::int32_t point = 5; point <= 9; ++point)
        EXPECT_EQ(model->Array_xy_ch1(point), graph::NoPoint) << point;
    // The area runs from x 488 to 505. Step 25, the first reading after the gap, lies at 505
    // itself, but a line drawn from newer to older leaves out its last pixel, so the paint starts
    // at 506. The older part begins at its newest point, 487, which is painted.
    EXPECT_FALSE(tracedIn(QRect(488, 0, 18, 262))) << "no line through the steps not read";
    EXPECT_EQ(at(shown(), 506, 111), colour(1)) << "the line resumes at the reading after the gap";
    EXPECT_EQ(at(shown(), 517, 111), colour(1));
    EXPECT_EQ(at(shown(), 487, 111), colour(1)) << "and runs on from the reading before it";
    EXPECT_TRUE(tracedIn(QRect(6, 111, 480, 1)));
    EXPECT_TRUE(readsAt(shown(), 30, 290, QStringLiteral("12V"), textGrey));
}

TEST_F(RollDrawingTest, AReadingBetweenGapsShowsAsOnePixel)
{
    onlyChannel(1);
    drawGrid();
    device->BattVoltMaked = 12;
    rollPattern("RRRRR.R.RRRR"); // the lone reading is step 6, at x 502
    // A segment leaves out its end pixel and this reading has no neighbour to join, so without a
    // pixel of its own it would not show at all.
    EXPECT_EQ(at(shown(), 502, 111), colour(1));
    EXPECT_FALSE(tracedIn(QRect(499, 0, 3, 262)));
    EXPECT_FALSE(tracedIn(QRect(503, 0, 5, 262)));
}

// The live value text shows the mark of no value rather than the last number.
TEST_F(RollDrawingTest, TheValueTextOfANewestSampleWithoutValueReadsTheMarkOfNoValue)
{
    struct Case {
        const char* name;
        std::int32_t kind;
        std::function<void(ELM327_Info&)> take;
    };
    const Case cases[] = {
        {"not read", Oscilloscope::ValueCurrent, [](ELM327_Info& d) { d.set_PID_Receive_Read(0, 0); }},
        {"no minimum recorded", Oscilloscope::ValueMinimum, [](ELM327_Info& d) { d.set_PID_Receive_Recorded(0, 0); }},
        {"no maximum recorded", Oscilloscope::ValueMaximum, [](ELM327_Info& d) { d.set_PID_Receive_Recorded(0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->Memory_ALL_Clear();
        onlyChannel(1);
        model->set_ch_value_type(1, c.kind);
        drawGrid();
        // Gives back the read and recorded flags that the case before took away. The minimum and
        // maximum are set to 12 like the current value, so all three kinds first show 12V.
        readEverything();
        device->BattVoltMaked = 12;
        device->set_PID_Receive_MinData(0, 12);
        device->set_PID_Receive_MaxData(0, 12);
        rollSteps(10);
        ASSERT_TRUE(readsAt(shown(), 30, 290, QStringLiteral("12V"), textGrey));
        c.take(*device);
        // Starts at 101000, the time that follows the first ten steps, so the spacing stays 100
        // ms. The two new steps lie at x 517 and 514, and the last real value at 511.
        rollSteps(2, 101000);
        EXPECT_TRUE(readsAt(shown(), 30, 290, QStringLiteral("---"), textGrey));
        EXPECT_FALSE(tracedIn(QRect(512, 0, 12, 262))) << "no line to the two newest steps";
        EXPECT_TRUE(tracedIn(QRect(6, 111, 505, 1)));
    }
}
