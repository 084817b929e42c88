/*
 * Integrates vehicle speed into a travelled distance and an acceleration, and supplies a
 * millisecond clock and a version text beside it. Odd_Get_D keeps nothing of its own between
 * calls: inputs, results and integration state all live in the caller's record, so the same record
 * must come back each time. A call refreshes the acceleration when a sample arrives, adds the time
 * not yet counted to the distance, then writes results and state back.
 */
#include "vnx200.h"

#include "OddMetParam.h"

#include <cmath>
#include <cstring>
#include <ctime>

using namespace velkari;

extern "C" double vn_timeGetTime(void)
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Whole milliseconds, as a millisecond timer counts them.
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec / 1000000);
}

extern "C" double vq_Version(char* buffer16)
{
    static const char version[] = "Ver1.24";
    if (buffer16) {
        std::memset(buffer16, 0, 16);
        std::memcpy(buffer16, version, sizeof version - 1);
    }
    return 1.24;
}

namespace {
constexpr double KmhToMs = 1.0 / 3.6;

// Acceleration of the last speed stretch, from the previous sample to this one.
double sampleAcceleration(double speedOld, double speedNow, double oldTime, double tickTime)
{
    const double dt = (tickTime - oldTime) / 1000.0;
    // The negated test also catches NaN, so no division by a bad interval happens. From 36 to 72
    // km/h in 2000 ms gives 36 / 3.6 / 2 = 5 m/s2.
    if (!(dt > 0))
        return 0.0;
    return (speedNow - speedOld) * KmhToMs / dt;
}
} // namespace

extern "C" double Odd_Get_D(void* record)
{
    if (!record)
        return 0.0;
    using namespace odd;
    const int btOn = get<int32_t>(record, BtOn);
    const int rev = get<int32_t>(record, Rev);
    const double speedOld = get<double>(record, Speed_Old);
    const double speedNow = get<double>(record, Speed_Now);
    const double tick = get<double>(record, Tick_Time);
    const double oldTime = get<double>(record, Speed_Old_Time);
    double accumulator = get<double>(record, Distance_Dbl_Cnt);

    // Any value but 1 restarts the timing state; the distance already in the record is kept.
    const bool valid = get<int32_t>(record, LibStateValid) == 1;
    double lastTime = get<double>(record, LibLastTime);
    double lastSampleTime = get<double>(record, LibLastSampleTime);
    double accel = get<double>(record, LibLastAccel);

    // A new speed sample moves the previous sample's time; only then is the acceleration new.
    if (!valid || oldTime != lastSampleTime) {
        accel = sampleAcceleration(speedOld, speedNow, oldTime, tick);
        lastSampleTime = oldTime;
    }
    // Each stretch of time is counted once, however often the tick calls between samples.
    if (!valid || lastTime > tick || lastTime < oldTime)
        lastTime = oldTime;
    const double dt = (tick - lastTime) / 1000.0;
    // 72 km/h over 500 ms with multiplier 1 adds 72 / 3.6 * 0.5 = 10 m.
    if (btOn == 1 && dt > 0 && std::isfinite(dt) && std::isfinite(speedNow)) {
        const double metres = speedNow * KmhToMs * dt * get<double>(record, Distance_multiply);
        accumulator += (rev == 1) ? -metres : metres;
    }
    // Moves on even when nothing was added, so time spent switched off is not counted later.
    lastTime = tick;

    const double scaledAccel = accel * get<double>(record, Accel_multiply) + get<double>(record, Accel_addition);
    const double shown = std::floor(accumulator + get<double>(record, Distance_addition));
    // Converting an out-of-range double to an integer is undefined; NaN fails both comparisons and
    // also gives 0.
    const int32_t count = (shown >= -2147483648.0 && shown <= 2147483647.0) ? static_cast<int32_t>(shown) : 0;

    put<double>(record, Accel, scaledAccel);
    put<int32_t>(record, Distance_Cnt, count);
    put<double>(record, Distance_Dbl_Cnt, accumulator);
    put<double>(record, LibLastTime, lastTime);
    put<double>(record, LibLastSampleTime, lastSampleTime);
    // The unscaled value is stored, so multiplier and addition are not applied again on the next
    // call.
    put<double>(record, LibLastAccel, accel);
    put<int32_t>(record, LibStateValid, 1);
    return scaledAccel;
}
