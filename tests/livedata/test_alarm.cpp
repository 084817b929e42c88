/*
 * Readings are fed through Read_PID() to check when a value counts as out of range, how its boxes
 * are coloured, and when the shared alarm sound starts and stops. The sound belongs to all sources
 * together: it plays on until the last one is back in range, while each value is coloured by its
 * own limits. The tests count starts and stops in the recording view and read Alarm_Sound in the
 * model.
 */
#include "LiveFixture.h"
#include "livedata/PidTasks.h"

#include <gtest/gtest.h>

using namespace velkari;
using velkari::test::LiveFixture;

namespace {

struct AlarmFixture : LiveFixture {
    AlarmFixture()
    {
        poll(0x0C);
        poll(0x05);
        alarm(0x0C, 5000, -100);
        alarm(0x05, 100, -10);
    }
    // One poll of each PID with the raw readings given (rpm = raw / 4, coolant = raw - 40).
    void tick(std::int32_t rpmRaw, std::int32_t coolantRaw)
    {
        vehicle.answer(0x0C, {rpmRaw});
        vehicle.answer(0x05, {coolantRaw});
        // The clock moves before the reads, so the first tick happens at 1000 and both PIDs are
        // read at the same time.
        clock += 1000;
        Read_PID(ctx, 0x0C, clock, alarmFile);
        Read_PID(ctx, 0x05, clock, alarmFile);
    }
    double clock = 0;
};

TEST(LiveAlarm, ALimitValueIsInRange)
{
    // The raw values sit on and just past the limits: 20000 / 4 is 5000, the upper limit itself;
    // 20004 / 4 is 5001 and out; 0 is the lower limit itself.
    for (auto [raw, out] : {std::pair{20000, false}, std::pair{20004, true}, std::pair{0, false}}) {
        LiveFixture f;
        f.poll(0x0C);
        f.alarm(0x0C, 5000, 0);
        f.vehicle.answer(0x0C, {raw});
        Read_PID(f.ctx, 0x0C, 1000, f.alarmFile);
        EXPECT_EQ(f.view.playing, out) << raw;
        EXPECT_TRUE(f.view.hasColour(MeterBank::Engine, 1, out ? MeterColour::Alarm : MeterColour::White)) << raw;
    }
}

TEST(LiveAlarm, SoundsWhileAnyValueIsOutAndStopsWhenNoneIs)
{
    AlarmFixture f;
    f.tick(24000, 150);  // 6000 rpm and 110 degrees: both out
    EXPECT_TRUE(f.view.playing);
    EXPECT_EQ(f.view.soundStarts, 1);
    f.tick(8000, 150);   // rpm back in range, coolant still out
    EXPECT_TRUE(f.view.playing);
    EXPECT_EQ(f.view.soundStops, 0);
    EXPECT_TRUE(f.view.hasColour(MeterBank::Engine, 1, MeterColour::White));
    EXPECT_TRUE(f.view.hasColour(MeterBank::Engine, 4, MeterColour::Alarm));
    // Coolant alone still holds the alarm, although rpm has returned to white.
    EXPECT_EQ(f.device.Alarm_Sound, 1.0);
    // 8000 / 4 is 2000 rpm and 120 - 40 is 80 degrees, so the last source clears and the sound
    // stops once.
    f.tick(8000, 120);   // both in range
    EXPECT_FALSE(f.view.playing);
    EXPECT_EQ(f.view.soundStops, 1);
    EXPECT_EQ(f.device.Alarm_Sound, 0);
    f.tick(24000, 120);
    EXPECT_EQ(f.view.soundStarts, 2);
}

TEST(LiveAlarm, AValueBackInRangeKeepsTheBatteryAlarmSounding)
{
    AlarmFixture f;
    ASSERT_EQ(f.device.Report_Alarm(AlarmSources::Battery, true), AlarmSources::Sound::Start);
    // Report_Alarm() only tells its caller what to do with the sound, so the test starts it here,
    // as the battery's own code is not run.
    f.view.startAlarmSound(f.alarmFile);
    f.tick(8000, 120);
    EXPECT_TRUE(f.view.playing);
    EXPECT_EQ(f.device.Report_Alarm(AlarmSources::Battery, false), AlarmSources::Sound::Stop);
    EXPECT_EQ(f.device.Alarm_Sound, 0);
}

TEST(LiveAlarm, WithItsAlarmOffAValueNeitherColoursNorSounds)
{
    LiveFixture f;
    f.poll(0x05);
    // The limits are set without the switch. The reading of 200 - 40 = 160 degrees lies above 100,
    // so only the switch keeps it quiet.
    f.device.set_PID_Alarm_Hi(0x05, 100);
    f.device.set_PID_Alarm_Lo(0x05, -10);
    f.vehicle.answer(0x05, {200});
    Read_PID(f.ctx, 0x05, 1000, f.alarmFile);
    EXPECT_FALSE(f.view.playing);
    EXPECT_TRUE(f.view.colours.empty());
}

TEST(LiveAlarm, AStaleSoundStopsAtTheFirstInRangeValueAfterConnect)
{
    AlarmFixture f;
    f.tick(24000, 150);
    f.device.PID_DATA_ALL_Clear(0);  // connect again while the flag still says it plays
    f.clock = 0;
    // Both readings are in range (2000 rpm and 20 degrees), so no value goes out after the reset
    // and yet the sound must stop.
    f.tick(8000, 60);
    EXPECT_FALSE(f.view.playing);
    EXPECT_EQ(f.device.Alarm_Sound, 0);
}

TEST(LiveAlarm, StoredCodeCountSoundsWithoutColouring)
{
    LiveFixture f;
    f.poll(0x01);
    // With both limits at 0 a single stored code is already out of range.
    f.alarm(0x01, 0, 0);
    f.vehicle.answer(0x01, {1});
    Read_PID(f.ctx, 0x01, 1000, f.alarmFile);
    EXPECT_TRUE(f.view.playing);
    EXPECT_TRUE(f.view.colours.empty());
}

} // namespace
