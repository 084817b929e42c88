#pragma once
#include <array>

namespace velkari {

// Where each meter of the main window stands and which Mode-01 PID it shows.

// Engine meters RTB_PID_Meter(element): a 3 x 4 grid, then the fuel-trim frame and two beside it.
enum class EnginePlace { Grid, FuelTrimB1, FuelTrimB2, BesideFrame };
struct EngineMeterRow {
    int element;
    int pid;
    const char* caption;
    EnginePlace place;
    int row;    // grid row, or 0 upper / 1 lower beside the frame
    int column; // grid column, or 0 left / 1 right on a fuel-trim line
};
inline constexpr std::array<EngineMeterRow, 18> kEngineMeters = {{
    {0, 0x0D, "速度 [Km/h]", EnginePlace::Grid, 0, 0},
    {1, 0x0C, "回転数 [rpm]", EnginePlace::Grid, 0, 1},
    {2, 0x11, "スロットル開度 [％]", EnginePlace::Grid, 0, 2},
    {3, 0x0E, "点火時期 [度]", EnginePlace::Grid, 1, 0},
    {4, 0x05, "冷却水温 [℃]", EnginePlace::Grid, 1, 1},
    {5, 0x0F, "吸気温度 [℃]", EnginePlace::Grid, 1, 2},
    {6, 0x2E, "パージバルブ動作 [％]", EnginePlace::Grid, 2, 0},
    {7, 0x33, "大気圧 [kPa]", EnginePlace::Grid, 2, 1},
    {8, 0x2F, "ガソリン残量 [％]", EnginePlace::Grid, 2, 2},
    {9, 0x0B, "吸気圧 [kPa]", EnginePlace::Grid, 3, 1},
    {10, 0x2C, "EGR 動作 [％]", EnginePlace::Grid, 3, 0},
    {11, 0x04, "エンジン負荷 [％]", EnginePlace::Grid, 3, 2},
    {12, 0x06, "瞬間補正率 [％]", EnginePlace::FuelTrimB1, 0, 0},
    {13, 0x07, "基準調整率 [％]", EnginePlace::FuelTrimB1, 0, 1},
    {14, 0x08, "瞬間補正率 [％]", EnginePlace::FuelTrimB2, 0, 0},
    {15, 0x09, "基準調整率 [％]", EnginePlace::FuelTrimB2, 0, 1},
    {16, 0x0A, "燃圧 [kPa]", EnginePlace::BesideFrame, 0, 0},
    {17, 0x10, "吸入空気量 [g/sec]", EnginePlace::BesideFrame, 1, 0},
}};

// Sensor meters RTB_PID_E2Meter(element) in four frames, numbered 1 to 4 inside their frame.
struct SensorFrameRow {
    const char* caption;
    int row;    // 0 upper, 1 lower
    int column; // 0 left, 1 right
};
inline constexpr std::array<SensorFrameRow, 4> kSensorFrames = {{
    {"O2センサ バンク１　[V]", 0, 0},
    {"O2センサ バンク２　[V]", 0, 1},
    {"触媒センサ バンク１ [℃]", 1, 0},
    {"触媒センサ バンク２ [℃]", 1, 1},
}};
struct SensorMeterRow {
    int element;
    int pid;
    int frame;  // index into kSensorFrames
    int number; // label inside the frame, 1 to 4
};
inline constexpr std::array<SensorMeterRow, 12> kSensorMeters = {{
    {0, 0x14, 0, 1}, {1, 0x15, 0, 2}, {2, 0x16, 0, 3}, {3, 0x17, 0, 4},
    {4, 0x18, 1, 1}, {5, 0x19, 1, 2}, {6, 0x1A, 1, 3}, {7, 0x1B, 1, 4},
    {8, 0x3C, 2, 1}, {9, 0x3E, 2, 2}, {10, 0x3D, 3, 1}, {11, 0x3F, 3, 2},
}};

// Derived-value meters RTB_BD_Meter(element); the distance has its own box below them.
struct DerivedMeterRow {
    int element;
    const char* caption;
    int row;
    int column;
};
inline constexpr std::array<DerivedMeterRow, 5> kDerivedMeters = {{
    {0, "速度 [Km/h]", 0, 0},
    {1, "加速度 [m/s2]", 0, 1},
    {2, "標高 [hm]", 0, 2},
    {3, "馬力 [PS]", 1, 0},
    {4, "タイヤ回転数 [rpm]", 1, 1},
}};

} // namespace velkari
