#pragma once
#include <cstdint>
#include <span>

namespace velkari {

// The group entry of the polling tick that polls a PID.
enum class PidGroup { DiagCount, Engine, Sensor };
// What a successful poll updates: a meter, the stored-code count and lamp, or the fuel-system picture.
enum class PidTask { Meter, DiagCount, FuelSystem };
// Whether the user's multiplier and addend apply to the value.
enum class UserScaling { Off, On };
// How a positive value shows: as it is, or with "+" (fuel trims).
enum class PositiveSign { Plain, Plus };

// One live PID: how it is asked for, turned into a value and shown.
struct PidRow {
    std::int32_t pid;
    const char* text;          // the PID as sent after "01 "
    PidGroup group;
    PidTask task;
    std::int32_t element;      // meter element of its bank; -1 without meter
    double (*formula)(double data);
    std::int32_t decimals;     // rounding, halves to even; -1 keeps the value unrounded
    UserScaling scaling;
    PositiveSign sign;

    bool scaled() const { return scaling == UserScaling::On; }
    bool plusSign() const { return sign == PositiveSign::Plus; }
};

// Every live PID, in the order the group entries poll them.
std::span<const PidRow> pidTable();
// The row of a PID number; null when the PID is not a live value.
const PidRow* pidRow(std::int32_t pid);
// The row shown in a meter element of the engine or sensor bank; null outside the bank.
const PidRow* meterRow(PidGroup group, std::int32_t element);

// The value a raw reading gives by the row's formula and rounding (no user scaling).
double pidValue(const PidRow& row, std::int32_t data);

} // namespace velkari
