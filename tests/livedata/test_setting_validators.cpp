#include "livedata/SettingValidators.h"

#include <gtest/gtest.h>

using namespace velkari;

namespace {

TEST(CycleValidator, AcceptsRoundedNumbersFrom50To600000)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"49", 300},     {"50", 50},         {"49.5", 50},   {"100.5", 100}, {"101.5", 102},
        {"600000", 600000}, {"600000.5", 600000}, {"600001", 300}, {"abc", 300}, {"", 300},
        {" 250 ", 250},  {"-100", 300},      {"1e3", 1000},  {"nan", 300},   {"inf", 300},
        {"5e9", 300},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(data_Numeric_Long(QString::fromLatin1(text), 300, 50, 600000), expected) << '"' << text << '"';
}

TEST(LimitValidator, AcceptsNumbersWithinBothBounds)
{
    const std::pair<const char*, double> cases[] = {
        {"-30000", -30000}, {"30000", 30000}, {"30000.5", 7.25}, {"-30000.5", 7.25},
        {"0.615", 0.615},   {"-3", -3},       {"abc", 7.25},     {"", 7.25},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(data_Numeric_Double(QString::fromLatin1(text), 7.25, -30000, 30000), expected) << '"' << text << '"';
}

TEST(SpeechText, KeepsAtMostEighteenCharacters)
{
    const QString eighteen = QStringLiteral("あいうえおかきくけこさしすせそたちつ");
    ASSERT_EQ(eighteen.size(), 18);
    EXPECT_EQ(storedSpeechText(eighteen), eighteen);
    EXPECT_EQ(storedSpeechText(eighteen + QStringLiteral("て")), eighteen);
    EXPECT_EQ(storedSpeechText(QStringLiteral(" a ")), QStringLiteral(" a "));
    EXPECT_EQ(storedSpeechText(QString()), QString());
}

} // namespace
