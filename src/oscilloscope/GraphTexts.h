#pragma once
#include "oscilloscope/model/Oscilloscope.h"
#include "platform/LocalTime.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace velkari::graph {

// "1000ms/div", "1sec/div", "0.0167min/div" by the unit shown; empty for an unknown unit.
QString timeBaseText(std::int32_t timePerDivision, std::int32_t unit);
// "Ch1: BATT電圧　3V /div", with "(min)" or "(max)" after it for those value kinds.
QString scaleCaption(const Oscilloscope& m, std::int32_t channel);
// "Ch1: " in roll mode; in trigger mode "Ch1: 11V (0.2V) ↑" with the level, hysteresis and edge.
QString channelCaption(std::int32_t channel);
QString triggerCaption(const Oscilloscope& m, std::int32_t channel);
// "2024/01/02 09:05:03.007"
QString stampText(const LocalTimeValue& t);
// "10.000S/s" from the spacing of two samples; nothing without two samples.
std::optional<QString> sampleRateText(double newestTime, double previousTime);
// "12.6V": the value as the program writes numbers, then the value's unit; "---" for no sample.
QString valueText(double value, const QString& unit);
// "S: ch1 cnt: 1/1" for a Single-mode channel, "Auto: ch3" for an Auto-mode one.
QString triggerModeText(const Oscilloscope& m, std::int32_t channel);

} // namespace velkari::graph
