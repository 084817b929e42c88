/*
 * Checks the table of values a graph channel can show: which numbers are offered, their texts, and
 * their default scale, trigger level and hysteresis. The tests compare a freshly reset model with
 * lists kept here, so adding or removing a value in the vocabulary means updating these lists too.
 * The last test changes defaults and resets the model again to see them return.
 */
#include "oscilloscope/model/GraphVocabulary.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "platform/Cp932.h"
#include "ProgramFolderTest.h"

#include <cmath>
#include <memory>
#include <set>

using namespace velkari;
using velkari::test::ProgramFolderTest;

namespace {

const std::set<std::int32_t> graphableValues = {0,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                14, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 44,
                                                46, 47, 51, 60, 61, 62, 63, 1000, 1001, 1002, 1003, 1004};

// The defaults the tests expect are read after this reset, so a bare constructed model is no
// substitute. Every call gives a new model, and changes made by one test cannot reach another.
std::unique_ptr<Oscilloscope> freshModel()
{
    auto model = std::make_unique<Oscilloscope>();
    model->Param_ALL_Clear();
    return model;
}

struct TextRow {
    std::int32_t value;
    const char* name;
    const char* shortName;
    const char* unit;
};

// Rows whose texts are easy to get wrong: half-width katakana, symbols, empty units, blanks.
const TextRow textRows[] = {
    {0, "バッテリー電圧", "BATT電圧", "V"},
    {3, "噴射制御状態", "噴射制御", ""},
    {5, "冷却水温", "冷却水温", "\u2103"},
    {6, "燃料噴射量補正率 bank1", "B1 IJ補正", "%"},
    {14, "点火時期", "点火時期", "\u00B0"},
    {16, "吸入空気量", "吸入", "g/sec"},
    {17, "スロットル開度", "ｱｸｾﾙ開度", "%"},
    {20, "O2センサ バンク1センサ1", "O2 b1s1", "V"},
    {46, "ﾊﾟｰｼﾞﾊﾞﾙﾌﾞ動作状態", "ﾊﾟｰｼﾞﾊﾞﾙﾌﾞ", ""},
    {47, "ガソリン残量", "ｶﾞｿﾘﾝ残量", "%"},
    {60, "触媒温度バンク1 センサ1", "触媒b1s1", "\u2103"},
    {1000, "加速度", "加速", "m/s2"},
    {1004, "タイヤ回転数", "タイヤ", "rpm"},
};

class GraphVocabularyTest : public ProgramFolderTest {};

} // namespace

TEST_F(GraphVocabularyTest, ExactlyTheThirtyEightValuesAreOffered)
{
    const auto m = freshModel();
    std::set<std::int32_t> offered;
    // Walks the whole index range, gaps included, so a number offered by accident is noticed.
    // Numbers that are not offered must have no name, short name or unit.
    for (std::int32_t v = 0; v <= Oscilloscope::ValueIndexMax; ++v) {
        if (m->PID_Graph_Enabled(v) == 1)
            offered.insert(v);
        else
            EXPECT_TRUE(m->PID_Graph_Name(v).isEmpty() && m->PID_Graph_ShortName(v).isEmpty() &&
                        m->PID_Graph_Unit(v).isEmpty())
                << v;
    }
    EXPECT_EQ(offered, graphableValues);
    // The vocabulary's own rows must name the same numbers as the model's enable flags, or the two
    // have drifted apart.
    std::set<std::int32_t> listed;
    for (const GraphValue& row : graphVocabulary())
        listed.insert(row.number);
    EXPECT_EQ(listed, graphableValues);
}

TEST_F(GraphVocabularyTest, TextsAreStoredExactly)
{
    const auto m = freshModel();
    for (const TextRow& row : textRows) {
        // The expected texts are decoded as UTF-8, so this source and its string literals must
        // stay in that encoding.
        EXPECT_EQ(m->PID_Graph_Name(row.value), QString::fromUtf8(row.name)) << row.value;
        EXPECT_EQ(m->PID_Graph_ShortName(row.value), QString::fromUtf8(row.shortName)) << row.value;
        EXPECT_EQ(m->PID_Graph_Unit(row.value), QString::fromUtf8(row.unit)) << row.value;
    }
}

// Level three divisions up and hysteresis a tenth of it, but for the rows the table sets apart.
TEST_F(GraphVocabularyTest, ScalesFollowTheTableRuleAndItsExceptions)
{
    struct Exception {
        std::set<std::int32_t> values;
        double scale, level, hysteresis;
    };
    // For value 0 the rule would give level 9 and hysteresis 0.9, not 11 and 0.2. The second and
    // third rows keep the level of three divisions but have a larger hysteresis, 1 instead of 0.3
    // and 0.1 instead of 0.06. The last row has level 200 instead of 300 and a tenth of that as
    // hysteresis.
    const Exception exceptions[] = {
        {{0}, 3, 11, 0.2},
        {{1, 3, 46}, 1, 3, 1},
        {{20, 21, 22, 23, 24, 25, 26, 27}, 0.2, 0.6, 0.1},
        {{60, 61, 62, 63}, 100, 200, 20},
    };
    const auto m = freshModel();
    for (std::int32_t v : graphableValues) {
        const double scale = m->PID_Volt_div(v);
        // Value 12, for example, has scale 1000, so level 3000 and hysteresis 300.
        double level = 3 * scale;
        double hysteresis = level / 10;
        for (const Exception& e : exceptions)
            if (e.values.count(v) != 0) {
                EXPECT_EQ(scale, e.scale) << v;
                level = e.level;
                hysteresis = e.hysteresis;
            }
        EXPECT_GT(scale, 0) << v;
        EXPECT_DOUBLE_EQ(m->PID_Trigger_Value(v), level) << v;
        EXPECT_DOUBLE_EQ(m->PID_Threshold_Value(v), hysteresis) << v;
    }
    // The rule takes its scale from the model itself, so a wrong scale with matching level and
    // hysteresis would pass the loop; these lines pin some scales to fixed numbers.
    EXPECT_EQ(m->PID_Volt_div(12), 1000);
    EXPECT_EQ(m->PID_Volt_div(10), 5);
    EXPECT_EQ(m->PID_Volt_div(1001), 100);
    EXPECT_EQ(m->PID_Volt_div(1004), 50);
}

// Captions go through the ANSI code page; no text may lose a character there.
TEST_F(GraphVocabularyTest, TextsSurviveTheAnsiCodePage)
{
    const auto m = freshModel();
    for (std::int32_t v : graphableValues)
        for (const QString& text : {m->PID_Graph_Name(v), m->PID_Graph_ShortName(v), m->PID_Graph_Unit(v)})
            EXPECT_TRUE(Cp932::representable(text)) << v << " " << text.toStdString();
}

TEST_F(GraphVocabularyTest, ResetPutsTheDefaultsOfListedValuesBack)
{
    auto m = freshModel();
    // Each line changes a different one of the three tables, with a negative number, an ordinary
    // one and zero, to show that the reset does not depend on what was there.
    m->set_PID_Volt_div(0, -5);
    m->set_PID_Trigger_Value(20, 0.45);
    m->set_PID_Threshold_Value(1003, 0);
    m->Param_ALL_Clear();
    EXPECT_EQ(m->PID_Volt_div(0), 3);
    EXPECT_EQ(m->PID_Trigger_Value(20), 0.6);
    EXPECT_EQ(m->PID_Threshold_Value(1003), 6);
}
