#pragma once
#include "platform/LocalTime.h"

#include <QString>

namespace velkari {

class ELM327_Info;

// The information list of the polled values, as one text for the main view: title, heading,
// battery line, one line per supported and polled PID from 01 up to Enabled_Mode1_PIDs_MAX,
// the derived values when asked for, and the count. Values stand right-aligned in their columns;
// a value longer than its column is written whole, never cut. A value not read in the tick now
// running shows "---" as its current value, and in every column until one has been read.
QString informationListText(const ELM327_Info& device, const QString& batteryLabel, const LocalTimeValue& time);

// The value's text preceded by blanks up to the width; a longer text is kept whole.
QString rightAligned(const QString& text, int width);
// The name followed by blanks up to 12 bytes of the ANSI code page; a longer name is not cut.
QString paddedName(const QString& name);

} // namespace velkari
