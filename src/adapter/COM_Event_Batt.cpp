/*
 * Reads the battery voltage through the adapter with "AT RV" and brings everything that depends on
 * it up to date. The reply is parsed to volts and stored as whole tenths, then corrected by the
 * device's multiplier and offset. The corrected value feeds the label, the extremes, the alarm and
 * the picture. Entry 0 of the device's PID_Receive values belongs to the battery, and BattIconFlag
 * remembers the picture last shown.
 */
#include "adapter/COM_Event_Batt.h"

#include "adapter/COM_Result.h"
#include "adapter/Exchange.h"
#include "adapter/ExchangeTable.h"
#include "core/ELM327_Info.h"
#include "core/NumberText.h"
#include "core/Rounding.h"

#include <QRegularExpression>

namespace velkari::COM_Event_Batt {

std::optional<double> replyVolts(QStringView reply)
{
    // Anchored at both ends, so "12.6V" gives 12.6, while "12.6", ".5V" and "12.6V 12.7V" give
    // nothing. Being static, the pattern is built only once.
    static const QRegularExpression voltage(QStringLiteral("^[ \\t\\r\\n\\x{0}]*([0-9]+(?:\\.[0-9]+)?)V[ \\t\\r\\n\\x{0}]*$"));
    const QRegularExpressionMatch m = voltage.match(reply);
    if (!m.hasMatch())
        return std::nullopt;
    return m.capturedView(1).toDouble();
}

QString batteryLabel(double volts)
{
    QString text = numberText(volts);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text + QStringLiteral(".0 V");
    // Keeps the point and one digit after it: 12.68 becomes "12.6 V".
    return text.left(point + 2) + QStringLiteral(" V");
}

QString noReadingLabel()
{
    return QStringLiteral("--- V");
}

int batteryPicture(double volts)
{
    // The limits are strict and tested from the top down, so exactly 15.2 still gives 103 and
    // exactly 10.8 gives 101.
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
                             // A refusal beside a value makes the whole reply no reading.
                             if (pass.text.contains(QLatin1String("ERROR")))
                                 return COM_Result::Unusable;
                             if (pass.text.contains(QLatin1Char('?')))
                                 return COM_Result::QuestionMark;
                             const std::optional<double> volts = replyVolts(pass.beforePrompt());
                             if (!volts)
                                 return COM_Result::Unusable;
                             // "12.6V" is stored as 126. A value whose tenths do not fit 16 bits,
                             // such as 5000 V with 50000, leaves by the exception before BattVolt
                             // is touched.
                             const auto tenths = roundToInt16(*volts * 10.0);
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
    if (result != COM_Result::Success) {
        // A voltage that was not read is not shown as read, on the screen or anywhere else.
        device.set_PID_Receive_Read(0, 0);
        display.showBatteryText(noReadingLabel());
        // The picture is sent only when it changes. As 105 is none of the values batteryPicture
        // returns, the first good reading after a failure draws its picture again.
        if (device.BattIconFlag != NoReadingPicture) {
            display.showBatteryPicture(NoReadingPicture);
            device.BattIconFlag = NoReadingPicture;
        }
        return result;
    }
    // BattVolt keeps the raw tenths. With 126, a multiplier of 1.02 and an offset of -0.1, v is
    // 12.752: the label reads "12.7 V" and the picture is 103.
    const double v = static_cast<double>(device.BattVolt) / 10.0 * device.BattVolt_multiply + device.BattVolt_addition;
    device.BattVoltMaked = v;
    device.set_PID_Receive_Read(0, 1);
    display.showBatteryText(batteryLabel(v));
    const double max = device.PID_Receive_MaxData(0);
    const double min = device.PID_Receive_MinData(0);
    // A reading of 0 V is a reading too: the recorded flag, not two zeros, says whether one exists.
    if (device.PID_Receive_Recorded(0) != 1) {
        // The first reading sets both extremes, so minimum never exceeds maximum afterwards and
        // one later value can move only one of them.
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
        // A value equal to either limit is still within range.
        const bool out = v < device.BattVolt_Alarm_Lo || v > device.BattVolt_Alarm_Hi;
        // The state is reported on every good reading, in range or not, because the device decides
        // from all sources together whether the sound starts, stops or stays as it is.
        const AlarmSources::Sound sound = device.Report_Alarm(AlarmSources::Battery, out);
        if (sound == AlarmSources::Sound::Start)
            display.startAlarmSound(AlarmFile);
        else if (sound == AlarmSources::Sound::Stop)
            display.stopAlarmSound();
    }
    const int picture = batteryPicture(v);
    if (picture != device.BattIconFlag) {
        display.showBatteryPicture(picture);
        device.BattIconFlag = picture;
    }
    return COM_Result::Success;
}

} // namespace velkari::COM_Event_Batt
