#pragma once
#include <QString>

#include <cstdint>
#include <optional>

namespace velkari {

// The settings windows' silent validators: a text that reads as a number within the bounds
// (both inclusive) gives its value, anything else gives the old value.
// The integer form rounds the number (halves to even) before testing the bounds.
std::int32_t data_Numeric_Long(const QString& get_data, std::int32_t set_data, std::int32_t mindata, std::int32_t maxdata);
double data_Numeric_Double(const QString& get_data, double set_data, double mindata, double maxdata);

// Reads a number as the user's locale writes it (the C spelling too), blanks around it allowed.
// Empty when the text is no finite number.
std::optional<double> readNumber(const QString& text);

// A spoken text as stored: at most its first 18 UTF-16 code units, nothing else changed.
QString storedSpeechText(const QString& text);

} // namespace velkari
