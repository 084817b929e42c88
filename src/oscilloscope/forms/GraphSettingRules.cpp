/*
 * Holds the number and unit rules of the settings window apart from its widgets. Text is read and
 * range-checked by data_Numeric_Double, and the unit table converts between ms, sec and min.
 * TimeDivEditor ties these together: load comes first, changeUnit follows each change of unit, and
 * result gives what to store. It compares the box's text with the text it last wrote to tell an
 * edit from an untouched value.
 */
#include "oscilloscope/forms/GraphSettingRules.h"

#include "core/NumberText.h"
#include "core/Rounding.h"

namespace velkari {
namespace {

struct UnitRow {
    double msPerUnit;
    int decimals; // shown in this unit
    double lowest;
    double highest;
};

// ms, sec, min: the time per division lies between 1 ms and 24 hours.
constexpr UnitRow unitRows[] = {
    {1.0, 0, 1.0, 86400000.0},
    {1000.0, 3, 0.001, 86400.0},
    {60000.0, 4, 0.00016, 1440.0},
};

bool isUnit(std::int32_t unit)
{
    return unit >= TimeDivMs && unit <= TimeDivMin;
}

// An unknown unit falls back to milliseconds, so the table is never read out of bounds.
const UnitRow& row(std::int32_t unit)
{
    return unitRows[isUnit(unit) ? unit : TimeDivMs];
}

// Milliseconds of a number in a unit, rounded to whole milliseconds; empty beyond the 32-bit range.
std::optional<std::int32_t> msOf(double value, std::int32_t unit)
{
    return roundToInt32(value * row(unit).msPerUnit);
}

} // namespace

// Both limits are allowed values. Callers that pass 0 as set_data with a positive mindata can tell
// a refused text by the result 0.
double data_Numeric_Double(const QString& get_data, double set_data, std::int32_t zero_invalid, double mindata,
                           double maxdata)
{
    const std::optional<double> value = readSettingNumber(get_data, graphSettingNumbers);
    if (!value || *value < mindata || *value > maxdata || (zero_invalid == 1 && *value == 0))
        return set_data;
    return *value;
}

QString settingNumberText(double value)
{
    return numberText(value);
}

double timeDivInUnit(double ms, std::int32_t unit)
{
    return convertTimeDiv(ms, TimeDivMs, unit);
}

double convertTimeDiv(double value, std::int32_t fromUnit, std::int32_t toUnit)
{
    if (fromUnit == toUnit)
        return value;
    // Rounding loses time: 100 ms becomes 0.0017 min, which would come back as 102 ms.
    // TimeDivEditor therefore keeps the exact milliseconds beside the text.
    return roundHalfEven(value * row(fromUnit).msPerUnit / row(toUnit).msPerUnit, row(toUnit).decimals);
}

QString TimeDivEditor::load(std::int32_t storedMs, std::int32_t storedUnit)
{
    storedMs_ = storedMs;
    exactMs_ = storedMs;
    unit_ = isUnit(storedUnit) ? storedUnit : TimeDivMs;
    shown_ = settingNumberText(timeDivInUnit(storedMs, unit_));
    return shown_;
}

QString TimeDivEditor::changeUnit(const QString& text, std::int32_t newUnit)
{
    if (!isUnit(newUnit))
        return text;
    // Untouched text skips this block and is rewritten from exactMs_, so 100 ms shown as 0.0017
    // min returns to 100. Edited text is still in the old unit and is checked against that unit's
    // range.
    if (text != shown_) {
        const UnitRow& from = row(unit_);
        const double typed = data_Numeric_Double(text, 0, 1, from.lowest, from.highest);
        const std::optional<std::int32_t> ms = typed != 0 ? msOf(typed, unit_) : std::nullopt;
        if (ms) {
            exactMs_ = *ms;
            shown_ = settingNumberText(convertTimeDiv(typed, unit_, newUnit));
            unit_ = newUnit;
            return shown_;
        }
        exactMs_ = storedMs_; // an unusable text gives way to the stored time per division
    }
    unit_ = newUnit;
    shown_ = settingNumberText(timeDivInUnit(exactMs_, unit_));
    return shown_;
}

std::optional<TimeDivEditor::Stored> TimeDivEditor::result(const QString& text,
                                                           std::optional<std::int32_t> selectedUnit) const
{
    if (!selectedUnit || !isUnit(*selectedUnit))
        return std::nullopt;
    const std::int32_t unit = *selectedUnit;
    // Untouched text returns the remembered milliseconds without a range check.
    if (text == shown_ && unit == unit_)
        return Stored{exactMs_, unit};
    const UnitRow& r = row(unit);
    const double typed = data_Numeric_Double(text, 0, 0, r.lowest, r.highest);
    // Each unit's lowest value is above 0, so this catches the 0 that stands for unreadable or
    // out-of-range text.
    if (typed < r.lowest)
        return Stored{storedMs_, unit}; // the stored time per division, exactly as it was
    const std::optional<std::int32_t> ms = msOf(typed, unit);
    if (!ms)
        return std::nullopt;
    return Stored{*ms, unit};
}

std::optional<QString> droppedFolderPath(const QList<QUrl>& urls)
{
    return droppedFolder(urls, graphFolderDrop);
}

} // namespace velkari
