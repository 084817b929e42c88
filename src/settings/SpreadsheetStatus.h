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
    QString excelVersion; // TB_Excel_Ver: what writes the workbooks
    StatusText kingsoft;  // TB_Excel_Status2
};

constexpr std::uint32_t StatusOkRgb = 0x00A00B;
constexpr std::uint32_t StatusNgRgb = 0xFF0000;

// What writes the workbooks here: the program's own writer of .xls files, not an installed program.
inline const QString BuiltInWorkbookWriterName = QStringLiteral("内蔵 .xls 書き出し");

// installCheck: 0 none, 1 Excel, 2 Kingsoft Office only, 3 both.
SpreadsheetStatus spreadsheetStatus(std::int32_t installCheck);

} // namespace velkari
