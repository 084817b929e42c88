#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace velkari {

class ELM327_Info;

// One trouble code: letter index (0 P, 1 C, 2 B, 3 U) and its four digits.
struct DiagCode_Record {
    std::int32_t System_No = 0;
    std::int32_t Digit1 = 0;
    std::int32_t Digit2 = 0;
    std::int32_t Digit3 = 0;
    std::int32_t Digit4 = 0;

    // The code as text, for example "P0133".
    QString text() const;
    bool operator==(const DiagCode_Record&) const = default;
};

// The main window's code list: 4097 records; only the first Diag_Counts are valid.
constexpr std::size_t DiagCodeListSize = 4097;
using DiagCodeList = std::array<DiagCode_Record, DiagCodeListSize>;

// Decodes the two bytes of a code: A bits 7-6, 5-4, 3-0, then B bits 7-4 and 3-0.
DiagCode_Record decodeDiagCode(int a, int b);

// Byte sequences handed to the cutters: entries 0 up to the last index.
using CodeBytes = std::vector<std::int32_t>;

// The cutters of buses without CAN (chosen by t_DiagOperation_mode3 / mode7).
namespace COM_Event3 {
// Seven-byte frames of a service byte and three codes, the service byte heading each frame
// stepped over; a reply unmistakably headed by a count byte is read as pairs from entry 2.
// 00 00 pairs are skipped.
void Mode03_DTC_cutter(std::int32_t DebugMode, const QString& command, std::int32_t lastIndex, const CodeBytes& buffer,
                       ELM327_Info& device, DiagCodeList& codes);
// Seven-byte frames of a service byte and three codes: pairs from entry 1, stepping over the
// service byte that heads each further frame.
void Mode03_DTC_cutter_Frame7(std::int32_t DebugMode, const QString& command, std::int32_t lastIndex, const CodeBytes& buffer,
                              ELM327_Info& device, DiagCodeList& codes);
} // namespace COM_Event3

// The cutter of every CAN read: pairs from entry 1 (service and count bytes already removed).
namespace COM_Event3_CAN {
void Mode03_DTC_cutter(std::int32_t DebugMode, const QString& command, std::int32_t lastIndex, const CodeBytes& buffer,
                       ELM327_Info& device, DiagCodeList& codes);
} // namespace COM_Event3_CAN

} // namespace velkari
