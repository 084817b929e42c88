#pragma once
#include <cstdint>

namespace velkari {

class ELM327_Info;

// Whether the model holds a reading of a value for the tick now running (its clock t_nowtime),
// so that the log, the information list and the read-aloud never pass a stale value off as read.
// A PID or the battery voltage holds one when its latest poll answered and it is not yet due again:
// one never read, whose latest poll failed, or that came due and was not asked for holds none.
bool pidReading(const ELM327_Info& device, std::int32_t pid);
bool batteryReading(const ELM327_Info& device);
// A derived value (0 to 4) is a reading only in the tick that computed it from readings.
bool derivedReading(const ELM327_Info& device, std::int32_t k);

} // namespace velkari
