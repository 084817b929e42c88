/*
 * Polls the live PIDs that are due and turns the answers into model data and screen output. The
 * group entries walk the PID table and hand matching rows to pollRow, where the request is sent.
 * From there a value passes through formula and user scaling into the model, then through the
 * extremes and the alarm check, and is last shown from the model as a meter, a code count or a
 * picture. A poll starts only while FunctionBusyFlag is 0, and the flag stays set until that row
 * is finished.
 */
#include "livedata/PidTasks.h"

#include "livedata/AlarmSound.h"
#include "livedata/Extremes.h"
#include "livedata/LiveContext.h"
#include "livedata/PidTable.h"
#include "core/ELM327_Info.h"
#include "core/NumberText.h"
#include "core/Rounding.h"

namespace velkari {
namespace {

constexpr std::int32_t SpeedPid = 0x0D;
constexpr std::int32_t LampNoCodes = 131;
constexpr std::int32_t LampCodes = 132;
constexpr std::int32_t NoFuelSystemData = 120;

// Holds the serial line for one request and frees it however the request ends.
class LineHold {
public:
    explicit LineHold(ELM327_Info& device) : device_(device) { device_.FunctionBusyFlag = 1; }
    // Writes 0 instead of restoring an earlier value, so a hold may only be made once the flag was
    // found to be 0, as pollRow does.
    ~LineHold() { device_.FunctionBusyFlag = 0; }
    LineHold(const LineHold&) = delete;
    LineHold& operator=(const LineHold&) = delete;

private:
    ELM327_Info& device_;
};

MeterBank bankOf(const PidRow& row)
{
    return row.group == PidGroup::Sensor ? MeterBank::Sensor : MeterBank::Engine;
}

void recordExtremes(ELM327_Info& d, std::int32_t n, double value)
{
    // Extremes is filled by position (recorded, maximum, minimum), so the order here must follow
    // the struct. Readings 5, 9, 3 leave maximum 9 and minimum 3.
    const Extremes e = withReading({d.PID_Receive_Recorded(n) == 1, d.PID_Receive_MaxData(n), d.PID_Receive_MinData(n)},
                                   value);
    d.set_PID_Receive_Recorded(n, 1);
    d.set_PID_Receive_MaxData(n, e.maximum);
    d.set_PID_Receive_MinData(n, e.minimum);
}

// The speed samples since connect: the third one puts the distance meter into its running state.
// speed_old and speed_old_time become the reading before this one, however many polls failed or
// derived steps were left out since, so that the acceleration compares two successive readings
// over the real time between them. Called before the new value is stored.
void trackSpeedSample(ELM327_Info& d, double speed, double clock)
{
    const double previousReading = d.speed_read_time;
    // A negative speed_old_time marks that no sample has been taken, so the first one uses its own
    // clock. Samples at 1000, 1200 and 1400 ms leave 1000, 1000 and 1200 here.
    d.speed_old_time = d.speed_old_time >= 0 ? previousReading : clock;
    // The model still holds the previous speed at this point. When it cannot be rounded to 32
    // bits, speed_old stays as it was.
    d.speed_old = roundToInt32(d.PID_Receive_MakedData(SpeedPid)).value_or(d.speed_old);
    d.speed_read_time = clock;
    // Starting from -3 the state goes -2, 0, 1, one step per successful speed reading; other
    // states stay unchanged.
    switch (d.VaduMeter_Main_On) {
    case 0:
        d.speed_old_time = previousReading;
        d.VaduMeter_Main_On = 1;
        break;
    case -2:
        d.VaduMeter_Main_On = 0;
        d.speed_old = roundToInt32(speed).value_or(d.speed_old);
        break;
    case -3:
        d.VaduMeter_Main_On = -2;
        break;
    default:
        break;
    }
}

void colourMeter(LiveDataView& view, MeterBank bank, std::int32_t element, MeterColour colour)
{
    for (MeterBox box : {MeterBox::Value, MeterBox::Maximum, MeterBox::Minimum})
        view.setMeterColour(bank, element, box, colour);
}

void checkAlarm(LiveContext& ctx, const PidRow& row, double value, const QByteArray& AlarmFile)
{
    ELM327_Info& d = ctx.device;
    if (d.PID_Alarm_Enabled(row.pid) != 1)
        return;
    const bool out = outsideLimits(value, d.PID_Alarm_Hi(row.pid), d.PID_Alarm_Lo(row.pid));
    // The count and the fuel status have no meter element to colour, but their alarm is still
    // reported below.
    if (row.task == PidTask::Meter)
        colourMeter(ctx.view, bankOf(row), row.element, out ? MeterColour::Alarm : MeterColour::White);
    reportAlarm(d, ctx.view, AlarmSources::pid(row.pid), out, AlarmFile);
}

void showMeter(LiveContext& ctx, const PidRow& row)
{
    const ELM327_Info& d = ctx.device;
    const MeterBank bank = bankOf(row);
    ctx.view.setMeterText(bank, row.element, MeterBox::Value, meterText(d.PID_Receive_MakedData(row.pid), row.plusSign()));
    ctx.view.setMeterText(bank, row.element, MeterBox::Maximum, meterText(d.PID_Receive_MaxData(row.pid), row.plusSign()));
    ctx.view.setMeterText(bank, row.element, MeterBox::Minimum, meterText(d.PID_Receive_MinData(row.pid), row.plusSign()));
}

void showDiagCount(LiveContext& ctx)
{
    ELM327_Info& d = ctx.device;
    const std::int32_t count = d.PID_01_Diag_Counts;
    if (count > 0) {
        // A negative old count means there is nothing to compare with: -1 to 2 queues no read,
        // while 0 to 2 or 3 to 1 does.
        if (d.t_Diag_change_alarm == 1 && count != d.PID_01_Diag_Counts_old && d.PID_01_Diag_Counts_old >= 0)
            ctx.view.queueStoredCodesRead();
        // The lamp only moves between 131 and 132, so a lamp at 130 keeps its picture whatever the
        // count.
        if (d.Checklamp_IconFlag == LampNoCodes) {
            ctx.view.showCheckLampPicture(LampCodes);
            d.Checklamp_IconFlag = LampCodes;
        }
    } else if (count == 0 && d.Checklamp_IconFlag == LampCodes) {
        ctx.view.showCheckLampPicture(LampNoCodes);
        d.Checklamp_IconFlag = LampNoCodes;
    }
    ctx.view.setDiagCountText(QString::number(count));
    d.PID_01_Diag_Counts_old = count;
}

void showFuelSystem(LiveContext& ctx)
{
    ELM327_Info& d = ctx.device;
    const std::int32_t picture = fuelSystemPicture(d.PID_Receive_Data(0x03));
    // The picture is redrawn only on a change, so FI_IconFlag must match what is on screen
    // wherever the picture is set.
    if (picture != d.FI_IconFlag) {
        ctx.view.showFuelSystemPicture(picture);
        d.FI_IconFlag = picture;
    }
}

// A status whose poll failed shows as no data, not as the last one read.
void showStatusNotRead(LiveContext& ctx, const PidRow& row)
{
    ELM327_Info& d = ctx.device;
    if (row.task == PidTask::DiagCount) {
        ctx.view.setDiagCountText(QStringLiteral("---"));
    } else if (row.task == PidTask::FuelSystem && d.FI_IconFlag != NoFuelSystemData) {
        ctx.view.showFuelSystemPicture(NoFuelSystemData);
        d.FI_IconFlag = NoFuelSystemData;
    }
}

void pollRow(LiveContext& ctx, const PidRow& row, double clock, const QByteArray& AlarmFile)
{
    ELM327_Info& d = ctx.device;
    const std::int32_t n = row.pid;
    // Checked before the hold is made, because the hold itself sets the busy flag. A skipped row
    // keeps its last poll time and so is still due at the next tick.
    if (d.FunctionBusyFlag != 0 || d.Enabled_Mode1_PIDs(n) != 1 || d.PID_Receive_Enabled(n) != 1)
        return;
    // With a last poll at 1000 and a cycle of 200, clock 1199 skips and 1200 polls. The negated
    // comparison also skips when the difference is not a number.
    if (!(clock - d.PID_Receive_lasttime(n) >= d.PID_Receive_cycle(n)))
        return;

    LineHold line(d);
    const std::int32_t result = ctx.request(QString::fromLatin1(row.text));
    // A failed poll counts for the cycle too.
    d.set_PID_Receive_lasttime(n, clock);

    // The stored value and extremes stay as the last good poll left them; pollFailed and the
    // cleared Read flag mark them as not current. No speed sample is taken either, so the next
    // good one spans the gap.
    if (result != 0) {
        ctx.pollFailed.set(static_cast<std::size_t>(n));
        d.set_PID_Receive_Read(n, 0);
        if (row.task == PidTask::Meter)
            ctx.view.setMeterText(bankOf(row), row.element, MeterBox::Value, QStringLiteral("Err"));
        else
            showStatusNotRead(ctx, row);
        return;
    }
    ctx.pollFailed.reset(static_cast<std::size_t>(n));

    // The code count is kept in a field of its own, not in the raw data table.
    const std::int32_t data = row.task == PidTask::DiagCount ? d.PID_01_Diag_Counts : d.PID_Receive_Data(n);
    double value = pidValue(row, data);
    // Scaling follows the formula's rounding and is not rounded again: 100 with multiplier 0.5 and
    // addend 3 gives 53. Extremes and alarm limits therefore work on the scaled value.
    if (row.scaled())
        value = value * d.PID_multiply(n) + d.PID_addition(n);
    // Must run before the new value is stored, or speed_old would become the current speed and the
    // acceleration would lose its earlier reading.
    if (n == SpeedPid)
        trackSpeedSample(d, value, clock);
    d.set_PID_Receive_MakedData(n, value);
    d.set_PID_Receive_Read(n, 1);

    // Has to come before the display step, since showMeter reads the maximum and minimum back from
    // the model.
    recordExtremes(d, n, value);
    checkAlarm(ctx, row, value, AlarmFile);
    switch (row.task) {
    case PidTask::Meter:
        showMeter(ctx, row);
        break;
    case PidTask::DiagCount:
        showDiagCount(ctx);
        break;
    case PidTask::FuelSystem:
        showFuelSystem(ctx);
        break;
    }
}

void pollGroup(LiveContext& ctx, PidGroup group, double clock, const QByteArray& AlarmFile)
{
    // Each row decides for itself whether it is due, so one call may send several requests in
    // turn, or none.
    for (const PidRow& row : pidTable())
        if (row.group == group)
            pollRow(ctx, row, clock, AlarmFile);
}

} // namespace

void Timer_PID01_Read(LiveContext& ctx, double clock, const QByteArray& AlarmFile)
{
    pollGroup(ctx, PidGroup::DiagCount, clock, AlarmFile);
}

void Timer_PID_Meter_Read(LiveContext& ctx, double clock, const QByteArray& AlarmFile)
{
    pollGroup(ctx, PidGroup::Engine, clock, AlarmFile);
}

void Timer_PID_E2Meter_Read(LiveContext& ctx, double clock, const QByteArray& AlarmFile)
{
    pollGroup(ctx, PidGroup::Sensor, clock, AlarmFile);
}

void Read_PID(LiveContext& ctx, std::int32_t pid, double clock, const QByteArray& AlarmFile)
{
    if (const PidRow* row = pidRow(pid))
        pollRow(ctx, *row, clock, AlarmFile);
}

QString meterText(double value, bool plusSign)
{
    const QString text = numberText(value);
    // Zero gets no plus, and a negative number brings its own sign.
    return plusSign && value > 0 ? QStringLiteral("+") + text : text;
}

std::int32_t fuelSystemPicture(std::int32_t status)
{
    // Only exact values match: 0 or a combination such as 3 falls to 120.
    switch (status) {
    case 1:
        return 121;
    case 2:
        return 122;
    case 4:
        return 123;
    case 8:
        return 124;
    case 16:
        return 125;
    default:
        return 120;
    }
}

} // namespace velkari
