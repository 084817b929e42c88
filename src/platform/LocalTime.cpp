/*
 * Splits the system clock into local calendar fields, unless an installed function supplies the
 * time.
 */
#include "LocalTime.h"

#include <ctime>

namespace velkari {
namespace {
std::function<LocalTimeValue()>& source()
{
    static std::function<LocalTimeValue()> s;
    return s;
}
} // namespace

LocalTimeValue LocalTime::now()
{
    if (source())
        return source()();
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm parts{};
    localtime_r(&ts.tv_sec, &parts);
    LocalTimeValue v;
    // `tm` counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    v.year = parts.tm_year + 1900;
    v.month = parts.tm_mon + 1;
    v.dayOfWeek = parts.tm_wday;
    v.day = parts.tm_mday;
    v.hour = parts.tm_hour;
    v.minute = parts.tm_min;
    v.second = parts.tm_sec;
    // Division truncates, so 999999999 ns gives 999 and never 1000.
    v.milliseconds = static_cast<int>(ts.tv_nsec / 1000000);
    return v;
}

void LocalTime::setOverride(std::function<LocalTimeValue()> s) { source() = std::move(s); }

} // namespace velkari
