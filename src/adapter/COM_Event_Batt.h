#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace velkari {

class ELM327_Info;
class SerialControl;

// What the battery read shows: the main window's label and picture, and the one alarm sound.
class BatteryDisplay {
public:
    virtual ~BatteryDisplay() = default;
    virtual void showBatteryText(const QString& text) = 0;  // Lb_BATT
    virtual void showBatteryPicture(int resource) = 0;      // Img_Battery: 101 to 104
    virtual void startAlarmSound(const QByteArray& wav) = 0; // looping, from memory
    virtual void stopAlarmSound() = 0;
};

namespace COM_Event_Batt {

// "AT RV": stores BattVolt in tenths of a volt.
std::int32_t Get_ELM327_BattVolt(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm);
// Reads, scales, shows, keeps minimum and maximum, drives the alarm and the picture.
std::int32_t Update_BattVolt(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm,
                             const QByteArray& AlarmFile, BatteryDisplay& display);

// The label text: the value cut (not rounded) to one decimal and " V" ("12.6 V", "13.0 V").
QString batteryLabel(double volts);
// The picture for a value: 104 above 15.2, 103 above 11.9, 102 above 10.8, else 101.
int batteryPicture(double volts);
// Digits and the first "." after a digit, everything else dropped ("1.2.3" -> "1.23").
QString voltageDigits(const QString& reply);

} // namespace COM_Event_Batt

} // namespace velkari
