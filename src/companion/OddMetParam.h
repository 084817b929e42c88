#pragma once
// Byte layout of the record that the distance meter hands to Odd_Get_D (little-endian, no padding).
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velkari::odd {

inline constexpr std::size_t RecordSize = 360;

enum Offset : std::size_t {
    BtOn = 4,
    Rev = 12,
    Speed_Old = 20,
    Tick_Time = 28,
    Speed_Old_Time = 36,
    Accel = 44,
    Distance_Cnt = 52,
    Distance_Dbl_Cnt = 60,
    // 68..199 are the library's own: it keeps its integration state there between calls.
    LibLastTime = 68,
    LibLastSampleTime = 76,
    LibLastAccel = 84,
    LibStateValid = 92,
    Accel_multiply = 200,
    Distance_multiply = 208,
    Accel_addition = 224,
    Distance_addition = 232,
    Speed_Now = 352,
};

template <typename T>
T get(const void* record, std::size_t offset)
{
    T value{};
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

template <typename T>
void put(void* record, std::size_t offset, T value)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

} // namespace velkari::odd
