/*
 * Decides whether stored values count as readings now, by comparing their poll or computation
 * times with the model's t_nowtime.
 */
#include "core/Readings.h"

#include "core/ELM327_Info.h"

namespace velkari {
namespace {

bool answeredAndCurrent(std::int32_t read, double lastPoll, double cycle, double now)
{
    // The equality keeps a poll of this very tick current even with a cycle of 0; with a cycle of
    // 500, a poll at 1000 is current at 1499 but not at 1500.
    return read == 1 && (lastPoll == now || now - lastPoll < cycle);
}

} // namespace

bool pidReading(const ELM327_Info& device, std::int32_t pid)
{
    // Index 0 is the battery voltage, which keeps its own time and cycle.
    if (pid < 1 || pid > ELM327_Info::PidIndexMax)
        return false;
    return answeredAndCurrent(device.PID_Receive_Read(pid), device.PID_Receive_lasttime(pid), device.PID_Receive_cycle(pid),
                              device.t_nowtime);
}

bool batteryReading(const ELM327_Info& device)
{
    return answeredAndCurrent(device.PID_Receive_Read(0), device.BattVolt_lasttime, device.BattVolt_cycle, device.t_nowtime);
}

bool derivedReading(const ELM327_Info& device, std::int32_t k)
{
    return k >= 0 && k <= ELM327_Info::DerivedIndexMax && device.OP_Computed_time(k) == device.t_nowtime;
}

} // namespace velkari
