/*
 * Reads the battery voltage from the adapter and carries it on to the display, the recorded
 * extremes and the alarm. Get_ELM327_BattVolt stores the raw reading in whole tenths of a volt.
 * Update_BattVolt calls it first, applies the device's multiplier and offset, and uses the
 * corrected value for everything after that. The small helpers turn a reply into digits, and volts
 * into label text and picture number.
 */
#include "adapter/COM_Event_Batt.h"

#include "adapter/COM_Result.h"
#include "adapter/Exchange.h"
#include "adapter/ExchangeTable.h"
#include "core/ELM327_Info.h"
#include "core/NumberText.h"
#include "core/Rounding.h"

namespace velkari::COM_Event_Batt {

QString voltageDigits(const QString& reply)
{
    QString kept;
    bool digitSeen = false;
    bool pointKept = false;
    // "12.6V" gives "12.6", while ".5" gives "5", because a point before the first digit is
    // dropped. A reply without digits gives an empty text, which the caller treats as unusable.
    for (QChar c : reply) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            kept += c;
            digitSeen = true;
        } else if (c == QLatin1Char('.') && digitSeen && !pointKept) {
            kept += c;
            pointKept = true;
        }
    }
    return kept;
}

QString batteryLabel(double volts)
{
    QString text = numberText(volts);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text + QStringLiteral(".0 V");
    // Keeps the point and one digit after it: in "12.68" the point is at 2, so the first four
    // characters, "12.6", remain.
    return text.left(point + 2) + QStringLiteral(" V");
}

// The limits are tested from the top down and the first one exceeded decides. A value equal to a
// limit falls to the lower picture, so exactly 11.9 gives 102.
int batteryPicture(double volts)
{
    if (volts > 15.2)
        return 104;
    if (volts > 11.9)
        return 103;
    if (volts > 10.8)
        return 102;
    return 101;
}

std::int32_t Get_ELM327_BattVolt(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm)
{
    return Exchange::run(exchangeRow(ExchangeId::Get_ELM327_BattVolt), {QStringLiteral("AT RV")}, DebugMode, device, comm,
                         [&](PromptPass& pass) {
                             pass.traceReceive(pass.text);
                             const QString digits = voltageDigits(pass.text);
                             if (digits.isEmpty())
                                 return COM_Result::Unusable;
                             // "12.6" becomes 126. A value whose tenths do not fit 16 bits, such
                             // as 4000 V with 40000, yields none and raises the overflow failure
                             // before BattVolt is changed.
                             const auto tenths = roundToInt16(digits.toDouble() * 10.0);
                             if (!tenths)
                                 throw ExchangeFailure(ExchangeFailure::Overflow);
                             device.BattVolt = *tenths;
                             if (pass.tracing)
                                 pass.trace(QStringLiteral("<Get> device.BattVolt = ") + QString::number(device.BattVolt));
                             return COM_Result::Success;
                         });
}

std::int32_t Update_BattVolt(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm,
                             const QByteArray& AlarmFile, BatteryDisplay& display)
{
    const std::int32_t result = Get_ELM327_BattVolt(DebugMode, device, comm);
    // After a failed read the label, extremes, alarm and picture all stay as they were.
    if (result != COM_Result::Success)
        return result;
    // A stored 126 with multiplier 1 and offset 0.2 gives 12.8 V.
    const double v = static_cast<double>(device.BattVolt) / 10.0 * device.BattVolt_multiply + device.BattVolt_addition;
    device.BattVoltMaked = v;
    display.showBatteryText(batteryLabel(v));
    const double max = device.PID_Receive_MaxData(0);
    const double min = device.PID_Receive_MinData(0);
    // A reading of 0 V is a reading too: the recorded flag, not two zeros, says whether one exists.
    if (device.PID_Receive_Recorded(0) != 1) {
        device.set_PID_Receive_Recorded(0, 1);
        device.set_PID_Receive_MaxData(0, v);
        device.set_PID_Receive_MinData(0, v);
    } else if (v > max) {
        device.set_PID_Receive_MaxData(0, v);
    } else if (v < min) {
        device.set_PID_Receive_MinData(0, v);
    }
    // The one sound plays while any value, this one or a live or derived one, is out of its limits.
    if (device.BattVolt_Alarm_On == 1.0) {
        // The limits themselves are still in range; only a value beyond them counts as out.
        const bool out = v < device.BattVolt_Alarm_Lo || v > device.BattVolt_Alarm_Hi;
        // In-range values are reported as well, since the combined state of all sources decides
        // whether the sound starts, stops or stays as it is.
        const AlarmSources::Sound sound = device.Report_Alarm(AlarmSources::Battery, out);
        if (sound == AlarmSources::Sound::Start)
            display.startAlarmSound(AlarmFile);
        else if (sound == AlarmSources::Sound::Stop)
            display.stopAlarmSound();
    }
    const int picture = batteryPicture(v);
    // The picture is sent to the display only when it differs from the last one shown.
    if (picture != device.BattIconFlag) {
        display.showBatteryPicture(picture);
        device.BattIconFlag = picture;
    }
    return COM_Result::Success;
}

} // namespace velkari::COM_Event_Batt
