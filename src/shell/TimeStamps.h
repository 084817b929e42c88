#pragma once
#include "platform/LocalTime.h"

#include <QString>

namespace velkari {

// The short Japanese weekday name (日, 月 ... 土) for 0 Sunday to 6 Saturday; empty outside.
QString japaneseWeekday(int dayOfWeek);

// The stamp the main view's "日時を挿入" inserts: "yyyy年mm月dd日(aaa) hh:nn" and a blank.
QString insertedDateStamp(const LocalTimeValue& time);

} // namespace velkari
