/*
 * Formats short texts for the main view and the status line: time stamps, connection status and
 * diagnostic codes. The long stamp ends with the short one, so both print the time alike.
 */
#include "shell/flows/MainViewTexts.h"

#include "adapter/DiagCodes.h"
#include "shell/TimeStamps.h"
#include "core/ELM327_Info.h"

namespace velkari {
namespace {

QString digits(int value, int width)
{
    // The width is a minimum: 7 at width 2 gives "07", while a longer number is kept whole.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString shortTimeStamp(const LocalTimeValue& time)
{
    return digits(time.hour, 2) + u':' + digits(time.minute, 2) + u':' + digits(time.second, 2) + u' ';
}

QString longTimeStamp(const LocalTimeValue& time)
{
    return digits(time.year, 4) + u'年' + digits(time.month, 2) + u'月' + digits(time.day, 2) + u'日' + u'('
           + japaneseWeekday(time.dayOfWeek) + u')' + u' ' + shortTimeStamp(time);
}

QString connectedStatusText(const ELM327_Info& device)
{
    // Logging with a format other than 1 or 2 falls through to the plain text.
    if (device.t_LogSave_Enable == 1 && device.t_LogSaveFormat == 1)
        return QStringLiteral("通信中　ログ出力(Excel)");
    if (device.t_LogSave_Enable == 1 && device.t_LogSaveFormat == 2)
        return QStringLiteral("通信中　ログ出力(csv)");
    return QStringLiteral("通信中");
}

QString diagCodeText(const DiagCode_Record& code)
{
    return QStringLiteral(" ") + code.text();
}

} // namespace velkari
