#pragma once
#include <cstdint>
#include <optional>

namespace velkari {

// Rounding of the program: a value exactly halfway goes to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Not-a-number and infinities pass through.
double roundHalfEven(double value);

// The same at a number of decimals, judged on the value's exact binary content
// (0.125 -> 0.12; 2.675, held as 2.67499..., -> 2.67; 0.15, held as 0.14999..., -> 0.1).
// Decimals below 0 count as 0;
// beyond 22 decimals every double is returned unchanged.
double roundHalfEven(double value, int decimals);

// Rounds half to even and converts; empty when the result does not fit the type or the
// value is not a number. Callers that must fail at run time on overflow do so on empty.
std::optional<std::int32_t> roundToInt32(double value);
std::optional<std::int16_t> roundToInt16(double value);

} // namespace velkari
