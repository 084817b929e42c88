#pragma once
#include <cstdint>

class QWidget;

namespace velkari {

class ELM327_Info;
class Excel_OutputDB;
class SpeechSystem;

// The companion library: 1 usable; -1 missing, of another version or unusable, after its own
// critical box. Never throws.
std::int32_t Check_Device_DLL(ELM327_Info& device, QWidget* boxParent = nullptr);

// ExcelInstallCheck (1 the built-in workbook writer; there is no second application here),
// ExcelInstallVersion, and CSV logs when no spreadsheet application is there.
void Check_Excel_Install(ELM327_Info& device);
// SpeechInstallCheck: 1 when a Japanese voice could be opened and spoken through.
void Check_Speech_Install(ELM327_Info& device);

// Connect and disconnect: the spreadsheet application while a workbook log is kept.
void Open_Excel_Object(Excel_OutputDB& Excel_DB, const ELM327_Info& device);
void Close_Excel_Object(Excel_OutputDB& Excel_DB);
// Connect and disconnect: the read-aloud engine.
void Open_Speech_Object(SpeechSystem& SpeechDB);
void Close_Speech_Object(SpeechSystem& SpeechDB);

} // namespace velkari
