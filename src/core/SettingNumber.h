#pragma once
#include <QString>

#include <cstdint>
#include <optional>

namespace velkari {

// What a settings box takes for a number besides digits with at most one point, a sign and
// ASCII blanks around them. Each window keeps its own choice.
struct NumberSpelling {
    bool exponent = false;   // "1e3"
    bool fullWidth = false;  // full-width digits, signs and point and any blanks around, as a Japanese input method types them
    bool userLocale = false; // whatever the user's locale, or else the C locale, reads: its decimal mark, groups and exponents
};

// The finite number a box text reads as; empty for any other text.
std::optional<double> readSettingNumber(const QString& text, NumberSpelling spelling);

// The same rounded to a whole number, halves to even; empty beyond 32 bits.
std::optional<std::int32_t> readWholeSettingNumber(const QString& text, NumberSpelling spelling);

// The settings windows' silent whole-number validator: the rounded number of the text when it
// lies within mindata to maxdata (both included), else set_data.
std::int32_t data_Numeric_Long(const QString& get_data, std::int32_t set_data, std::int32_t mindata,
                               std::int32_t maxdata, NumberSpelling spelling);

} // namespace velkari
