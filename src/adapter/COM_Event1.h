#pragma once
#include <cstdint>

namespace velkari {

class ELM327_Info;
class SerialControl;

// The adapter's port and the exchanges with the adapter itself (not with the vehicle).
namespace COM_Event1 {

// Probes COM n for the adapter: 1 found, 0 otherwise; leaves COM_Port_bps(n) at 38400.
std::int32_t Search_ELM327_COM(std::int32_t n, ELM327_Info& device, SerialControl& comm);
// "AT I" on the open port: 1 when the answer holds "ELM327" (sets COM_Port_Enable(n) to 1).
std::int32_t COM_Search(std::int32_t DebugMode, std::int32_t n, ELM327_Info& device, SerialControl& comm);
std::int32_t Get_ELM327_Version(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm);
std::int32_t Get_ELM327_Protocol_No(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm);
std::int32_t Get_ELM327_Protocol(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm);
std::int32_t Set_ELM327_ChangeProtocol(std::int32_t DebugMode, std::int32_t protocol, ELM327_Info& device, SerialControl& comm);
// Switches the header display to what the protocol in use needs, unless the cache says it is so.
std::int32_t Set_ELM327_Header_Mode(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm);
std::int32_t Set_ELM327_HeadersON(std::int32_t DebugMode, std::int32_t on, ELM327_Info& device, SerialControl& comm);
// Kind 1 "AT WS", 2 "AT Z", 3 "AT D".
std::int32_t Set_ELM327_Reset(std::int32_t DebugMode, std::int32_t kind, ELM327_Info& device, SerialControl& comm);
// 0 opened, -1 not opened (n below 1, absent or busy device, refused settings).
std::int32_t Open_ELM327_COM(std::int32_t DebugMode, std::int32_t n, ELM327_Info& device, SerialControl& comm);
std::int32_t Close_ELM327_COM(SerialControl& comm);

} // namespace COM_Event1

} // namespace velkari
