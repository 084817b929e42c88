#pragma once
#include "core/SettingNumber.h"

#include <QString>

#include <cstdint>

namespace velkari {

// The live-data settings windows read a number as the user's locale writes it (the C spelling
// too), blanks around it allowed; their whole numbers go through data_Numeric_Long with it.
inline constexpr NumberSpelling liveSettingNumbers{.userLocale = true};

// The settings windows' silent validator: a text that reads as a number within the bounds
// (both inclusive) gives its value, anything else gives the old value.
double data_Numeric_Double(const QString& get_data, double set_data, double mindata, double maxdata);

// A spoken text as stored: at most its first 18 UTF-16 code units, nothing else changed.
inline constexpr qsizetype SpeechTextMax = 18;
QString storedSpeechText(const QString& text);

} // namespace velkari
