/*
 * Checks the texts written on the graph, from plain number formatting up to their place in the
 * picture. The formatting functions are run through tables of inputs and expected strings, while
 * the caption tests set up the fixture's model and read back whole lines. The last test draws with
 * a text pen and inspects pixels, because a correct string may still be too wide for its place.
 */
#include "oscilloscope/GraphTexts.h"
#include "GraphFixture.h"
#include "oscilloscope/GraphRaster.h"

using namespace velkari;
using namespace velkari::test;

TEST(GraphTexts, TimeBaseIsWrittenInItsUnit)
{
    struct Case {
        std::int32_t ms, unit;
        const char* text;
    };
    // Unit 0 keeps milliseconds, 1 divides by 1000 and 2 by 60000, so 1000 in minutes is
    // 0.01666... and is written 0.0167. Unit numbers outside 0 to 2 give an empty text.
    const Case cases[] = {
        {1000, 0, "1000ms/div"}, {250, 0, "250ms/div"},      {1000, 1, "1sec/div"},     {1500, 1, "1.5sec/div"},
        {1, 1, "0.001sec/div"},  {1000, 2, "0.0167min/div"}, {60000, 2, "1min/div"},    {86400000, 2, "1440min/div"},
        {1000, 3, ""},           {1000, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graph::timeBaseText(c.ms, c.unit), QString::fromUtf8(c.text)) << c.ms << "/" << c.unit;
}

TEST(GraphTexts, StampHasLeadingZerosAndThreeDigitMilliseconds)
{
    struct Case {
        LocalTimeValue t;
        const char* text;
    };
    // The third field, the day of the week, does not appear in the text. Milliseconds are padded
    // to three digits, so 7 becomes 007 and 42 becomes 042; without that, 42 would read like 420.
    const Case cases[] = {
        {{2024, 1, 2, 2, 9, 5, 3, 7}, "2024/01/02 09:05:03.007"},
        {{2024, 12, 2, 31, 0, 0, 0, 5}, "2024/12/31 00:00:00.005"},
        {{2023, 11, 0, 5, 9, 5, 7, 42}, "2023/11/05 09:05:07.042"},
        {{2023, 11, 0, 5, 23, 59, 59, 420}, "2023/11/05 23:59:59.420"},
        {{2023, 11, 0, 5, 10, 10, 10, 345}, "2023/11/05 10:10:10.345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graph::stampText(c.t), QString::fromLatin1(c.text));
}

// The very first frame of a connection has nothing to compare with.
TEST(GraphTexts, SampleRateNeedsTwoSamples)
{
    struct Case {
        double newest, previous;
        const char* text;
    };
    // The rate is 1000 divided by the gap between the two times: a gap of 101 gives 9.90099,
    // written 9.901. A previous time of 0 means there is no earlier sample, and an equal or later
    // previous time leaves no positive gap to divide by; these cases give no text.
    const Case cases[] = {
        {123456, 0, nullptr},   {123456, 123356, "10.000S/s"}, {123457, 123356, "9.901S/s"},
        {1000, 990, "100.000S/s"}, {5000, 5000, nullptr},       {5000, 6000, nullptr},
        {100000, 97000, "0.333S/s"},
    };
    for (const Case& c : cases) {
        const auto text = graph::sampleRateText(c.newest, c.previous);
        if (c.text == nullptr)
            EXPECT_FALSE(text.has_value()) << c.newest << " " << c.previous;
        else
            EXPECT_EQ(text.value_or(QString()), QString::fromLatin1(c.text)) << c.newest << " " << c.previous;
    }
}

TEST(GraphTexts, ValueIsFollowedDirectlyByItsUnit)
{
    EXPECT_EQ(graph::valueText(12.6, QStringLiteral("V")), QStringLiteral("12.6V"));
    EXPECT_EQ(graph::valueText(40, QStringLiteral("km/h")), QStringLiteral("40km/h"));
    EXPECT_EQ(graph::valueText(-3.25, QString()), QStringLiteral("-3.25"));
    // The sum is slightly above 0.3 in binary, so this holds only if the number is rounded before
    // it is written.
    EXPECT_EQ(graph::valueText(0.1 + 0.2, QStringLiteral("V")), QStringLiteral("0.3V"));
}

class GraphCaptionTest : public GraphTest {};

TEST_F(GraphCaptionTest, CaptionsCarryScaleKindLevelHysteresisAndEdge)
{
    model->set_ch_PID(2, 3);
    model->set_ch_value_type(3, Oscilloscope::ValueMinimum);
    model->set_ch_value_type(4, Oscilloscope::ValueMaximum);
    // A value type other than minimum or maximum adds no mark after /div.
    model->set_ch_value_type(5, 7);
    // Scales and levels belong to the value number, not the channel. Value 20 is what channel 6
    // shows by default, so the change appears in the Ch6 lines: the scale is rounded to 0.1235 and
    // the level keeps its six decimals.
    model->set_PID_Volt_div(20, 0.123456);
    model->set_PID_Trigger_Value(20, 0.123456);
    // Edge type 1 is written as a falling arrow and 2 as both arrows; channel 1 keeps the default
    // 0, the rising arrow.
    model->set_ch_TriggerType(4, 1);
    model->set_ch_TriggerType(5, 2);
    model->set_ch_TriggerType(6, 5);
    EXPECT_EQ(graph::scaleCaption(*model, 1), utf8("Ch1: BATT電圧　3V /div"));
    EXPECT_EQ(graph::scaleCaption(*model, 2), utf8("Ch2: 噴射制御　1 /div"));
    EXPECT_EQ(graph::scaleCaption(*model, 3), utf8("Ch3: 吸気圧　20kPa /div(min)"));
    EXPECT_EQ(graph::scaleCaption(*model, 4), utf8("Ch4: 点火時期　20° /div(max)"));
    EXPECT_EQ(graph::scaleCaption(*model, 5), utf8("Ch5: 加速　1m/s2 /div"));
    EXPECT_EQ(graph::scaleCaption(*model, 6), utf8("Ch6: O2 b1s1　0.1235V /div"));
    EXPECT_EQ(graph::triggerCaption(*model, 1), utf8("Ch1: 11V (0.2V) ↑"));
    EXPECT_EQ(graph::triggerCaption(*model, 4), utf8("Ch4: 60° (6°) ↓"));
    EXPECT_EQ(graph::triggerCaption(*model, 5), utf8("Ch5: 3m/s2 (0.3m/s2)↑↓"));
    EXPECT_EQ(graph::triggerCaption(*model, 6), utf8("Ch6: 0.123456V (0.1V"));
    EXPECT_EQ(graph::channelCaption(3), QStringLiteral("Ch3: "));
}

TEST_F(GraphCaptionTest, TriggerModeTextShowsSingleCountOrAuto)
{
    // Modes 1 and 2 both show the single-shot counter against its target. Channel 4 leaves count
    // and counter at their defaults, hence 0/1, and channel 3 stays in mode 0, which reads Auto.
    model->set_ch_Triggermode(2, 1);
    model->set_ch_Single_Count(2, 5);
    model->set_trig_Single_Counter(2, 1);
    model->set_ch_Triggermode(4, 2);
    EXPECT_EQ(graph::triggerModeText(*model, 2), QStringLiteral("S: ch2 cnt: 1/5"));
    EXPECT_EQ(graph::triggerModeText(*model, 3), QStringLiteral("Auto: ch3"));
    EXPECT_EQ(graph::triggerModeText(*model, 4), QStringLiteral("S: ch4 cnt: 0/1"));
}

TEST(GraphTexts, TheTimeStampsShowWholeBeforeThePicturesEdge)
{
    // The roll frame's stamp reaches the picture's edge; the trigger text the restored margin at 517.
    const struct {
        int x;
        const char* text;
        int edge;
    } stamps[] = {{6 + 387, "2024/01/02 09:05:03.007", 524}, {6 + 350, "Triger: 2023/11/05 09:05:07.042", 517}};
    for (const auto& s : stamps) {
        const QString text = QString::fromLatin1(s.text);
        QImage picture = graph::blackLayer(GraphCanvas::DesignPictureSize);
        graph::TextPen pen(picture, s.edge);
        const QFont font = pen.fontFor(s.x, text);
        EXPECT_LE(s.x + QFontMetrics(font).horizontalAdvance(text), s.edge) << s.text;
        EXPECT_LT(font.pixelSize(), graph::graphFont().pixelSize()) << s.text << " is drawn smaller";
        // A size above the minimum shows that the font was shrunk to fit and did not just fall to
        // its lower limit.
        EXPECT_GT(font.pixelSize(), graph::TextPen::SmallestTextPixels) << s.text;
        pen.draw(s.x, 0, text, qRgb(230, 230, 230));
        // Masking drops the alpha byte, so a pixel counts as untouched when its colour is still
        // black. If the edge equals the picture's width there are no columns to scan, and the
        // width check above decides alone.
        for (int x = s.edge; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                ASSERT_EQ(picture.pixel(x, y) & 0xFFFFFF, 0u) << s.text << " reaches " << x;
    }
    // A text with room keeps the graph's font.
    QImage picture = graph::blackLayer(GraphCanvas::DesignPictureSize);
    EXPECT_EQ(graph::TextPen(picture).fontFor(6, QStringLiteral("Ch1: 12.6V")).pixelSize(), graph::graphFont().pixelSize());
}
