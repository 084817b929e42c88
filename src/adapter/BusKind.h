#pragma once
#include <cstdint>

namespace velkari {

class ELM327_Info;

// Which request module serves the protocol in use.
enum class BusKind { NonCan, Can11, Can29 };

// 6 to 12 are CAN, of which 7 and 9 use 29-bit identifiers; everything else goes without CAN.
// Protocol 0 (automatic) takes the number the adapter reported.
BusKind busKindFor(std::int32_t protocolNo, std::int32_t reportedNo);
BusKind busKindOf(const ELM327_Info& device);

} // namespace velkari
