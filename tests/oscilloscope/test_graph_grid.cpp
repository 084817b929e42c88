/*
 * Checks the grid picture and the geometry the model receives along with it. Tests change the
 * model, redraw, and then probe single pixels, whole areas or captions in the background picture.
 * A trigger on some channel moves the drawing from roll mode (Oscillo_mode 0) to trigger mode (1),
 * which changes the captions, adds the red marker and drops state left from the mode before.
 * Expected positions follow from 30-pixel squares that start at x 6 and y 20.
 */
#include "GraphFixture.h"

#include "oscilloscope/GraphGrid.h"
#include "oscilloscope/GraphMath.h"
#include "oscilloscope/GraphRaster.h"
#include "oscilloscope/GraphTexts.h"

#include <QSize>

using namespace velkari;
using namespace velkari::test;

namespace {

constexpr QRgb black = 0x000000;
constexpr QRgb gridGreen = 0x006400;
constexpr QRgb red = 0xFF0000;
constexpr QRgb textGrey = 0xE6E6E6;

// Probes read the background picture, which holds the grid without traces drawn over it.
class GraphGridTest : public GraphTest {
protected:
    const QImage& grid() const { return canvas->PIC_Graph_BG2(); }
};

} // namespace

TEST_F(GraphGridTest, DesignSizeGivesTheGeometryAndCaptionPlaces)
{
    EXPECT_EQ(model->Oscillo_mode, 0);
    EXPECT_EQ(model->grid_width, 30);
    EXPECT_EQ(model->graph_x_start, 6);
    EXPECT_EQ(model->graph_y_start, 20);
    EXPECT_EQ(model->graph_y_string_space, 54);
    // 17 squares of 30 pixels put the last vertical line at 6 + 510 = 516. The width counts that
    // line's own column, hence 517 pixels from x 0.
    EXPECT_EQ(model->graph_width, 517);
    EXPECT_EQ(model->graph_height, 261);
    EXPECT_EQ(model->Squares_x, 17);
    // The count across is of squares, the one down is of lines: y 20 to 260 spans 8 squares and
    // has 9 lines.
    EXPECT_EQ(model->Squares_y, 9);
    EXPECT_EQ(model->picturebox_width, 524);
    EXPECT_EQ(model->picturebox_height, 320);
    EXPECT_EQ(model->trig_x_V_Position, 246);
    const std::int32_t labelX[] = {6, 6, 176, 176, 346, 346};
    const std::int32_t labelY[] = {266, 278, 266, 278, 266, 278};
    const std::int32_t valueX[] = {30, 30, 200, 200, 370, 370};
    for (std::int32_t c = 1; c <= 6; ++c) {
        EXPECT_EQ(model->label_x(c), labelX[c - 1]) << c;
        EXPECT_EQ(model->label_y(c), labelY[c - 1]) << c;
        EXPECT_EQ(model->label2_x(c), labelX[c - 1]) << c;
        EXPECT_EQ(model->label2_y(c), labelY[c - 1] + 24) << c;
        EXPECT_EQ(model->value_x(c), valueX[c - 1]) << c;
        // Ground is kept as a height above the bottom grid line: 30 means one square, so the mark
        // is drawn at 260 - 30 = 230.
        EXPECT_EQ(model->GND_Position(c), 30) << c;
    }
}

TEST_F(GraphGridTest, GeometryPutsTheLastGridLinesOnWholeSquares)
{
    struct Case {
        QSize picture;
        std::int32_t graphWidth, graphHeight, squaresX, squaresY;
    };
    // Across, (535 - 6) / 30 gives 17 whole squares and a width of 17 * 30 + 7 = 517. Down, (343 -
    // 74) / 30 gives 8 and a height of 8 * 30 + 21 = 261. One pixel more in each height, 344,
    // completes a ninth square and gives 291.
    const Case cases[] = {
        {{524, 320}, 517, 261, 17, 9},
        {{524, 314}, 517, 261, 17, 9},  // height - 74 a multiple of 30: last line at height - 54
        {{546, 344}, 547, 291, 18, 10}, // width - 6 a multiple of 30
        {{535, 343}, 517, 261, 17, 9},
        {{100, 104}, 97, 51, 3, 2},
    };
    for (const Case& c : cases) {
        setGridGeometry(*model, c.picture);
        EXPECT_EQ(model->graph_width, c.graphWidth) << c.picture.width();
        EXPECT_EQ(model->graph_height, c.graphHeight) << c.picture.height();
        EXPECT_EQ(model->Squares_x, c.squaresX) << c.picture.width();
        EXPECT_EQ(model->Squares_y, c.squaresY) << c.picture.height();
        EXPECT_EQ(model->picturebox_width, c.picture.width());
        EXPECT_EQ(model->picturebox_height, c.picture.height());
    }
}

TEST_F(GraphGridTest, GridLinesSpanSixTo516AndTwentyTo260)
{
    struct Probe {
        int x, y;
        QRgb colour;
    };
    // Green probes lie on lines, such as x 36 = 6 + 30 and y 230 = 20 + 7 * 30. Black ones lie
    // just outside the corners and at two opposite corners inside the first square, so a line
    // shifted or thickened by one pixel is caught.
    const Probe probes[] = {
        {6, 20, gridGreen},   {516, 20, gridGreen}, {6, 260, gridGreen},  {516, 260, gridGreen},
        {36, 140, gridGreen}, {486, 33, gridGreen}, {100, 50, gridGreen}, {300, 230, gridGreen},
        {517, 20, black},     {517, 260, black},    {6, 261, black},      {516, 261, black},
        {6, 19, black},       {7, 21, black},       {35, 49, black},      {520, 140, black},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(at(grid(), p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(at(canvas->PIC_Graph(), 516, 260), gridGreen) << "the picture on show gets the grid at once";
}

TEST_F(GraphGridTest, TriggerMarkerIsAFilledTriangleAtTheTriggerPosition)
{
    EXPECT_FALSE(anyPixel(grid(), QRect(0, 12, 524, 9), red)) << "roll mode has no marker";
    struct Case {
        std::int32_t position;
        int x;
    };
    // The position counts squares from the left line: 8 gives 6 + 8 * 30 = 246, while 0 and 17 are
    // the two outer lines.
    for (const Case c : {Case{8, 246}, Case{0, 6}, Case{17, 516}}) {
        model->set_ch_Trigger(4, 1);
        model->sch_Position_div = c.position;
        drawGrid();
        EXPECT_EQ(model->Oscillo_mode, 1);
        EXPECT_EQ(model->trig_x_V_Position, c.x);
        // The marker points down: its upper edge at y 12 reaches 4 pixels to each side and its tip
        // touches the grid at y 20. The second list holds points just outside those edges.
        for (const QPoint p : {QPoint(c.x, 20), QPoint(c.x, 15), QPoint(c.x + 4, 12), QPoint(c.x - 4, 12),
                               QPoint(c.x + 2, 14), QPoint(c.x - 2, 14), QPoint(c.x, 12)})
            EXPECT_EQ(at(grid(), p.x(), p.y()), red) << c.position << ": " << p.x() << "," << p.y();
        for (const QPoint p : {QPoint(c.x + 5, 12), QPoint(c.x - 5, 12), QPoint(c.x, 11), QPoint(c.x + 3, 17),
                               QPoint(c.x - 3, 17)})
            EXPECT_NE(at(grid(), p.x(), p.y()), red) << c.position << ": " << p.x() << "," << p.y();
        // Directly below the tip the vertical grid line must be intact, so the fill has not run
        // down into the grid.
        EXPECT_EQ(at(grid(), c.x, 21), gridGreen) << c.position;
    }
}

TEST_F(GraphGridTest, GroundMarkersStandSideBySideLeftOfTheGrid)
{
    model->set_ch_GND_div(3, 0);
    model->set_ch_GND_div(4, 7);
    model->set_ch_Enable(5, 0);
    drawGrid();
    const auto colour = [this](std::int32_t c) { return bgr(model->ch_LineColor(c)); };
    struct Probe {
        int x, y;
        QRgb colour;
    };
    // Channel c has its own column at x 6 - c, where the mark runs 4 pixels down from the ground
    // line. A stroke along the ground line joins it to the grid, so channel 6 at x 0 crosses all
    // the other columns.
    const Probe probes[] = {
        // Channels 1, 2 and 6 share ground 1 (y 230): the later stroke paints over the earlier ones.
        {0, 230, colour(6)}, {5, 230, colour(6)}, {6, 230, colour(6)},
        {5, 231, colour(1)}, {5, 234, colour(1)}, {5, 235, black},
        {4, 231, colour(2)}, {4, 234, colour(2)}, {0, 234, colour(6)}, {1, 234, black},
        // Ground 0 lies on the bottom grid line, ground 7 on the second line from the top.
        {3, 260, colour(3)}, {3, 264, colour(3)}, {5, 260, colour(3)},
        {2, 50, colour(4)}, {2, 54, colour(4)}, {5, 50, colour(4)},
        // Channel 5 is off and gets no mark.
        {1, 231, black}, {1, 233, black},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(at(grid(), p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(GraphGridTest, TitleTimeBaseAndRollCaptionsSitAtTheirPlaces)
{
    model->set_ch_value_type(2, Oscilloscope::ValueMaximum);
    model->set_ch_PID(4, 3);
    model->set_ch_Enable(5, 0);
    drawGrid();
    const auto colour = [this](std::int32_t c) { return bgr(model->ch_LineColor(c)); };
    EXPECT_TRUE(readsAt(grid(), 6, 0, QStringLiteral("Velkari 1.50"), textGrey));
    EXPECT_TRUE(readsAt(grid(), 206, 0, QStringLiteral("1sec/div"), textGrey));
    EXPECT_TRUE(readsAt(grid(), 6, 266, utf8("Ch1: BATT電圧　3V /div"), colour(1)));
    EXPECT_TRUE(readsAt(grid(), 6, 278, utf8("Ch2: 速度　20km/h /div(max)"), colour(2)));
    EXPECT_TRUE(readsAt(grid(), 176, 278, utf8("Ch4: 噴射制御　1 /div"), colour(4)));
    EXPECT_TRUE(readsAt(grid(), 346, 278, utf8("Ch6: O2 b1s1　0.2V /div"), colour(6)));
    // Only the prefix of the second caption row is compared; whatever follows it lies outside the
    // ink box.
    for (std::int32_t c : {1, 2, 3, 4, 6})
        EXPECT_TRUE(readsAt(grid(), model->label2_x(c), model->label2_y(c), QStringLiteral("Ch%1: ").arg(c), colour(c)))
            << c;
    EXPECT_FALSE(anyPixel(grid(), QRect(346, 266, 170, 40), colour(5))) << "channel 5 is off";
}

TEST_F(GraphGridTest, TriggerModeCaptionsOnlyChannelsWithTheirTriggerOn)
{
    model->set_ch_Trigger(1, 1);
    model->set_ch_Trigger(3, 1);
    // Type 2 is captioned with both arrows. Channel 1 keeps its default type and shows the rising
    // one.
    model->set_ch_TriggerType(3, 2);
    model->set_ch_Trigger(5, 1);
    model->set_ch_TriggerType(5, 1);
    model->set_ch_Enable(5, 0);
    drawGrid();
    const auto colour = [this](std::int32_t c) { return bgr(model->ch_LineColor(c)); };
    // In trigger mode the time base stands at x 291 instead of the 206 of roll mode.
    EXPECT_TRUE(readsAt(grid(), 291, 0, QStringLiteral("1sec/div"), textGrey));
    EXPECT_TRUE(readsAt(grid(), 6, 290, utf8("Ch1: 11V (0.2V) ↑"), colour(1)));
    EXPECT_TRUE(readsAt(grid(), 176, 290, utf8("Ch3: 60kPa (6kPa)↑↓"), colour(3)));
    EXPECT_FALSE(anyPixel(grid(), QRect(6, 302, 170, 15), colour(2))) << "channel 2 has no trigger";
    EXPECT_FALSE(anyPixel(grid(), QRect(0, 0, 6, 320), colour(5))) << "channel 5 is off: no ground mark";
    EXPECT_FALSE(anyPixel(grid(), QRect(346, 266, 170, 50), colour(5))) << "channel 5 is off: no caption";
}

TEST_F(GraphGridTest, WithEveryChannelOffOnlyGridTitleTimeBaseAndMarkerRemain)
{
    onlyChannel(0);
    model->set_ch_Trigger(2, 1);
    drawGrid();
    EXPECT_EQ(model->Oscillo_mode, 1) << "a trigger on a switched-off channel still selects trigger mode";
    // The nine columns and rows cover the marker at its default place, x 246 give or take 4 and y
    // 12 to 20.
    EXPECT_TRUE(anyPixel(grid(), QRect(242, 12, 9, 9), red));
    EXPECT_TRUE(readsAt(grid(), 291, 0, QStringLiteral("1sec/div"), textGrey));
    EXPECT_TRUE(sameArea(grid(), graph::blackLayer(grid().size()), QRect(0, 262, 524, 58)));
    // The six columns left of the grid are where ground marks would stand.
    EXPECT_TRUE(sameArea(grid(), graph::blackLayer(grid().size()), QRect(0, 21, 6, 250)));
}

TEST_F(GraphGridTest, PanoramaPeriodIsSetOnlyInRollModeWithPanoramaPictures)
{
    struct Case {
        std::int32_t recorder;
        bool trigger;
        std::int32_t period, timer;
    };
    const Case cases[] = {{2, false, 16000, 0}, {1, false, 777, 55}, {0, false, 777, 55}, {2, true, 777, 55}};
    for (const Case& c : cases) {
        model->t_Recorder = c.recorder;
        model->set_ch_Trigger(1, c.trigger ? 1 : 0);
        // 777 and 55 are marks to recognise: they must survive each drawing that does not set the
        // panorama period.
        model->t_Recorder_timer_MAX = 777;
        model->t_Recorder_timer = 55;
        drawGrid();
        EXPECT_EQ(model->t_Recorder_timer_MAX, c.period) << c.recorder << c.trigger;
        EXPECT_EQ(model->t_Recorder_timer, c.timer) << c.recorder << c.trigger;
    }
}

// A previous trigger-mode sample or a pending trigger picture belongs to the mode it came from.
TEST_F(GraphGridTest, SwitchingModeForgetsThePreviousSampleAndThePendingPicture)
{
    struct Case {
        std::int32_t fromTrigger, toTrigger;
        std::int32_t old, flag;
    };
    const Case cases[] = {{0, 1, -1, 0}, {1, 0, -1, 0}, {1, 1, 40, 1}, {0, 0, 40, 1}};
    for (const Case& c : cases) {
        model->set_ch_Trigger(2, c.fromTrigger);
        drawGrid();
        // Planted after the first drawing, because that one may itself switch the mode left by the
        // previous case and clear them.
        model->Array_mem_old = 40;
        canvas->Trig_Snapshot_Flag = 1;
        model->set_ch_Trigger(2, c.toTrigger);
        drawGrid();
        EXPECT_EQ(model->Array_mem_old, c.old) << c.fromTrigger << "->" << c.toTrigger;
        EXPECT_EQ(canvas->Trig_Snapshot_Flag, c.flag) << c.fromTrigger << "->" << c.toTrigger;
    }
}

// Values from a damaged settings file must not overflow the pixel arithmetic.
TEST_F(GraphGridTest, OutlandishGroundAndPositionStayWithinThePixelRange)
{
    // 2,000,000,000 squares of 30 pixels would be 60,000,000,000, far beyond 32 bits, so the
    // position has to be limited instead of merely multiplied.
    model->set_ch_GND_div(1, 2'000'000'000);
    model->set_ch_GND_div(2, -2'000'000'000);
    model->sch_Position_div = 2'000'000'000;
    model->set_ch_Trigger(1, 1);
    drawGrid();
    EXPECT_EQ(model->GND_Position(1), graph::PixelLimit);
    EXPECT_EQ(model->GND_Position(2), -graph::PixelLimit);
    EXPECT_EQ(model->trig_x_V_Position, graph::PixelLimit);
    EXPECT_FALSE(anyPixel(grid(), QRect(0, 0, 524, 21), red)) << "a marker beyond the picture fills nothing";
    EXPECT_EQ(at(grid(), 300, 100), black) << "nor does its seed flood the picture";
}
