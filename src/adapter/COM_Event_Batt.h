#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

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

// "AT RV": stores BattVolt in tenths of a volt; a reply that is no voltage, or that also holds
// "ERROR" or "?", is a failed read and stores nothing.
std::int32_t Get_ELM327_BattVolt(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm);
// Reads, scales, shows, keeps minimum and maximum, drives the alarm and the picture; a failed
// read shows "--- V" and the empty battery and leaves the extremes and the alarm as they were.
std::int32_t Update_BattVolt(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm,
                             const QByteArray& AlarmFile, BatteryDisplay& display);

// The label text: the value cut (not rounded) to one decimal and " V" ("12.6 V", "13.0 V").
QString batteryLabel(double volts);
// The label and picture while no reading is shown: the label's design text and the empty battery.
QString noReadingLabel();
constexpr int NoReadingPicture = 105;
// The picture for a value: 104 above 15.2, 103 above 11.9, 102 above 10.8, else 101.
int batteryPicture(double volts);
// The volts of a reply that is one voltage: digits, optionally a "." and more digits, then "V"
// ("12.6V"), with blanks, line ends and NUL bytes around it; empty for anything else.
std::optional<double> replyVolts(QStringView reply);

} // namespace COM_Event_Batt

} // namespace velkari
