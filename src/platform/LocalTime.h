#pragma once
#include <functional>

namespace velkari {

// The local wall-clock time with milliseconds, as the system reads it for stamps and file names.
struct LocalTimeValue {
    int year = 0;
    int month = 0;      // 1..12
    int dayOfWeek = 0;  // 0 Sunday .. 6 Saturday
    int day = 0;        // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

class LocalTime {
public:
    static LocalTimeValue now();
    // Tests fix the time; an empty function returns to the real clock.
    static void setOverride(std::function<LocalTimeValue()> source);
};

} // namespace velkari
