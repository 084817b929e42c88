/*
 * Sorts protocol numbers into request-module kinds; the device overload feeds its two stored
 * numbers to the other.
 */
#include "adapter/BusKind.h"

#include "core/ELM327_Info.h"

namespace velkari {

BusKind busKindFor(std::int32_t protocolNo, std::int32_t reportedNo)
{
    const std::int32_t p = protocolNo == 0 ? reportedNo : protocolNo;
    // 7 and 9 also lie in the range tested next, so this test has to come first.
    if (p == 7 || p == 9)
        return BusKind::Can29;
    if (p >= 6 && p <= 12)
        return BusKind::Can11;
    return BusKind::NonCan;
}

BusKind busKindOf(const ELM327_Info& device)
{
    return busKindFor(device.ELM327_Protocol_No, device.ELM327_DPN_Protocol_No);
}

} // namespace velkari
