/*
 * Pins roundHalfEven, for whole numbers and for a number of decimals, and the conversions
 * roundToInt32 and roundToInt16, which return an empty optional when the rounded value does not
 * fit. Results are compared exactly. NaN gets checks of its own because it is unequal even to
 * itself.
 */
#include "core/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace velkari;

namespace {
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
} // namespace

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        double value;
        double rounded;
    };
    // std::nextafter gives the nearest double on one side of a half, which is no longer a tie.
    // Adding 0.5 and cutting off would fail just below 0.5, where the sum itself rounds up to 1. A
    // result of -0.0 passes as 0, since the two compare equal.
    const Case cases[] = {
        {2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},
        {1.5, 2},   {-0.5, 0},  {2.4, 2},   {2.6, 3},   {-2.6, -3},
        {std::nextafter(2.5, 0.0), 2}, {std::nextafter(2.5, 3.0), 3},
        {std::nextafter(0.5, 0.0), 0}, {-std::nextafter(0.5, 0.0), 0},
        {4503599627370495.5, 4503599627370496}, // the last doubles with a half
        {9007199254740993.0, 9007199254740993.0}, {1e300, 1e300}, {-inf, -inf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << "value " << c.value;
    EXPECT_TRUE(std::isnan(roundHalfEven(notANumber)));
}

// A tie is decided on the binary value, not on the decimal text: 0.15 is held slightly below the
// half and gives 0.1, while 0.125 is held exactly and goes to the even 0.12.
TEST(Rounding, DecimalsAreJudgedOnTheValueHeld)
{
    struct Case {
        double value;
        int decimals;
        double rounded;
    };
    const Case cases[] = {
        {0.125, 2, 0.12},     // exact half: even neighbour
        {0.375, 2, 0.38},
        {-0.125, 2, -0.12},
        {6.25, 1, 6.2},       // fuel-trim step (Data x 100 - 12800) / 128
        {6.75, 1, 6.8},
        {4.25, 1, 4.2},       // engine speed Data / 4
        {2.675, 2, 2.67},     // held as 2.67499999...
        {1.005, 2, 1},        // held as 1.00499999...
        {0.15, 1, 0.1},       // held as 0.14999999...
        {0.45, 1, 0.5},       // held as 0.45000000...01
        {0.07, 2, 0.07},
        {0.29, 2, 0.29},      // 0.29 x 100 is 28.999...96 in floating point
        {100.0 * 37 / 255, 1, 14.5},
        {-0.001, 2, 0},
        {12.5, 0, 12},
        {13.5, -1, 14},       // negative decimals count as 0
        {1e300, 2, 1e300},
        {0.1 + 0.2, 23, 0.1 + 0.2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.rounded) << c.value << " to " << c.decimals;
    EXPECT_TRUE(std::isnan(roundHalfEven(notANumber, 2)));
    EXPECT_EQ(roundHalfEven(inf, 2), inf);
}

TEST(Rounding, CheckedConversionsReportWhatDoesNotFit)
{
    struct Case {
        double value;
        std::optional<std::int32_t> int32;
        std::optional<std::int16_t> int16;
    };
    // The range applies after rounding. 32767.4 becomes 32767 and fits 16 bits; 32767.5 goes to
    // the even 32768 and does not. At the other end -32768.5 goes to the even -32768 and still
    // fits.
    const Case cases[] = {
        {122.5, 122, 122},            // battery reading 12.25 V in tenths
        {127.5, 128, 128},
        {-2.5, -2, -2},
        {32766.5, 32766, 32766},
        {32767.4, 32767, 32767},
        {32767.5, 32768, std::nullopt},
        {-32768.5, -32768, -32768},
        {-32768.6, -32769, std::nullopt},
        {2147483646.5, 2147483646, std::nullopt},
        {2147483647.4, 2147483647, std::nullopt},
        {2147483647.5, std::nullopt, std::nullopt},
        {-2147483648.5, -2147483648, std::nullopt},
        {-2147483649.0, std::nullopt, std::nullopt},
        {1e300, std::nullopt, std::nullopt},
        {inf, std::nullopt, std::nullopt},
        {-inf, std::nullopt, std::nullopt},
        {notANumber, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundToInt32(c.value), c.int32) << "value " << c.value;
        EXPECT_EQ(roundToInt16(c.value), c.int16) << "value " << c.value;
    }
}
