#pragma once
#include <cstdint>

namespace velkari {

class ELM327_Info;
class SerialControl;

// Service 04, clearing the trouble codes: one try, 0 when the vehicle confirmed the clear.
namespace COM_Event4 {
std::int32_t Set_ELM327_Mode04(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm);
} // namespace COM_Event4
namespace COM_Event4_CAN {
std::int32_t Set_ELM327_Mode04(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm);
} // namespace COM_Event4_CAN
namespace COM_Event4_CAN29 {
std::int32_t Set_ELM327_Mode04(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm);
} // namespace COM_Event4_CAN29

// The variant of the protocol in use.
std::int32_t Request_ELM327_Mode04(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm);

} // namespace velkari
