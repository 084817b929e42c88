/*
 * Computes the values derived from vehicle speed and barometric pressure, and hands them to the
 * model, the meters and the alarm. Each timer call takes over the distance switches, then runs the
 * speed block and the altitude block. The speed block exchanges numbers with the companion library
 * through the shared record ctx.Odd_Met_Data, which also holds the factors and addends that
 * Set_Odd_Parameter put there. Previous speed and running distance live in the device model
 * between calls, so they must be sent to the library before they are overwritten.
 */
#include "livedata/DerivedValues.h"

#include "livedata/AlarmSound.h"
#include "livedata/Extremes.h"
#include "livedata/LiveContext.h"
#include "livedata/PidTasks.h"
#include "platform/CompanionLibrary.h"
#include "core/ELM327_Info.h"
#include "core/NumberText.h"
#include "core/PidPolling.h"
#include "core/Rounding.h"

namespace velkari {
namespace {

constexpr std::int32_t SpeedPid = 0x0D;
constexpr std::int32_t BarometricPid = 0x33;
constexpr std::int32_t SpeedElement = 0;
constexpr std::int32_t TyreDiameterIndex = 3;

// The derived-value meter element showing value k (the speed copy is element 0).
constexpr std::int32_t elementOf(std::int32_t k) { return k == Derived::Acceleration ? 1 : k; }

void setBoxes(LiveDataView& view, std::int32_t element, const QString& value, const QString& maximum,
              const QString& minimum)
{
    view.setMeterText(MeterBank::Derived, element, MeterBox::Value, value);
    view.setMeterText(MeterBank::Derived, element, MeterBox::Maximum, maximum);
    view.setMeterText(MeterBank::Derived, element, MeterBox::Minimum, minimum);
}

// Alarm of one derived value, compared as a number; the distance colours its own box.
void checkDerivedAlarm(LiveContext& ctx, std::int32_t k, double value, const QByteArray& AlarmFile)
{
    ELM327_Info& d = ctx.device;
    if (d.OP_Alarm_Enabled(k) != 1)
        return;
    // The limits themselves are in range: with a high limit of 100, a value of 100 stays white.
    const bool out = outsideLimits(value, d.OP_Alarm_Hi(k), d.OP_Alarm_Lo(k));
    const MeterColour colour = out ? MeterColour::Alarm : MeterColour::White;
    if (k == Derived::Distance) {
        ctx.view.setDistanceColour(colour);
    } else {
        // All three boxes take the colour of the current value, even if only an earlier maximum
        // was out of range.
        for (MeterBox box : {MeterBox::Value, MeterBox::Maximum, MeterBox::Minimum})
            ctx.view.setMeterColour(MeterBank::Derived, elementOf(k), box, colour);
    }
    reportAlarm(d, ctx.view, AlarmSources::derived(k), out, AlarmFile);
}

// A derived value computed in this tick from readings.
void store(ELM327_Info& d, std::int32_t k, double value, double clock)
{
    d.set_OP_MakeData(k, value);
    // derivedReading compares this stamp with t_nowtime for equality, so a value not stored again
    // stops counting as a reading once the clock moves on.
    d.set_OP_Computed_time(k, clock);
}

// Stores, records, shows and checks one computed derived value.
void publish(LiveContext& ctx, std::int32_t k, double value, double clock, const QByteArray& AlarmFile)
{
    ELM327_Info& d = ctx.device;
    store(d, k, value, clock);
    // The recorded flag is read before it is set below, so withReading still sees whether this is
    // the first value.
    const Extremes e = withReading({d.OP_Recorded(k) == 1, d.OP_MaxData(k), d.OP_MinData(k)}, value);
    d.set_OP_Recorded(k, 1);
    d.set_OP_MaxData(k, e.maximum);
    d.set_OP_MinData(k, e.minimum);
    setBoxes(ctx.view, elementOf(k), derivedMeterText(k, value), derivedMeterText(k, e.maximum), derivedMeterText(k, e.minimum));
    // The alarm gets the unrounded value: with a limit of 100, a tyre speed of 100.04 shows as
    // "100" and still raises it.
    checkDerivedAlarm(ctx, k, value, AlarmFile);
}

void readDistanceSwitches(LiveContext& ctx)
{
    ELM327_Info& d = ctx.device;
    d.odd_met_BtOn1 = ctx.view.distanceSwitchOn() ? 1 : 0;
    d.odd_met_Rev1 = ctx.view.distanceReverse() ? 1 : 0;
    // A reset request is served once and then cleared. Both counts are zeroed before callOddGetD
    // sends the running distance, so the same tick already counts from 0.
    if (d.odd_met_Reset1 == 1) {
        d.odd_met_Cnt1 = 0;
        d.odd_met_Dbl_Cnt1 = 0;
        ctx.view.setDistanceText(QStringLiteral("0"));
        d.odd_met_Reset1 = 0;
    }
}

void callOddGetD(LiveContext& ctx, double clock)
{
    const ELM327_Info& d = ctx.device;
    Odd_Met_Param& r = ctx.Odd_Met_Data;
    r.put<double>(odd::Speed_Now, d.PID_Receive_MakedData(SpeedPid));
    r.put<double>(odd::Speed_Old, static_cast<double>(d.speed_old));
    r.put<double>(odd::Tick_Time, clock);
    r.put<double>(odd::Speed_Old_Time, d.speed_old_time);
    r.put<std::int32_t>(odd::BtOn, d.odd_met_BtOn1);
    r.put<std::int32_t>(odd::Rev, d.odd_met_Rev1);
    r.put<double>(odd::Distance_Dbl_Cnt, d.odd_met_Dbl_Cnt1);
    // The library works on the record's bytes in place: its results are read from the same record
    // afterwards, and the next call overwrites them.
    CompanionLibrary::Odd_Get_D(r.bytes.data());
}

double summedWeights(const ELM327_Info& d)
{
    double sum = 0;
    for (std::int32_t i = 0; i <= 3; ++i)
        sum += d.t_body_weight(i);
    return sum;
}

void speedBlock(LiveContext& ctx, double clock, const QByteArray& AlarmFile)
{
    ELM327_Info& d = ctx.device;
    // Altitude is left out because it depends on the barometric PID alone.
    const bool wanted = d.OP_Enabled(Derived::Acceleration) == 1 || d.OP_Enabled(Derived::Distance) == 1 ||
                        d.OP_Enabled(Derived::Horsepower) == 1 || d.OP_Enabled(Derived::TyreSpeed) == 1;
    if (!wanted || !suppliedAndPolled(d, SpeedPid))
        return;
    // When the flag is not 0, no poll is made here and the block uses what the model already
    // holds.
    if (d.t_all_time_ECU_Acccess == 0)
        Read_PID(ctx, SpeedPid, clock, AlarmFile);
    if (ctx.pollFailed.test(SpeedPid)) {
        // Only the value box shows the error; maximum and minimum keep their texts, and speed_old
        // stays as it was for a later tick.
        ctx.view.setMeterText(MeterBank::Derived, SpeedElement, MeterBox::Value, QStringLiteral("Err"));
        return;
    }
    setBoxes(ctx.view, SpeedElement, numberText(d.PID_Receive_MakedData(SpeedPid)),
             numberText(d.PID_Receive_MaxData(SpeedPid)), numberText(d.PID_Receive_MinData(SpeedPid)));
    // The calculation needs an earlier sample with a strictly smaller time. A negative
    // speed_old_time or one equal to clock ends the block here, after the speed itself has been
    // shown.
    if (!(d.speed_old_time >= 0 && clock > d.speed_old_time && d.VaduMeter_Main_On == 1))
        return;

    callOddGetD(ctx, clock);
    const Odd_Met_Param& r = ctx.Odd_Met_Data;
    // Read even when the acceleration meter is off, because horsepower needs it.
    const double acceleration = r.get<double>(odd::Accel);
    if (d.OP_Enabled(Derived::Acceleration) == 1)
        publish(ctx, Derived::Acceleration, acceleration, clock, AlarmFile);

    if (d.OP_Enabled(Derived::Horsepower) == 1 || d.OP_Enabled(Derived::TyreSpeed) == 1) {
        // Tyre speed first: horsepower is computed from it.
        const double tyre = tyreSpeed(d.PID_Receive_MakedData(SpeedPid), d.t_tire_size(TyreDiameterIndex));
        // With only horsepower enabled, the tyre speed is still stored and stamped, but it gets no
        // meter text, extremes or alarm. Horsepower is treated the same way when only the tyre
        // speed is enabled.
        store(d, Derived::TyreSpeed, tyre, clock);
        if (d.OP_Enabled(Derived::TyreSpeed) == 1)
            publish(ctx, Derived::TyreSpeed, tyre, clock, AlarmFile);
        const double power = horsepower(summedWeights(d), acceleration, tyre);
        store(d, Derived::Horsepower, power, clock);
        if (d.OP_Enabled(Derived::Horsepower) == 1)
            publish(ctx, Derived::Horsepower, power, clock, AlarmFile);
    }

    if (d.OP_Enabled(Derived::Distance) == 1) {
        // Distance bypasses publish: it has no extremes here, and its whole count is what the
        // window shows and the alarm compares. The double goes back to the library on the next
        // call as the running total.
        d.odd_met_Cnt1 = r.get<std::int32_t>(odd::Distance_Cnt);
        d.odd_met_Dbl_Cnt1 = r.get<double>(odd::Distance_Dbl_Cnt);
        d.set_OP_Computed_time(Derived::Distance, clock);
        ctx.view.setDistanceText(QString::number(d.odd_met_Cnt1));
        checkDerivedAlarm(ctx, Derived::Distance, d.odd_met_Cnt1, AlarmFile);
    }
    // Must come after callOddGetD, which sends the previous speed. Halves go to even, so 60.5 is
    // kept as 60; a speed that does not fit 32 bits leaves the old one in place.
    d.speed_old = roundToInt32(d.PID_Receive_MakedData(SpeedPid)).value_or(d.speed_old);
}

void altitudeBlock(LiveContext& ctx, double clock, const QByteArray& AlarmFile)
{
    ELM327_Info& d = ctx.device;
    // Unlike the speed block, this one needs no earlier sample, so a single barometric reading is
    // enough.
    if (!suppliedAndPolled(d, BarometricPid) || d.OP_Enabled(Derived::Altitude) != 1)
        return;
    if (d.t_all_time_ECU_Acccess == 0)
        Read_PID(ctx, BarometricPid, clock, AlarmFile);
    if (ctx.pollFailed.test(BarometricPid)) {
        ctx.view.setMeterText(MeterBank::Derived, elementOf(Derived::Altitude), MeterBox::Value, QStringLiteral("Err"));
        return;
    }
    // Without a barometric sample there is no altitude yet: the meter keeps its "---".
    if (d.PID_Receive_Recorded(BarometricPid) != 1)
        return;
    publish(ctx, Derived::Altitude, altitude(d.PID_Receive_MakedData(BarometricPid)), clock, AlarmFile);
}

} // namespace

void Set_Odd_Parameter(LiveContext& ctx)
{
    const ELM327_Info& d = ctx.device;
    Odd_Met_Param& r = ctx.Odd_Met_Data;
    // callOddGetD does not refresh these four entries, so a changed factor or addend reaches the
    // library only after this function has run again.
    r.put<double>(odd::Accel_multiply, d.OP_multiply(Derived::Acceleration));
    r.put<double>(odd::Distance_multiply, d.OP_multiply(Derived::Distance));
    r.put<double>(odd::Accel_addition, d.OP_addition(Derived::Acceleration));
    r.put<double>(odd::Distance_addition, d.OP_addition(Derived::Distance));
}

void Timer_BD_Meter_Calc(LiveContext& ctx, double clock, const QByteArray& AlarmFile)
{
    // Comes first because the speed block passes the switch states and the running distance on to
    // the library.
    readDistanceSwitches(ctx);
    speedBlock(ctx, clock, AlarmFile);
    altitudeBlock(ctx, clock, AlarmFile);
}

double tyreSpeed(double speedKmh, std::int32_t diameterMm)
{
    if (diameterMm == 0)
        return 0;
    // Millimetres per hour divided by the circumference and by 60 give turns per minute: 60 km/h
    // on a 600 mm tyre is 60000000 / 113040, about 530.8.
    return speedKmh * 1000000 / (diameterMm * 3.14 * 60);
}

double horsepower(double weightKg, double acceleration, double tyreRpm)
{
    const double power = weightKg * acceleration * tyreRpm * 1.39 / 60000;
    // Slowing down gives a negative product, which reads as 0: 1000 kg at 500 rpm gives about 23.2
    // for an acceleration of 2, and 0 for -2.
    return power < 0 ? 0 : power;
}

QString derivedMeterText(std::int32_t k, double value)
{
    // Acceleration keeps two decimals, so 0.125 reads "0.12"; the others keep one, so 530.79 reads
    // "530.8".
    const std::int32_t decimals = k == Derived::Acceleration ? 2 : 1;
    return numberText(roundHalfEven(value, decimals));
}

} // namespace velkari
