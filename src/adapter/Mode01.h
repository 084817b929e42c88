#pragma once
#include <QString>

#include <cstdint>
#include <vector>

namespace velkari {

class ELM327_Info;
class SerialControl;

// Service 01: the one entry point picks the bus variant and tries up to three times.
std::int32_t Request_ELM327_Mode01(std::int32_t DebugMode, const QString& pid, ELM327_Info& device, SerialControl& comm);

// One exchange of each bus variant, and the bitmap unpacking they share.
namespace COM_Event2 {
std::int32_t Get_ELM327_Mode01(std::int32_t DebugMode, const QString& pid, ELM327_Info& device, SerialControl& comm);
// Marks the PIDs of the bitmap whose base is pid from the data bytes (entries 2 to lastIndex).
void Set_Enabled_Mode1_PIDs(const QString& pid, std::int32_t lastIndex, const std::vector<std::int32_t>& buffer, ELM327_Info& device);
} // namespace COM_Event2
namespace COM_Event2_CAN {
std::int32_t Get_ELM327_Mode01(std::int32_t DebugMode, const QString& pid, ELM327_Info& device, SerialControl& comm);
} // namespace COM_Event2_CAN
namespace COM_Event2_CAN29 {
std::int32_t Get_ELM327_Mode01(std::int32_t DebugMode, const QString& pid, ELM327_Info& device, SerialControl& comm);
} // namespace COM_Event2_CAN29

} // namespace velkari
