/*
 * A connected call leaves the counters alone, so a later step must act on the request.
 */
#include "shell/DistanceMeter.h"

namespace velkari {

bool resetDistanceMeter(ELM327_Info& device, bool connected)
{
    if (connected) {
        device.odd_met_Reset1 = 1;
        return false;
    }
    device.odd_met_Cnt1 = 0;
    device.odd_met_Dbl_Cnt1 = 0.0;
    return true;
}

} // namespace velkari
