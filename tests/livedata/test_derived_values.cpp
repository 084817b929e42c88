/*
 * Runs the derived-value step against a scripted vehicle and checks what it leaves in the device
 * model and in the view. A test scripts the answer to a speed or barometric poll, moves the clock
 * on and calls Timer_BD_Meter_Calc, which polls, computes and displays in one go. Values based on
 * speed are computed from the third good speed sample on, while altitude needs a single pressure
 * sample. The model keeps full precision and the view holds rounded text, compared as
 * current/maximum/minimum. State carries over from step to step, so the order of steps within a
 * test matters.
 */
#include "LiveFixture.h"
#include "ProgramFolderTest.h"
#include "livedata/DerivedValues.h"
#include "livedata/PidTasks.h"
#include "core/NumberText.h"
#include "core/Readings.h"
#include "core/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace velkari;

namespace {

// Mode 1 PIDs: vehicle speed in km/h and barometric pressure in kPa, each a single byte whose raw
// value is the reading.
constexpr std::int32_t Speed = 0x0D;
constexpr std::int32_t Barometric = 0x33;

// Starts with the speed polled and all-time polling off, so that one call of the derived step
// takes one speed sample.
class DerivedValues : public velkari::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        f.poll(Speed);
        // At 0 the derived step polls the speed itself; at 1 it relies on a reading already taken
        // in the tick.
        f.device.t_all_time_ECU_Acccess = 0;
        // Hands the present scales to the calculation; the test that changes a scale afterwards
        // calls this again.
        Set_Odd_Parameter(f.ctx);
    }
    void enable(std::initializer_list<std::int32_t> ks)
    {
        for (std::int32_t k : ks)
            f.device.set_OP_Enabled(k, 1);
    }
    // One derived-value step per speed, a second apart; the step polls the speed itself.
    void drive(std::initializer_list<std::int32_t> speeds)
    {
        for (std::int32_t v : speeds) {
            f.vehicle.answer(Speed, {v});
            // The clock is in milliseconds and moves before the step, so the first sample falls at
            // 11000 and the next ones 1 s apart. A speed difference in km/h divided by 3.6 is then
            // the acceleration in m/s².
            clock += 1000;
            Timer_BD_Meter_Calc(f.ctx, clock, f.alarmFile);
        }
    }
    // One step with the barometric pressure answering raw, or failing without a value.
    void barometric(std::optional<std::int32_t> raw)
    {
        if (raw)
            f.vehicle.answer(Barometric, {*raw});
        else
            f.vehicle.fail(Barometric);
        clock += 1000;
        Timer_BD_Meter_Calc(f.ctx, clock, f.alarmFile);
    }

    velkari::test::LiveFixture f;
    double clock = 10000;
};

TEST_F(DerivedValues, BeforeTheThirdSpeedSampleOnlyTheSpeedCopyChanges)
{
    enable({Derived::Acceleration, Derived::Distance, Derived::Horsepower, Derived::TyreSpeed});
    // A marker text: it survives only if the step leaves the distance box alone.
    f.view.distanceText = QStringLiteral("1234");
    drive({20, 30});
    EXPECT_EQ(f.view.boxes(MeterBank::Derived, 0), QStringLiteral("30/30/20"));
    // Acceleration, horsepower and tyre speed; the distance has a text of its own, checked below.
    for (std::int32_t element : {1, 3, 4})
        EXPECT_FALSE(f.view.touched(MeterBank::Derived, element)) << element;
    EXPECT_EQ(f.view.distanceText, QStringLiteral("1234"));
    EXPECT_EQ(f.ctx.Odd_Met_Data.get<double>(odd::Tick_Time), 0) << "the library was called";
}

TEST_F(DerivedValues, TheThirdSampleGivesAccelerationTyreSpeedAndHorsepower)
{
    enable({Derived::Acceleration, Derived::Horsepower, Derived::TyreSpeed});
    drive({0, 36, 72});
    // 36 km/h more within the second between the last two samples.
    EXPECT_NEAR(f.device.OP_MakeData(Derived::Acceleration), 10, 1e-9);
    EXPECT_EQ(f.view.text(MeterBank::Derived, 1), QStringLiteral("10"));
    // 72e6 mm per hour, divided by a circumference of 614 x 3.14 mm and by 60 minutes, is about
    // 622.4 rpm. The factor is 3.14 and not a finer pi, which the exact comparison below would
    // reject.
    const double tyre = 72e6 / (614 * 3.14 * 60);
    EXPECT_DOUBLE_EQ(f.device.OP_MakeData(Derived::TyreSpeed), tyre);
    // Horsepower builds on two other derived values, acceleration and tyre speed: 1370 x 10 x
    // 622.4 x 1.39 / 60000 is about 197.5.
    EXPECT_NEAR(f.device.OP_MakeData(Derived::Horsepower), 1370 * 10 * tyre * 1.39 / 60000, 1e-9);
    // The step ends with the newest speed stored as the previous one, ready for the next
    // difference.
    EXPECT_EQ(f.device.speed_old, 72);
}

TEST_F(DerivedValues, TheVehicleTabShowsValuesAndExtremesInTheMetersDecimals)
{
    enable({Derived::Acceleration, Derived::Horsepower, Derived::TyreSpeed});
    // The first two samples compute nothing, so the extremes come from 73 and 80 km/h alone: the
    // tyre-speed minimum is the 631.1 rpm of 73 km/h, not the 0 of the standing start.
    drive({0, 36, 73, 80});
    // 37 km/h more in a second is 10.2777... m/s², then 7 km/h is 1.9444...: two decimals.
    EXPECT_EQ(f.view.boxes(MeterBank::Derived, 1), QStringLiteral("1.94/10.28/1.94"));
    // Tyre speed 80e6 / (614 x 3.14 x 60) = 691.6... rpm: one decimal, the extremes alike.
    EXPECT_EQ(f.view.boxes(MeterBank::Derived, 4), QStringLiteral("691.6/691.6/631.1"));
    // Rounding belongs to the display; if it reached the model, the alarms would compare rounded
    // numbers.
    const double horsepower = f.device.OP_MakeData(Derived::Horsepower);
    EXPECT_EQ(f.view.text(MeterBank::Derived, 3), numberText(roundHalfEven(horsepower, 1)));
    EXPECT_NE(horsepower, roundHalfEven(horsepower, 1)) << "the model keeps every digit";
}

TEST_F(DerivedValues, AccelerationTakesTheScaleWrittenAtConnect)
{
    enable({Derived::Acceleration});
    f.device.set_OP_multiply(Derived::Acceleration, 2);
    f.device.set_OP_addition(Derived::Acceleration, 1);
    // The set-up has already handed over the former scale, so the new one must follow before the
    // first sample. The factor applies before the addend: 10 x 2 + 1 = 21, not (10 + 1) x 2 = 22.
    Set_Odd_Parameter(f.ctx);
    drive({0, 36, 72});
    EXPECT_NEAR(f.device.OP_MakeData(Derived::Acceleration), 21, 1e-9);
}

TEST_F(DerivedValues, DecelerationGivesNoNegativeHorsepower)
{
    enable({Derived::Horsepower});
    // The third sample gives (36 - 72) / 3.6 = -10 m/s², which the product would turn into a
    // negative horsepower; the result is held at 0 instead.
    drive({72, 72, 36});
    EXPECT_EQ(f.device.OP_MakeData(Derived::Horsepower), 0);
    EXPECT_EQ(f.view.text(MeterBank::Derived, 3), QStringLiteral("0"));
    EXPECT_FALSE(f.view.touched(MeterBank::Derived, 4)) << "tyre speed is off";
}

TEST_F(DerivedValues, TyreDiameterZeroGivesZeroTyreSpeedAndHorsepower)
{
    enable({Derived::Horsepower, Derived::TyreSpeed});
    // The diameter is a divisor in the tyre-speed formula, so 0 needs a case of its own.
    // Horsepower follows to 0 because tyre speed is one of its factors.
    f.device.set_t_tire_size(3, 0);
    drive({0, 36, 72});
    EXPECT_EQ(f.view.text(MeterBank::Derived, 4), QStringLiteral("0"));
    EXPECT_EQ(f.view.text(MeterBank::Derived, 3), QStringLiteral("0"));
}

TEST(TyreSpeed, SixtyKilometresAnHourOnA614MillimetreTyre)
{
    // 60e6 / (614 x 3.14 x 60) is 518.68, shown with one decimal.
    EXPECT_EQ(roundHalfEven(tyreSpeed(60, 614), 1), 518.7);
    EXPECT_EQ(tyreSpeed(60, 0), 0);
}

TEST_F(DerivedValues, AFailedSpeedPollShowsErrAndChangesNoDerivedValue)
{
    enable({Derived::Acceleration, Derived::Distance});
    drive({0, 36, 72});
    const double acceleration = f.device.OP_MakeData(Derived::Acceleration);
    const std::int32_t count = f.device.odd_met_Cnt1;
    f.vehicle.fail(Speed);
    clock += 1000;
    Timer_BD_Meter_Calc(f.ctx, clock, f.alarmFile);
    EXPECT_EQ(f.view.text(MeterBank::Derived, 0), QStringLiteral("Err"));
    EXPECT_EQ(f.device.OP_MakeData(Derived::Acceleration), acceleration);
    EXPECT_EQ(f.device.odd_met_Cnt1, count);
    // The last good speed stays the previous reading, so the next success is measured against 72
    // and not against a failed poll's empty value.
    EXPECT_EQ(f.device.speed_old, 72);
}

// Ticks 100 ms apart: the speed reads `before` times at 36 km/h (10 m/s), its poll then fails for
// `failed` ticks, and it reads `after` km/h twice. The acceleration at the first reading after the
// gap spans the real time since the reading before it; the distance counts each stretch once, at
// the speed read at its end, from the second reading on.
TEST_F(DerivedValues, AccelerationAndDistanceAcrossAGapInTheSpeedReadingsSpanTheRealTime)
{
    struct Case {
        const char* name;
        int before;
        int failed;
        std::int32_t after;
        double acceleration;  // m/s², at the first reading after the gap
        double distance;      // m, by then
    };
    // With four readings before the gap, two stretches of 1 m are counted before the one that ends
    // at the new speed. For one failed tick that makes 1 + 1 + 0.2 x 15 = 5 m.
    const Case cases[] = {
        {"no gap", 4, 0, 54, 50, 3.5},                          // 5 m/s more within 0.1 s
        {"one failed tick", 4, 1, 54, 25, 5},                   // within 0.2 s; 0.2 s at 15 m/s
        {"long gap", 4, 49, 54, 1, 77},                         // within 5 s; 5 s at 15 m/s
        {"steady speed across a long gap", 4, 49, 36, 0, 52},   // as far as without the gap
        {"gap before the third reading", 2, 9, 54, 5, 15},      // the first call spans it all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Distance and sample count build up in the device, so a case must not inherit them from
        // the one before.
        velkari::test::LiveFixture g;
        g.poll(Speed);
        g.device.t_all_time_ECU_Acccess = 0;
        g.device.set_OP_Enabled(Derived::Acceleration, 1);
        g.device.set_OP_Enabled(Derived::Distance, 1);
        Set_Odd_Parameter(g.ctx);
        double now = 10000;
        const auto step = [&](std::optional<std::int32_t> speed) {
            if (speed)
                g.vehicle.answer(Speed, {*speed});
            else
                g.vehicle.fail(Speed);
            Timer_BD_Meter_Calc(g.ctx, now += 100, g.alarmFile);
        };
        for (int i = 0; i < c.before; ++i)
            step(36);
        for (int i = 0; i < c.failed; ++i)
            step(std::nullopt);
        step(c.after);
        // derivedReading takes no clock, so the device's own time is set to the tick just run.
        g.device.t_nowtime = now;
        ASSERT_TRUE(derivedReading(g.device, Derived::Acceleration)) << "computed at the first reading after the gap";
        EXPECT_NEAR(g.device.OP_MakeData(Derived::Acceleration), c.acceleration, 1e-9);
        EXPECT_NEAR(g.device.odd_met_Dbl_Cnt1, c.distance, 1e-9);
        // The state reached with the third good reading; failed ticks in between neither advance
        // it nor undo it.
        EXPECT_EQ(g.device.VaduMeter_Main_On, 1);

        step(c.after);  // and from there on, reading by reading
        EXPECT_NEAR(g.device.OP_MakeData(Derived::Acceleration), 0, 1e-9);
        // A further 0.1 s at v km/h is v / 3.6 x 0.1 = v / 36 metres, so 54 km/h adds 1.5 m.
        EXPECT_NEAR(g.device.odd_met_Dbl_Cnt1, c.distance + c.after / 36.0, 1e-9);
    }
}

// With the derived-value tab hidden the engine tab still reads the speed: the next derived step
// compares its speed with the last of those readings, not with the one it saw itself.
TEST_F(DerivedValues, TheSpeedReadWhileTheDerivedStepDidNotRunIsThePreviousReading)
{
    enable({Derived::Acceleration});
    double now = 10000;
    for (std::int32_t speed : {36, 36, 36, 36}) {
        f.vehicle.answer(Speed, {speed});
        Timer_BD_Meter_Calc(f.ctx, now += 100, f.alarmFile);
    }
    f.vehicle.answer(Speed, {45});
    // These readings fall at 10500 to 10900. Measured from the derived step's own last sample, 36
    // km/h at 10400, the result would be 5 m/s within 0.6 s, about 8.3 instead of 25.
    for (int i = 0; i < 5; ++i)
        Timer_PID_Meter_Read(f.ctx, now += 100, f.alarmFile);
    f.vehicle.answer(Speed, {54});
    Timer_BD_Meter_Calc(f.ctx, now += 100, f.alarmFile);
    // 9 km/h (2.5 m/s) more within the 0.1 s since the engine tab's last reading.
    EXPECT_NEAR(f.device.OP_MakeData(Derived::Acceleration), 25, 1e-9);
}

TEST_F(DerivedValues, ADerivedValueIsAReadingOnlyInTheTickThatComputedItFromReadings)
{
    enable({Derived::Acceleration, Derived::Distance, Derived::Horsepower, Derived::TyreSpeed});
    // Gives one digit per value, in the order acceleration, distance, horsepower, tyre speed,
    // judged at the present clock.
    auto readings = [&] {
        f.device.t_nowtime = clock;
        QString text;
        for (std::int32_t k : {Derived::Acceleration, Derived::Distance, Derived::Horsepower, Derived::TyreSpeed})
            text += derivedReading(f.device, k) ? u'1' : u'0';
        return text;
    };
    drive({0, 36});
    EXPECT_EQ(readings(), QStringLiteral("0000")) << "before the third speed sample nothing is computed";
    drive({72});
    EXPECT_EQ(readings(), QStringLiteral("1111"));
    clock += 100; // a tick without the derived-value step
    EXPECT_EQ(readings(), QStringLiteral("0000"));
    f.vehicle.fail(Speed);
    clock += 1000;
    Timer_BD_Meter_Calc(f.ctx, clock, f.alarmFile);
    EXPECT_EQ(readings(), QStringLiteral("0000")) << "the speed was not read";
    // One good sample is enough after a failure; the wait for three samples does not start over.
    drive({72});
    EXPECT_EQ(readings(), QStringLiteral("1111"));
}

TEST_F(DerivedValues, DistanceCountsWhileSwitchedOnAndAResetStartsItFromZero)
{
    enable({Derived::Distance});
    // The distance is held twice, as the whole number shown and as a double that keeps fractions
    // of a metre. Both start at 500 so that counting on can be told from counting from zero.
    f.device.odd_met_Cnt1 = 500;
    f.device.odd_met_Dbl_Cnt1 = 500;
    drive({36, 36, 36, 36});  // 10 m/s
    EXPECT_GT(f.device.odd_met_Cnt1, 500);
    EXPECT_EQ(f.view.distanceText, QString::number(f.device.odd_met_Cnt1));

    f.device.odd_met_Reset1 = 1;
    // Reset and switch-off reach the same step: it clears the request, takes over the switch
    // position and zeroes the count, so a reset works even while counting is off.
    f.view.switchOn = false;
    drive({36});
    EXPECT_EQ(f.device.odd_met_Reset1, 0);
    EXPECT_EQ(f.device.odd_met_BtOn1, 0);
    EXPECT_EQ(f.device.odd_met_Cnt1, 0);
    EXPECT_EQ(f.view.distanceText, QStringLiteral("0"));

    f.view.switchOn = true;
    drive({36, 36});
    EXPECT_GT(f.device.odd_met_Cnt1, 0);
    // Two steps of 1 s at 10 m/s are 20 m, so a count below 100 shows that the old 500 did not
    // come back.
    EXPECT_LT(f.device.odd_met_Cnt1, 100);
}

TEST_F(DerivedValues, AltitudeWaitsForABarometricSample)
{
    f.poll(Barometric);
    enable({Derived::Altitude});
    f.device.set_PID_Receive_cycle(Barometric, 1e9);  // not due yet
    Timer_BD_Meter_Calc(f.ctx, clock, f.alarmFile);
    EXPECT_FALSE(f.view.touched(MeterBank::Derived, 2));
    EXPECT_EQ(f.device.OP_Recorded(Derived::Altitude), 0);

    // With a 100 ms cycle the poll is due at each step of 1000 ms. The first one fails, and the
    // extremes stay unset because no altitude has been computed yet.
    f.device.set_PID_Receive_cycle(Barometric, 100);
    barometric(std::nullopt);
    EXPECT_EQ(f.view.boxes(MeterBank::Derived, 2), QStringLiteral("Err/<unset>/<unset>"));
    EXPECT_EQ(f.device.OP_MaxData(Derived::Altitude), 0);

    // Altitude comes out as 102 minus the pressure in kPa: 101 gives 1 and 90 gives 12, so a
    // falling pressure raises the maximum.
    barometric(101);
    EXPECT_EQ(f.view.boxes(MeterBank::Derived, 2), QStringLiteral("1/1/1"));
    barometric(90);
    EXPECT_EQ(f.view.boxes(MeterBank::Derived, 2), QStringLiteral("12/12/1"));
}

TEST_F(DerivedValues, AFailedBarometricPollKeepsTheLastAltitude)
{
    f.poll(Barometric);
    enable({Derived::Altitude});
    barometric(100);
    barometric(std::nullopt);
    // Only the current box changes to Err; the 102 - 100 = 2 of the good sample stays in both
    // extremes.
    EXPECT_EQ(f.view.boxes(MeterBank::Derived, 2), QStringLiteral("Err/2/2"));
    EXPECT_EQ(f.device.OP_MakeData(Derived::Altitude), 2);
}

TEST_F(DerivedValues, DerivedAlarmsCompareTheValuesThemselves)
{
    struct Case {
        double addend;  // on the barometric pressure of 98 kPa
        double hi;
        double lo;
        bool out;
    };
    // The altitude is 102 - (98 + addend), so the first addend gives 3.6. A value equal to its
    // limit counts as in range.
    const Case cases[] = {
        {0.4, 3.5, 0, true},    // altitude 3.6 above 3.5 (both would round to 4)
        {3.6, 10, 0.5, true},   // altitude 0.4 below 0.5 (both would round to 0)
        {1.5, 2.5, 0, false},   // altitude 2.5 on its limit
    };
    for (const Case& c : cases) {
        velkari::test::LiveFixture g;
        g.device.t_all_time_ECU_Acccess = 0;
        g.poll(Barometric);
        g.device.set_OP_Enabled(Derived::Altitude, 1);
        g.device.set_PID_addition(Barometric, c.addend);
        g.device.set_OP_Alarm_Enabled(Derived::Altitude, 1);
        g.device.set_OP_Alarm_Hi(Derived::Altitude, c.hi);
        g.device.set_OP_Alarm_Lo(Derived::Altitude, c.lo);
        g.vehicle.answer(Barometric, {98});
        Timer_BD_Meter_Calc(g.ctx, 1000, g.alarmFile);
        EXPECT_EQ(g.view.playing, c.out) << c.addend;
        EXPECT_TRUE(g.view.hasColour(MeterBank::Derived, 2, c.out ? MeterColour::Alarm : MeterColour::White));
    }
}

TEST_F(DerivedValues, AnAltitudeAlarmKeepsSoundingWhileAccelerationIsInRange)
{
    f.poll(Barometric);
    enable({Derived::Acceleration, Derived::Altitude});
    // The two alarms share one sound. Acceleration stays within its limits of 100 either way, and
    // that result must not silence the alarm raised by altitude.
    f.device.set_OP_Alarm_Enabled(Derived::Acceleration, 1);
    f.device.set_OP_Alarm_Hi(Derived::Acceleration, 100);
    f.device.set_OP_Alarm_Lo(Derived::Acceleration, -100);
    f.device.set_OP_Alarm_Enabled(Derived::Altitude, 1);
    f.device.set_OP_Alarm_Hi(Derived::Altitude, 5);
    f.device.set_OP_Alarm_Lo(Derived::Altitude, -5);
    f.vehicle.answer(Barometric, {80});  // altitude 22
    drive({0, 36, 72, 72});
    EXPECT_TRUE(f.view.hasColour(MeterBank::Derived, 2, MeterColour::Alarm));
    EXPECT_TRUE(f.view.hasColour(MeterBank::Derived, 1, MeterColour::White));
    EXPECT_TRUE(f.view.playing);
    // A stop followed by a restart would still end with the sound playing, so the stops are
    // counted too.
    EXPECT_EQ(f.view.soundStops, 0);
}

TEST_F(DerivedValues, TheDistanceAlarmColoursTheDistanceBox)
{
    enable({Derived::Distance});
    f.device.set_OP_Alarm_Enabled(Derived::Distance, 1);
    f.device.set_OP_Alarm_Hi(Derived::Distance, 5);
    f.device.set_OP_Alarm_Lo(Derived::Distance, -5);
    // Counted from the second sample on, two stretches of 10 m pass the limit of 5.
    drive({36, 36, 36, 36});
    ASSERT_GT(f.device.odd_met_Cnt1, 5);
    EXPECT_TRUE(f.view.distanceColourSet);
    EXPECT_EQ(f.view.distanceColour, MeterColour::Alarm);
    EXPECT_TRUE(f.view.playing);
}

TEST_F(DerivedValues, WithAllTimePollingTheStepDoesNotPollTheSpeedAgain)
{
    enable({Derived::Acceleration});
    f.device.t_all_time_ECU_Acccess = 1;
    f.vehicle.answer(Speed, {50});
    // Takes the place of the all-time poll: it runs first and at the same clock, so the derived
    // step finds the 50 already read and sends no second request.
    Read_PID(f.ctx, Speed, 1000, f.alarmFile);
    Timer_BD_Meter_Calc(f.ctx, 1000, f.alarmFile);
    EXPECT_EQ(f.vehicle.requests.size(), 1u);
    EXPECT_EQ(f.view.text(MeterBank::Derived, 0), QStringLiteral("50"));
}

} // namespace
