/*
 * Joins two per-PID flags of the device: both must equal exactly 1, so another nonzero value
 * counts as no.
 */
#include "core/PidPolling.h"

#include "core/ELM327_Info.h"

namespace velkari {

bool suppliedAndPolled(const ELM327_Info& device, std::int32_t pid)
{
    return device.Enabled_Mode1_PIDs(pid) == 1 && device.PID_Receive_Enabled(pid) == 1;
}

} // namespace velkari
