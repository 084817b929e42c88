#pragma once
#include "adapter/DiagCodes.h"

#include <QString>

#include <cstdint>

namespace velkari {

class ELM327_Info;
class SerialControl;

// Stored ("03") and pending ("07") trouble codes into the code list and Diag_Counts.
namespace COM_Event3 {
std::int32_t Get_ELM327_Mode03_or_07(std::int32_t DebugMode, const QString& command, ELM327_Info& device,
                                     SerialControl& comm, DiagCodeList& bget_DiagCodes);
} // namespace COM_Event3
namespace COM_Event3_CAN {
std::int32_t Get_ELM327_Mode03_or_07(std::int32_t DebugMode, const QString& command, ELM327_Info& device,
                                     SerialControl& comm, DiagCodeList& bget_DiagCodes);
} // namespace COM_Event3_CAN
namespace COM_Event3_CAN29 {
std::int32_t Get_ELM327_Mode03_or_07(std::int32_t DebugMode, const QString& command, ELM327_Info& device,
                                     SerialControl& comm, DiagCodeList& bget_DiagCodes);
} // namespace COM_Event3_CAN29

// The reader of the protocol in use.
std::int32_t Request_ELM327_Mode03_or_07(std::int32_t DebugMode, const QString& command, ELM327_Info& device,
                                         SerialControl& comm, DiagCodeList& bget_DiagCodes);

} // namespace velkari
