#include "livedata/SettingValidators.h"

#include "shell/core/Rounding.h"

#include <QLocale>

#include <cmath>

namespace velkari {
namespace {
constexpr qsizetype SpeechTextMax = 18;
}

std::optional<double> readNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::int32_t data_Numeric_Long(const QString& get_data, std::int32_t set_data, std::int32_t mindata, std::int32_t maxdata)
{
    const auto number = readNumber(get_data);
    if (!number)
        return set_data;
    const auto value = roundToInt32(*number);
    if (!value || *value < mindata || *value > maxdata)
        return set_data;
    return *value;
}

double data_Numeric_Double(const QString& get_data, double set_data, double mindata, double maxdata)
{
    const auto value = readNumber(get_data);
    if (!value || *value < mindata || *value > maxdata)
        return set_data;
    return *value;
}

QString storedSpeechText(const QString& text) { return text.left(SpeechTextMax); }

} // namespace velkari
