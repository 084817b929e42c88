#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace velkari {

// The three meter banks of the main window: engine (RTB_PID_Meter, RTB_PID_Meter_Max,
// RTB_PID_Meter_Min, elements 0 to 17), sensor (RTB_PID_E2Meter, TB_PID_E2Meter_Max,
// TB_PID_E2Meter_Min, 0 to 11) and derived values (RTB_BD_Meter, RTB_BD_Meter_Max,
// RTB_BD_Meter_Min, 0 to 4).
enum class MeterBank { Engine, Sensor, Derived };
enum class MeterBox { Value, Maximum, Minimum };

// Backgrounds of the meter boxes.
enum class MeterColour { White, Alarm, LightGrey, DarkGrey };

struct Rgb {
    int red;
    int green;
    int blue;
};
// White 255/255/255, alarm 246/130/124, light grey 180/180/180, dark grey 120/120/120.
Rgb meterRgb(MeterColour colour);

// The main window as the live-data tasks, the derived values and the meter start state see it.
class LiveDataView {
public:
    virtual ~LiveDataView() = default;

    virtual void setMeterText(MeterBank bank, std::int32_t element, MeterBox box, const QString& text) = 0;
    virtual void setMeterColour(MeterBank bank, std::int32_t element, MeterBox box, MeterColour colour) = 0;
    // TB_Odd_Meter(0), the distance box.
    virtual void setDistanceText(const QString& text) = 0;
    virtual void setDistanceColour(MeterColour colour) = 0;
    // TB_Number_of_Diag, the stored-code count.
    virtual void setDiagCountText(const QString& text) = 0;
    // Img_Checklamp (130 to 132) and Img_Injection (120 to 125): bitmap resources by number.
    virtual void showCheckLampPicture(std::int32_t resource) = 0;
    virtual void showFuelSystemPicture(std::int32_t resource) = 0;
    // CB_Odd_On(0) and CB_Odd_Rev(0) pressed.
    virtual bool distanceSwitchOn() const = 0;
    virtual bool distanceReverse() const = 0;
    // Sets bit 1 of ModeEventON_Flag: the tick reads the stored codes.
    virtual void queueStoredCodesRead() = 0;
    // The one looping alarm sound from the bytes of "alarm.wav", and its stop.
    virtual void startAlarmSound(const QByteArray& wav) = 0;
    virtual void stopAlarmSound() = 0;
};

} // namespace velkari
