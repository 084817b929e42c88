#pragma once
#include "oscilloscope/model/Oscilloscope.h"
#include "core/ELM327_Info.h"

#include <cstdint>
#include <optional>

namespace velkari {

// The value a channel samples from the device model for a value number and value kind;
// Oscilloscope::NoSample for a current value that is no reading in this tick and for extremes
// while none has been recorded; empty for a kind other than STD, MIN and MAX or a value number
// the device model does not hold.
std::optional<double> graphSourceValue(const ELM327_Info& device, std::int32_t valueNumber, std::int32_t valueKind);

// Stores this step's clock value and every sampled channel's value into slot Array_mem_now;
// the drawing of the same step advances the ring.
void sampling_Graph(Oscilloscope& OscilloDB, const ELM327_Info& device, double vn_time);

// The ring slot after Array_mem_now, back to 0 past the last slot.
void advanceRing(Oscilloscope& OscilloDB);

} // namespace velkari
