#include "core/NumberText.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace velkari;

namespace {

struct Case {
    double value;
    const char* text;
};

// Digits are written out from 0.0001 up to 999999999999999; outside that range the exponent form
// takes over.
const Case cases[] = {
    {12.5, "12.5"},
    {60, "60"},
    {-3, "-3"},
    {0.615, "0.615"},
    {0, "0"},
    {-0.0, "0"},
    {100, "100"},
    {1234567, "1234567"},                     // no digit grouping
    {0.1 + 0.2, "0.3"},                       // binary noise beyond 15 digits is not shown
    {1.0 / 3, "0.333333333333333"},
    {2.0 / 3, "0.666666666666667"},           // the 15th digit is rounded
    {-2.0 / 3, "-0.666666666666667"},
    {123456789012345.0, "123456789012345"},   // 15 digits in full
    {999999999999999.0, "999999999999999"},
    {1234567890123456.0, "1.23456789012346E+15"},
    {999999999999999.9, "1E+15"},             // rounds up to 16 digits: exponent form
    {1e15, "1E+15"},
    {-2.5e300, "-2.5E+300"},
    {0.0001, "0.0001"},
    {0.00012345, "0.00012345"},
    {0.00001, "1E-05"},
    {-1.5e-7, "-1.5E-07"},
    {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    {std::numeric_limits<double>::infinity(), "Infinity"},
    {-std::numeric_limits<double>::infinity(), "-Infinity"},
};

} // namespace

TEST(NumberText, GeneralFormWithFifteenSignificantDigits)
{
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value).toStdString(), c.text) << "value " << c.value;
}

// A file that holds numbers agrees with one that holds their texts.
TEST(NumberText, TheNumberAsShownIsTheNumberItsTextReadsAs)
{
    EXPECT_EQ(numberAsShown(12.099833416646828), 12.0998334166468);
    for (const Case& c : cases) {
        bool readable = false;
        const double read = QString::fromLatin1(c.text).toDouble(&readable);
        if (!std::isfinite(c.value) || !readable || !std::isfinite(read))
            continue;
        EXPECT_EQ(numberAsShown(c.value), read) << "value " << c.value;
    }
    // What has no number to read passes through.
    EXPECT_TRUE(std::isnan(numberAsShown(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(numberAsShown(-std::numeric_limits<double>::infinity()), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(numberAsShown(std::numeric_limits<double>::max()), std::numeric_limits<double>::max())
        << "its text reads past the largest double";
}

TEST(NumberText, DecimalPointIsAPeriodWhateverTheLocale)
{
    const QLocale previous;
    // The default locale is shared by the whole process, so the test puts the old one back at its
    // end.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The process locale too, where one with a decimal comma is installed.
    const char* changed = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(numberText(-1234.5).toStdString(), "-1234.5");
    EXPECT_EQ(numberText(1.5e-7).toStdString(), "1.5E-07");
    // setlocale returns null and changes nothing when the locale is not installed, so there is
    // nothing to undo then.
    if (changed)
        std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(previous);
}
