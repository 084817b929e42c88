#pragma once
#include <cstdint>
#include <span>

namespace velkari {

// Factory spoken texts: prefix (the name) and suffix (the unit) of a PID table index
// (0 the battery voltage) or of a derived value.
struct SpeechText {
    std::int32_t index;
    const char16_t* prefix;
    const char16_t* suffix;
};

std::span<const SpeechText> defaultPidSpeech();
std::span<const SpeechText> defaultOpSpeech();

} // namespace velkari
