/*
 * Writes a double as text, and rounds a double to match that text, through one shared 15-digit
 * std::to_chars form.
 */
#include "core/NumberText.h"

#include <charconv>
#include <cmath>

namespace velkari {

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0)
        return QStringLiteral("0");

    // The general form with 15 digits is locale-free here, unlike printf's.
    char digits[32];
    // At most 22 characters result, as in -1.23456789012345e-300, so 32 suffice.
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(digits, result.ptr - digits);
    return text.replace(QLatin1Char('e'), QLatin1Char('E'));
}

double numberAsShown(double value)
{
    if (!std::isfinite(value))
        return value;
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    double shown = value;
    // Reading back turns 0.30000000000000004 into 0.3.
    std::from_chars(digits, written.ptr, shown, std::chars_format::general);
    return shown;
}

} // namespace velkari
