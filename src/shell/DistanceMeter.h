#pragma once
#include "core/ELM327_Info.h"

namespace velkari {

// The distance meter's "リセット": while connected it only asks the derived-value step to zero
// the meter (odd_met_Reset1); otherwise it zeroes the count at once. True when it zeroed it.
bool resetDistanceMeter(ELM327_Info& device, bool connected);

} // namespace velkari
