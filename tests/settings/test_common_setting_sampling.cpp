/*
 * Table-driven checks of the conversions behind a box that holds a period as text beside a choice
 * of unit, where 1 means seconds and 0 milliseconds. periodMs turns the text into a stored period,
 * fillText turns a stored period back into text, and toSeconds and toMilliseconds rewrite the text
 * when the unit changes. The tests keep no state between them.
 */
#include "settings/SamplingPeriod.h"

#include <gtest/gtest.h>

using namespace velkari;

namespace {
QString u(const char16_t* s) { return QString::fromUtf16(s); }
} // namespace

TEST(CommonSettingSampling, OkTurnsTheBoxIntoAPeriodOrFiftyMilliseconds)
{
    struct Case {
        const char16_t* text;
        int unit;
        std::int32_t ms;
    };
    // A value outside 50 to 3600000 ms gives 50, even when it is too large: 3601 seconds becomes
    // 50, not the maximum. Fractions round half to even before the unit is applied, so 2.5 seconds
    // is 2000 ms and not 2500.
    const Case cases[] = {
        // seconds
        {u"0", 1, 50}, {u"3600", 1, 3600000}, {u"3601", 1, 50}, {u"2", 1, 2000},
        {u"1.5", 1, 2000}, {u"2.5", 1, 2000}, {u"3.5", 1, 4000}, {u"-1", 1, 50},
        {u"2147484", 1, 50}, {u"99999999999", 1, 50},
        // milliseconds
        {u"49", 0, 50}, {u"50", 0, 50}, {u"51", 0, 51}, {u"3600000", 0, 3600000}, {u"3600001", 0, 50},
        {u"100.5", 0, 100}, {u"101.5", 0, 102}, {u"+250", 0, 250}, {u".5", 0, 50},
        // text that is no number
        {u"", 1, 50}, {u"", 0, 50}, {u"abc", 0, 50}, {u"1e3", 0, 50}, {u"12a", 0, 50}, {u"1.2.3", 0, 50},
        // blanks around and the full-width forms a Japanese input method types
        {u" 300 ", 0, 300}, {u"２", 1, 2000}, {u"１２０", 0, 120}, {u"\u3000７５\u3000", 0, 75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SamplingPeriod::periodMs(u(c.text), c.unit), c.ms) << u(c.text).toStdString() << " unit " << c.unit;
}

TEST(CommonSettingSampling, TheBoxShowsWholeSecondsRoundedHalfToEven)
{
    struct Case {
        std::int32_t ms;
        int unit;
        const char* shown;
    };
    // 2500 ms is 2.5 seconds and shows as 2, which periodMs would read back as 2000.
    const Case cases[] = {
        {1500, 1, "2"}, {2500, 1, "2"}, {3500, 1, "4"}, {1000, 1, "1"}, {1499, 1, "1"},
        {1500, 0, "1500"}, {50, 0, "50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SamplingPeriod::fillText(c.ms, c.unit), QString::fromLatin1(c.shown)) << c.ms << " unit " << c.unit;
}

TEST(CommonSettingSampling, TheUnitToggleConvertsNumbersAndLeavesOtherText)
{
    struct Case {
        bool toSeconds;
        const char16_t* before;
        const char16_t* after;
    };
    // Results have a floor in both directions: 400 ms rounds to 0 seconds but shows 1, and 0
    // seconds becomes 50 ms.
    const Case cases[] = {
        {true, u"1499", u"1"}, {true, u"400", u"1"}, {true, u"1500", u"2"}, {true, u"2500", u"2"},
        {true, u"-5000", u"1"}, {true, u"abc", u"abc"}, {true, u"", u""},
        {false, u"3", u"3000"}, {false, u"0", u"50"}, {false, u"-2", u"50"}, {false, u"1.5", u"2000"},
        {false, u"abc", u"abc"}, {false, u"", u""},
        // a result beyond 32 bits is left for OK to refuse
        {false, u"2147484", u"2147484"},
    };
    for (const Case& c : cases) {
        const QString after = c.toSeconds ? SamplingPeriod::toSeconds(u(c.before)) : SamplingPeriod::toMilliseconds(u(c.before));
        EXPECT_EQ(after, u(c.after)) << u(c.before).toStdString() << (c.toSeconds ? " to sec" : " to ms");
    }
}
