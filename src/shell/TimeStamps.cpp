/*
 * Builds the inserted date stamp from zero-padded numbers and a one-character weekday.
 */
#include "shell/TimeStamps.h"

namespace velkari {
namespace {

QString twoDigits(int value)
{
    // The width only pads: 7 gives "07", but 123 stays "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString japaneseWeekday(int dayOfWeek)
{
    static const char16_t names[] = u"日月火水木金土";
    if (dayOfWeek < 0 || dayOfWeek > 6)
        return {};
    return QString(QChar(names[dayOfWeek]));
}

QString insertedDateStamp(const LocalTimeValue& time)
{
    // The multi-argument arg fills the markers in one pass, so inserted text cannot be mistaken
    // for a marker.
    return QStringLiteral("%1年%2月%3日(%4) %5:%6 ")
        .arg(QStringLiteral("%1").arg(time.year, 4, 10, QLatin1Char('0')), twoDigits(time.month), twoDigits(time.day),
             japaneseWeekday(time.dayOfWeek), twoDigits(time.hour), twoDigits(time.minute));
}

} // namespace velkari
