#pragma once
#include "oscilloscope/model/Oscilloscope.h"
#include "platform/LocalTime.h"

#include <cstdint>

namespace velkari {

// One step of channel count_ch's trigger: armed -> capturing when the edge and mode admit it,
// capturing -> complete once the plot right of the trigger position is full, hold-off -> armed
// after the delay once the value is back past the level by the hysteresis. Complete -> hold-off
// is the drawing's step. A firing stamps Graph_TimeStamp with the local time. A value that holds
// no sample neither fires nor re-arms; a capture completes on time all the same.
void judgment_trigger(std::int32_t count_ch, Oscilloscope& OscilloDB, double NOW_VALUE, double OLD_VALUE,
                      double vn_time, LocalTimeValue& Graph_TimeStamp);

} // namespace velkari
