/*
 * Builds the plain-text table of current, maximum and minimum values and polling cycles for the
 * main view. informationListText reads everything from the device state and sends no request. It
 * writes the battery row, then one row for each PID that is supplied and polled, then the derived
 * vehicle values if that setting is on, and ends with the number of values. Columns line up
 * through two helpers, one padding names by their CP932 bytes and the other padding values by
 * characters.
 */
#include "shell/flows/InformationList.h"

#include "platform/Cp932.h"
#include "core/ELM327_Info.h"
#include "core/NumberText.h"
#include "core/PidPolling.h"
#include "core/Readings.h"
#include "core/StringBuilder.h"
#include "shell/flows/MainViewTexts.h"

#include <algorithm>

namespace velkari {
namespace {

constexpr int ValueWidth = 10;
// Measured in CP932 bytes, where a full-width character takes two, as it does on screen in a
// fixed-width font.
constexpr int NameBytes = 12;
constexpr std::int32_t SpeedPid = 0x0D;
constexpr std::int32_t BarometricPid = 0x33;

// The mark of a value not received.
const QString notReceived = QStringLiteral("---");

// Now, maximum and minimum: the mark under 現在値 for a value not read in this tick, and in every
// column while nothing has been read since the connect.
QString values(bool recorded, bool reading, double now, double max, double min)
{
    auto field = [](bool shown, double value) { return rightAligned(shown ? numberText(value) : notReceived, ValueWidth); };
    return field(recorded && reading, now) + field(recorded, max) + field(recorded, min);
}

} // namespace

// Pads but never cuts: "12.5" at width 10 gets six blanks in front, and a longer text pushes the
// rest of its row to the right.
QString rightAligned(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

// A name of four full-width characters is 8 bytes and gets 4 blanks. A name of 12 bytes or more
// stays whole, with no blank after it.
QString paddedName(const QString& name)
{
    const int bytes = Cp932::byteLength(name);
    return bytes >= NameBytes ? name : name + QString(NameBytes - bytes, u' ');
}

QString informationListText(const ELM327_Info& device, const QString& batteryLabel, const LocalTimeValue& time)
{
    StringBuilder list;
    list.Append(shortTimeStamp(time) + QStringLiteral("エンジン、センサ"));
    if (device.t_Add_SensorData == 1)
        list.Append(QStringLiteral("、車両"));
    list.Append(QStringLiteral("情報一覧") + crlf);
    list.Append(QStringLiteral("　情報名　　　　現在値　　最大値　　最小値　　　周期") + crlf);
    const QString battery = batteryReading(device) ? batteryLabel : notReceived + QStringLiteral(" V");
    // The battery has no maximum or minimum here, so its cycle is aligned over 30 characters, the
    // width of three value columns, to end under the other cycles.
    list.Append(QStringLiteral("BATT電圧    ") + rightAligned(battery, ValueWidth)
                + rightAligned(numberText(device.BattVolt_cycle), 30) + QStringLiteral("ms") + crlf);
    // The battery row is already counted.
    int count = 1;

    // Keeps the loop inside the PID tables even if the device's own upper limit is larger.
    const std::int32_t last = std::min(device.Enabled_Mode1_PIDs_MAX, ELM327_Info::PidIndexMax);
    for (std::int32_t pid = 1; pid <= last; ++pid) {
        if (!suppliedAndPolled(device, pid))
            continue;
        list.Append(paddedName(device.PID_Name(pid))
                    + values(device.PID_Receive_Recorded(pid) == 1, pidReading(device, pid), device.PID_Receive_MakedData(pid),
                             device.PID_Receive_MaxData(pid), device.PID_Receive_MinData(pid))
                    + rightAligned(numberText(device.PID_Receive_cycle(pid)), ValueWidth) + QStringLiteral("ms") + crlf);
        ++count;
    }

    if (device.t_Add_SensorData == 1) {
        // Acceleration and distance both depend on the speed PID and are listed as a pair: either
        // one being enabled brings out both rows, hence the 2 added to the count.
        if ((device.OP_Enabled(0) == 1 || device.OP_Enabled(1) == 1) && suppliedAndPolled(device, SpeedPid)) {
            list.Append(QStringLiteral("加速度[m/s2]")
                        + values(device.OP_Recorded(0) == 1, derivedReading(device, 0), device.OP_MakeData(0),
                                 device.OP_MaxData(0), device.OP_MinData(0))
                        + crlf);
            const QString distance = derivedReading(device, 1) ? QString::number(device.odd_met_Cnt1) : notReceived;
            list.Append(QStringLiteral("距離     ") + rightAligned(distance, 12) + QStringLiteral(" m") + crlf);
            count += 2;
        }
        if (suppliedAndPolled(device, BarometricPid) && device.OP_Enabled(2) == 1) {
            list.Append(QStringLiteral("標高[hm]    ")
                        + values(device.OP_Recorded(2) == 1, derivedReading(device, 2), device.OP_MakeData(2),
                                 device.OP_MaxData(2), device.OP_MinData(2))
                        + crlf);
            ++count;
        }
    }
    // With five PID rows and all three derived values the total is 1 + 5 + 2 + 1 = 9.
    list.Append(QStringLiteral("計：") + QString::number(count) + QStringLiteral("情報") + crlf + crlf);
    return list.Text();
}

} // namespace velkari
