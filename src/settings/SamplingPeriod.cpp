/*
 * Turns the text of the sampling box into a period and back, and converts that text when the unit
 * changes. The text is read through wholeNumber, so the converters and periodMs agree on what
 * counts as a number. The unit is seconds only when logTimeUnit is 1; any other value means
 * milliseconds.
 */
#include "settings/SamplingPeriod.h"

#include "core/Rounding.h"
#include "core/SettingNumber.h"

#include <cstdint>
#include <limits>

namespace velkari::SamplingPeriod {
namespace {

// The box takes plain decimals and the full-width forms a Japanese input method types; no exponent.
constexpr NumberSpelling typedNumbers{.fullWidth = true};

QString wholeText(std::int64_t n) { return QString::number(n); }

bool fitsInt32(std::int64_t n)
{
    return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

std::optional<std::int32_t> wholeNumber(const QString& text)
{
    return readWholeSettingNumber(text, typedNumbers);
}

QString fillText(std::int32_t logSamplingMs, std::int32_t logTimeUnit)
{
    // Halves go to the even second: 1500 ms and 2500 ms both show 2.
    if (logTimeUnit == 1)
        return wholeText(static_cast<std::int64_t>(roundHalfEven(logSamplingMs / 1000.0)));
    return wholeText(logSamplingMs);
}

QString toSeconds(const QString& text)
{
    const auto n = wholeNumber(text);
    if (!n)
        return text;
    const auto seconds = static_cast<std::int64_t>(roundHalfEven(*n / 1000.0));
    // 50 ms rounds to 0 s, so the lower limit turns it into 1.
    return wholeText(seconds < 1 ? 1 : seconds);
}

QString toMilliseconds(const QString& text)
{
    const auto n = wholeNumber(text);
    if (!n)
        return text;
    // Widened before multiplying, because 3000000 s gives 3000000000 ms, more than 32 bits hold.
    const std::int64_t ms = static_cast<std::int64_t>(*n) * 1000;
    if (ms < ShortestMs)
        return wholeText(ShortestMs);
    return fitsInt32(ms) ? wholeText(ms) : text; // too large to hold: leave the text for OK to refuse
}

std::int32_t periodMs(const QString& text, std::int32_t logTimeUnit)
{
    const auto n = wholeNumber(text);
    if (!n)
        return FallbackMs;
    const std::int64_t ms = logTimeUnit == 1 ? static_cast<std::int64_t>(*n) * 1000 : *n;
    // A period out of range is replaced, not clamped: 3600 s gives 3600000 ms and is kept, while
    // 3601 s becomes 50 ms.
    if (ms < ShortestMs || ms > LongestMs)
        return FallbackMs;
    return static_cast<std::int32_t>(ms);
}

QString unitLabel(bool seconds) { return seconds ? QStringLiteral("sec") : QStringLiteral("ms"); }

} // namespace velkari::SamplingPeriod
