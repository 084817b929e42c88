#pragma once
#include <QByteArray>

#include <cstdint>

namespace velkari {

class ELM327_Info;
class LiveDataView;

// Records one value's alarm state (an AlarmSources number) and starts or stops the one
// looping sound as the whole set of alarms asks.
void reportAlarm(ELM327_Info& device, LiveDataView& view, std::int32_t source, bool outOfRange,
                 const QByteArray& AlarmFile);

// Limits included in the range.
inline bool outsideLimits(double value, double hi, double lo) { return value > hi || value < lo; }

} // namespace velkari
