/*
 * Checks how setting text becomes a number. readSettingNumber returns an empty optional for text
 * that the given NumberSpelling does not allow, readWholeSettingNumber gives a rounded 32-bit
 * number, and data_Numeric_Long also applies a range and returns a fallback when text or number is
 * refused.
 */
#include "core/SettingNumber.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

using namespace velkari;

namespace {

// With no flag set, a sign, digits, a period and outer blanks are accepted. The other three set
// one flag each, so a difference in results can be traced to that flag.
constexpr NumberSpelling plainSpelling{};
constexpr NumberSpelling exponentSpelling{.exponent = true};
constexpr NumberSpelling fullWidthSpelling{.fullWidth = true};
constexpr NumberSpelling localeSpelling{.userLocale = true};

} // namespace

TEST(SettingWholeNumber, WithExponentsNumbersRoundHalfToEvenAndFallBackOutsideTheirRange)
{
    struct Case {
        const char* text;
        std::int32_t min, max, expected;
    };
    // The fallback -1 lies outside every range used here, so it cannot be mistaken for an accepted
    // number. Rounding comes before the range: -0.4 becomes 0 and is taken.
    const Case cases[] = {
        {"2.5", 0, 7, 2},  {"3.5", 0, 7, 4},      {" 7 ", 0, 7, 7},      {"9", 0, 7, -1},      {"1e12", 0, 7, -1},
        {"abc", 0, 7, -1}, {"", 0, 7, -1},        {"-0.4", 0, 7, 0},     {"+1E1", 0, 17, 10},  {".5", 0, 7, 0},
        {"1,5", 0, 7, -1}, {"0x10", 0, 99, -1},   {"10000", 1, 9999, -1}, {"9999", 1, 9999, 9999},
        {"3600001", 0, 3600000, -1}, {"3e9", 0, std::numeric_limits<std::int32_t>::max(), -1}, {"1e400", 0, 7, -1},
        {"inf", 0, 7, -1}, {"nan", 0, 7, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data_Numeric_Long(QString::fromLatin1(c.text), -1, c.min, c.max, exponentSpelling), c.expected) << c.text;
}

TEST(SettingWholeNumber, InTheLocaleSpellingRoundedNumbersFrom50To600000AreTaken)
{
    // The fallback is 300 and the range is 50 to 600000. Ties decide at both ends: 49.5 goes to
    // the even 50 and 600000.5 to the even 600000, so both are taken.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"49", 300},     {"50", 50},         {"49.5", 50},   {"100.5", 100}, {"101.5", 102},
        {"600000", 600000}, {"600000.5", 600000}, {"600001", 300}, {"abc", 300}, {"", 300},
        {" 250 ", 250},  {"-100", 300},      {"1e3", 1000},  {"nan", 300},   {"inf", 300},
        {"5e9", 300},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(data_Numeric_Long(QString::fromLatin1(text), 300, 50, 600000, localeSpelling), expected) << '"' << text << '"';
}

TEST(SettingNumber, EachSpellingTakesOnlyWhatItNames)
{
    // Kept to restore the process-wide default after the test.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // a decimal comma
    struct Case {
        const char16_t* text;
        std::optional<double> plain, exponent, fullWidth, locale;
    };
    const Case cases[] = {
        {u" +7 ", 7, 7, 7, 7},
        {u"-.5", -0.5, -0.5, -0.5, -0.5},
        {u"1e3", std::nullopt, 1000, std::nullopt, 1000},
        {u"\uFF12\uFF0E\uFF15", std::nullopt, std::nullopt, 2.5, std::nullopt},
        {u"\u3000\uFF17\uFF15\u3000", std::nullopt, std::nullopt, 75, std::nullopt},
        {u"0,5", std::nullopt, std::nullopt, std::nullopt, 0.5},
        {u"0.5", 0.5, 0.5, 0.5, 0.5}, // the C spelling beside the locale's
        {u"nan", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {u"1e400", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {u"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(readSettingNumber(text, plainSpelling), c.plain) << text.toStdString();
        EXPECT_EQ(readSettingNumber(text, exponentSpelling), c.exponent) << text.toStdString();
        EXPECT_EQ(readSettingNumber(text, fullWidthSpelling), c.fullWidth) << text.toStdString();
        EXPECT_EQ(readSettingNumber(text, localeSpelling), c.locale) << text.toStdString();
    }
    QLocale::setDefault(previous);
}

TEST(SettingWholeNumber, RoundsHalfToEvenAndIsEmptyBeyond32Bits)
{
    // 2147483647 is the largest 32-bit value; one more gives an empty result, not a clamped one.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"x", std::nullopt},
    };
    for (const auto& [text, whole] : cases)
        EXPECT_EQ(readWholeSettingNumber(QString::fromLatin1(text), plainSpelling), whole) << text;
}
