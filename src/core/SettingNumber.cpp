/*
 * Turns the text of a settings field into a number in stages: optional narrowing of full-width
 * characters, then a locale read or a strict pattern read, then a check that the value is finite.
 * The whole-number functions build on that result and round it before any range is checked.
 * Failure travels as an empty optional until data_Numeric_Long() replaces it with the fallback
 * value.
 */
#include "core/SettingNumber.h"

#include "core/Rounding.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace velkari {
namespace {

// Full-width digits, signs and point as a Japanese input method types them, and its blank.
QString narrowed(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFF01 + 0x21);
        else if (c.unicode() == 0x3000)
            c = QLatin1Char(' ');
    return out.trimmed();
}

std::optional<double> readInLocale(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The user's locale wins where both would accept the text: with a decimal comma and grouping
    // points, "1.234" reads as 1234, not 1.234.
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> readPlain(const QString& text, bool exponent)
{
    static const QRegularExpression withExponent(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    static const QRegularExpression withoutExponent(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    if (!(exponent ? withExponent : withoutExponent).match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> readSettingNumber(const QString& text, NumberSpelling spelling)
{
    const QString typed = spelling.fullWidth ? narrowed(text) : text;
    const std::optional<double> value = spelling.userLocale ? readInLocale(typed) : readPlain(typed, spelling.exponent);
    // An exponent beyond the double range, "nan" or "inf" is no usable number either.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> readWholeSettingNumber(const QString& text, NumberSpelling spelling)
{
    const std::optional<double> value = readSettingNumber(text, spelling);
    if (!value)
        return std::nullopt;
    return roundToInt32(*value);
}

std::int32_t data_Numeric_Long(const QString& get_data, std::int32_t set_data, std::int32_t mindata,
                               std::int32_t maxdata, NumberSpelling spelling)
{
    const std::optional<std::int32_t> whole = readWholeSettingNumber(get_data, spelling);
    // The limits apply to the rounded number: with maxdata 10, "10.5" becomes 10 and passes, while
    // "10.6" becomes 11 and yields set_data. set_data itself is returned without a range check.
    if (!whole || *whole < mindata || *whole > maxdata)
        return set_data;
    return *whole;
}

} // namespace velkari
