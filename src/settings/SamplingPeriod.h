#pragma once
#include <QString>

#include <cstdint>
#include <optional>

namespace velkari {

// The log sampling box of the common settings: its text in seconds or milliseconds,
// the unit toggle and the period that OK stores.
namespace SamplingPeriod {

constexpr std::int32_t FallbackMs = 50;  // what any unusable period becomes
constexpr std::int32_t ShortestMs = 50;
constexpr std::int32_t LongestMs = 3600000;

// The whole number a box text reads as (rounded half to even); blanks around it, a sign, a
// decimal point and full-width forms are taken. Empty for other text or beyond 32 bits.
std::optional<std::int32_t> wholeNumber(const QString& text);

// What the box shows for a stored period: whole seconds when the unit is seconds (1).
QString fillText(std::int32_t logSamplingMs, std::int32_t logTimeUnit);

// The box text after the unit was switched; a text without a number stays as it is.
QString toSeconds(const QString& text);      // n / 1000 rounded, at least 1
QString toMilliseconds(const QString& text); // n * 1000, at least 50

// The period OK stores for the box text under the unit just stored: 50 when the text is no
// number or the period lies outside 50 to 3600000 ms.
std::int32_t periodMs(const QString& text, std::int32_t logTimeUnit);

// "sec" or "ms".
QString unitLabel(bool seconds);

} // namespace SamplingPeriod
} // namespace velkari
