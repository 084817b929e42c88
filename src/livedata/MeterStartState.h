#pragma once
#include <cstdint>

namespace velkari {

struct LiveContext;

// At connect, once the supported-PID bitmaps are read: every live meter shows what will be
// measured ("0" on white polled, "---" on light grey switched off, "---" on dark grey not
// supported), then the check lamp and the derived-value meters. Returns 1.
std::int32_t Init_Mode01_Meter(LiveContext& ctx);
// Lamp 131 when PID 01 is supported and polled, else 130.
void Init_Checklamp_Icon(LiveContext& ctx);
// Derived meters read "---"; their backgrounds follow PIDs 0D and 33 and the derived switches.
void Init_BD_Meter(LiveContext& ctx);

} // namespace velkari
