#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace velkari {

struct LiveContext;

// Derived values k: 0 acceleration, 1 distance, 2 altitude, 3 horsepower, 4 tyre speed.
namespace Derived {
constexpr std::int32_t Acceleration = 0;
constexpr std::int32_t Distance = 1;
constexpr std::int32_t Altitude = 2;
constexpr std::int32_t Horsepower = 3;
constexpr std::int32_t TyreSpeed = 4;
} // namespace Derived

// At connect, before the tick is armed: the scale fields of the companion-library record.
void Set_Odd_Parameter(LiveContext& ctx);

// One derived-value step of the polling tick (clock in ms): the distance switches and reset,
// the speed copy, acceleration and distance through Odd_Get_D, tyre speed, horsepower, altitude.
void Timer_BD_Meter_Calc(LiveContext& ctx, double clock, const QByteArray& AlarmFile);

// Tyre revolutions per minute at a speed in km/h for a diameter in mm; 0 for diameter 0.
double tyreSpeed(double speedKmh, std::int32_t diameterMm);
// Horsepower from the summed weights in kg, acceleration in m/s² and tyre speed; never negative.
double horsepower(double weightKg, double acceleration, double tyreRpm);
// A derived value as its meter and the meter's maximum and minimum show it: acceleration in two
// decimals, the others in one; the model keeps every digit for the log and the read-aloud.
QString derivedMeterText(std::int32_t k, double value);
// Altitude in hm from barometric pressure in kPa.
inline double altitude(double pressureKpa) { return 102 - pressureKpa; }

} // namespace velkari
