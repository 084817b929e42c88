/*
 * Checks the rules behind the settings window without opening it: reading typed numbers, editing
 * the time per division and turning a drop into a folder path. TimeDivEditor keeps state between
 * calls. It is loaded with the stored time, told about each unit change along with the text shown,
 * and finally asked for a result, so the tests call it in that order. What the user types can be
 * rounded or refused, but a stored time that was not edited must come back exactly.
 */
#include "oscilloscope/forms/GraphSettingRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velkari;

TEST(GraphSettingNumbers, RealNumbersKeepTheStoredValueWhenUnusable)
{
    struct Case {
        const char* text;
        std::int32_t zeroInvalid;
        double expected;
    };
    // 42 is the stored value, returned when the text is no number, out of range, or zero while
    // zeroInvalid is set. Both bounds are themselves allowed, so 99999 is taken and 100000 is not.
    const Case cases[] = {
        {"-5", 1, -5},        {"0", 1, 42},       {"0", 0, 0},       {"letters", 1, 42}, {"", 0, 42},
        {"99999", 0, 99999},  {"100000", 0, 42},  {"-100000", 0, 42}, {"-99999", 0, -99999},
        {" 0.2 ", 0, 0.2},    {"1e3", 0, 1000},   {"1e-3", 1, 0.001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data_Numeric_Double(QString::fromLatin1(c.text), 42, c.zeroInvalid, -99999, 99999), c.expected)
            << c.text;
}

TEST(GraphSettingTimeDiv, TypedTimesAreStoredInWholeMilliseconds)
{
    struct Case {
        std::int32_t unit;
        const char* text;
        std::int32_t ms;
        std::int32_t unitStored;
    };
    // The stored time per division is 1000 ms shown in seconds; each case types over the text.
    const Case cases[] = {
        {TimeDivMs, "0.5", 1000, TimeDivMs}, // below 1 ms: the stored time stays, the unit is taken
        {TimeDivMs, "1.5", 2, TimeDivMs},
        {TimeDivSec, "0.0015", 2, TimeDivSec},
        {TimeDivMin, "0.00016", 10, TimeDivMin},
        {TimeDivMin, "1440", 86400000, TimeDivMin},
        {TimeDivMin, "1441", 1000, TimeDivMin},
        {TimeDivSec, "letters", 1000, TimeDivSec},
        {TimeDivMin, "letters", 1000, TimeDivMin}, // not 1002 from the rounded 0.0167 min
    };
    for (const Case& c : cases) {
        TimeDivEditor editor;
        editor.load(1000, TimeDivSec);
        // "1" is the text that loading 1000 ms in seconds shows, so this counts as a unit change
        // without any typing.
        editor.changeUnit(QStringLiteral("1"), c.unit);
        const auto stored = editor.result(QString::fromLatin1(c.text), c.unit);
        ASSERT_TRUE(stored) << c.text;
        EXPECT_EQ(stored->ms, c.ms) << c.text;
        EXPECT_EQ(stored->unit, c.unitStored) << c.text;
    }
}

TEST(GraphSettingTimeDiv, UnitChangesConvertTheTextAndAnUntouchedTextKeepsItsMilliseconds)
{
    TimeDivEditor editor;
    EXPECT_EQ(editor.load(1000, TimeDivMs), QStringLiteral("1000"));
    // 1000 / 60000 is 0.01666..., shown with four decimals.
    EXPECT_EQ(editor.changeUnit(QStringLiteral("1000"), TimeDivMin), QStringLiteral("0.0167"));
    EXPECT_EQ(editor.time_div_unit_now(), TimeDivMin);
    // Converting the shown 0.0167 min would give 1002 ms. The text is recognised as untouched, so
    // the stored 1000 is used instead.
    EXPECT_EQ(editor.changeUnit(QStringLiteral("0.0167"), TimeDivMs), QStringLiteral("1000"));
    EXPECT_EQ(editor.changeUnit(QStringLiteral("1000"), TimeDivMin), QStringLiteral("0.0167"));
    const auto untouched = editor.result(QStringLiteral("0.0167"), TimeDivMin);
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->ms, 1000);
    EXPECT_EQ(untouched->unit, TimeDivMin);

    // Typed numbers convert by the table; unusable ones give way to the stored time.
    EXPECT_EQ(editor.changeUnit(QStringLiteral("0.05"), TimeDivSec), QStringLiteral("3"));
    EXPECT_EQ(editor.changeUnit(QStringLiteral("1.5"), TimeDivMs), QStringLiteral("1500"));
    EXPECT_EQ(editor.changeUnit(QStringLiteral("90000"), TimeDivMin), QStringLiteral("1.5"));
    // The conversions above did not replace the stored time: the unusable text brings back 1000
    // ms, not the 90000 typed before.
    EXPECT_EQ(editor.changeUnit(QStringLiteral("x"), TimeDivMs), QStringLiteral("1000"));
    EXPECT_EQ(editor.changeUnit(QStringLiteral("0"), TimeDivSec), QStringLiteral("1"));
    EXPECT_EQ(editor.changeUnit(QStringLiteral(" 1 "), TimeDivSec), QStringLiteral("1")); // same unit, plain form

    // A unit box whose text was typed over changes nothing.
    EXPECT_FALSE(editor.result(QStringLiteral("5"), std::nullopt));
}

TEST(GraphSettingTimeDiv, LoadingWritesTheStoredUnit)
{
    struct Case {
        std::int32_t ms, unit;
        const char* text;
    };
    // 1 ms is about 0.000017 min and shows as "0" at four decimals. The unknown unit 7 is shown as
    // milliseconds.
    for (const Case& c : {Case{250, TimeDivMs, "250"}, Case{1500, TimeDivSec, "1.5"}, Case{1000, TimeDivMin, "0.0167"},
                          Case{1, TimeDivMin, "0"}, Case{1000, 7, "1000"}}) {
        TimeDivEditor editor;
        EXPECT_EQ(editor.load(c.ms, c.unit), QLatin1String(c.text));
    }
    TimeDivEditor tiny;
    tiny.load(1, TimeDivMin); // shown as 0 min, yet stored as the 1 ms it was
    const auto stored = tiny.result(QStringLiteral("0"), TimeDivMin);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ms, 1);
}

TEST(GraphSettingDrop, TheFirstDroppedPathNamesTheFolder)
{
    QTemporaryDir dir;
    const QString logs = dir.filePath(QStringLiteral("Logs"));
    ASSERT_TRUE(QDir().mkpath(logs));
    QFile file(logs + QStringLiteral("/a.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFile hidden(logs + QStringLiteral("/.hidden"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();

    auto local = [](const QString& p) { return QUrl::fromLocalFile(p); };
    // A file stands for the folder it lies in, while a folder stands for itself.
    EXPECT_EQ(droppedFolderPath({local(logs + QStringLiteral("/a.csv"))}), logs);
    EXPECT_EQ(droppedFolderPath({local(logs)}), logs);
    // A trailing slash is removed, except for the root, which would otherwise become empty.
    EXPECT_EQ(droppedFolderPath({local(logs + QStringLiteral("/"))}), logs);
    // The first entry alone decides; the second folder is ignored.
    EXPECT_EQ(droppedFolderPath({local(logs), local(dir.path())}), logs);
    EXPECT_EQ(droppedFolderPath({local(logs + QStringLiteral("/.hidden"))}), logs + QStringLiteral("/.hidden"));
    EXPECT_EQ(droppedFolderPath({local(QStringLiteral("/"))}), QStringLiteral("/"));
    EXPECT_EQ(droppedFolderPath({}), std::nullopt);
    // A web address has no local path, so it gives no folder, just like an empty drop.
    EXPECT_EQ(droppedFolderPath({QUrl(QStringLiteral("https://example.org/a.csv"))}), std::nullopt);
}
