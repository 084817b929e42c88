#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace velkari {

struct LiveContext;

// Group entries of the polling tick; clock is the tick's one clock reading in ms.
// PID 01: the stored-code count and the check lamp.
void Timer_PID01_Read(LiveContext& ctx, double clock, const QByteArray& AlarmFile);
// The 18 engine meters, then PID 03 (the fuel-system picture).
void Timer_PID_Meter_Read(LiveContext& ctx, double clock, const QByteArray& AlarmFile);
// The 8 oxygen sensors and 4 catalyst temperatures.
void Timer_PID_E2Meter_Read(LiveContext& ctx, double clock, const QByteArray& AlarmFile);

// Polls one live PID when the line is free, the vehicle supports it, the user polls it and its
// cycle has passed; then converts, scales, keeps its extremes, checks its alarm and shows it.
// A PID that is not a live value does nothing.
void Read_PID(LiveContext& ctx, std::int32_t pid, double clock, const QByteArray& AlarmFile);

// A meter's number text; with plusSign a positive number shows as "+" and the number.
QString meterText(double value, bool plusSign = false);
// The fuel-system picture for a status: 121 to 125 for 1, 2, 4, 8, 16, else 120.
std::int32_t fuelSystemPicture(std::int32_t status);

} // namespace velkari
