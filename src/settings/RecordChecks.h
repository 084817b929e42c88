#pragma once
#include <QString>
#include <cmath>
#include <cstdint>

// What a settings field read from a file may hold; a value outside takes its factory value.
namespace velkari::record::check {

inline auto anyValue()
{
    return [](const auto&) { return true; };
}

inline auto flag()
{
    return [](auto v) { return v == 0 || v == 1; };
}

inline auto between(std::int32_t lo, std::int32_t hi)
{
    return [=](std::int32_t v) { return v >= lo && v <= hi; };
}

inline auto atLeast(std::int32_t lo)
{
    return [=](std::int32_t v) { return v >= lo; };
}

// NaN fails every comparison, so it never passes.
inline auto realBetween(double lo, double hi)
{
    return [=](double v) { return v >= lo && v <= hi; };
}

inline auto realNonZeroBetween(double lo, double hi)
{
    return [=](double v) { return v >= lo && v <= hi && v != 0.0; };
}

inline auto finite()
{
    return [](double v) { return std::isfinite(v); };
}

inline auto textUpTo(qsizetype characters)
{
    return [=](const QString& s) { return s.size() <= characters; };
}

} // namespace velkari::record::check
