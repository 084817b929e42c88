#pragma once
#include <cstdint>
#include <span>

namespace velkari {

// One value the graph can show: its number, its texts and its default scale and trigger.
struct GraphValue {
    std::int32_t number;      // 0 battery, 1 to 999 Mode-01 PID, 1000 and up derived value
    const char* name;         // UTF-8: long name in the value lists
    const char* shortName;    // UTF-8: name in the channel captions
    const char* unit;         // UTF-8
    double unitsPerDivision;
    double triggerLevel;
    double hysteresis;
};

// The values that may be graphed, in ascending value number.
std::span<const GraphValue> graphVocabulary();

} // namespace velkari
