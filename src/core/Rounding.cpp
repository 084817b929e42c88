#include "core/Rounding.h"

#include <cmath>
#include <limits>

namespace velkari {
namespace {

constexpr int maxExactPowerOfTen = 22;

// Powers of ten up to 1E22 are exact in a double.
double exactPowerOfTen(int exponent)
{
    double power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

template <typename Int>
std::optional<Int> roundToInteger(double value)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min())
          && rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double below = std::floor(value);
    const double fraction = value - below; // exact: both lie within one binade step
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

double roundHalfEven(double value, int decimals)
{
    if (decimals <= 0)
        return roundHalfEven(value);
    if (decimals > maxExactPowerOfTen || !std::isfinite(value))
        return value;

    const double scale = exactPowerOfTen(decimals);
    const double scaled = value * scale;
    if (!(std::fabs(scaled) < 0x1p52))
        return value; // no digit is left to round at this scale
    const double below = std::floor(scaled);
    // The product itself may have been rounded onto or off a half: decide on the exact product.
    const double excess = std::fma(value, scale, -(below + 0.5));
    double rounded = below + 1;
    if (excess < 0 || (excess == 0 && std::fmod(below, 2) == 0))
        rounded = below;
    return rounded / scale;
}

std::optional<std::int32_t> roundToInt32(double value) { return roundToInteger<std::int32_t>(value); }

std::optional<std::int16_t> roundToInt16(double value) { return roundToInteger<std::int16_t>(value); }

} // namespace velkari
