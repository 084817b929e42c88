/*
 * Checks the two functions that tidy typed settings: one returns a fallback for any text that is
 * not a number within bounds, the other shortens a text without trimming its spaces.
 */
#include "livedata/SettingValidators.h"

#include <gtest/gtest.h>

using namespace velkari;

namespace {

TEST(LimitValidator, AcceptsNumbersWithinBothBounds)
{
    // The fallback 7.25 equals no valid input here, so it shows that 30000.5 is rejected and not
    // clamped to 30000. Both bounds themselves are accepted.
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
