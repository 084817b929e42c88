#pragma once
#include <QString>

#include <cstdint>

namespace velkari {

// What the common settings window shows of the start-up spreadsheet probe.
struct StatusText {
    QString text;
    std::uint32_t rgb = 0; // 0xRRGGBB
};

struct SpreadsheetStatus {
    StatusText excel;     // TB_Excel_Status
    QString excelVersion; // TB_Excel_Ver
    StatusText kingsoft;  // TB_Excel_Status2
};

constexpr std::uint32_t StatusOkRgb = 0x00A00B;
constexpr std::uint32_t StatusNgRgb = 0xFF0000;

// installCheck: 0 none, 1 Excel, 2 Kingsoft Office only, 3 both; installVersion the major version.
SpreadsheetStatus spreadsheetStatus(std::int32_t installCheck, std::int32_t installVersion);

// "Excel2016" for 16 and above down to "Excel2000" for 9; below 9 the number itself.
QString excelVersionName(std::int32_t majorVersion);

} // namespace velkari
