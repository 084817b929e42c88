/*
 * Checks when a PID is asked for and what an answer or a failure does to the device model and the
 * view. Each test builds its own fixture, scripts the vehicle's answers and calls Read_PID at
 * chosen clock values in milliseconds. Read_PID decides whether the PID is due, holds the line
 * during the request and then updates the value, its extremes and the display; some PIDs also
 * drive the stored-code count, status pictures or speed samples. Scripted answers are used up in
 * order, so the sequence of calls is part of a test.
 */
#include "LiveFixture.h"
#include "livedata/PidTasks.h"
#include "core/Readings.h"

#include <gtest/gtest.h>

using namespace velkari;
using velkari::test::LiveFixture;

namespace {

TEST(PidPolling, AsksOnlyForASupportedPolledPidOnAFreeLine)
{
    struct Case {
        const char* name;
        std::uint8_t supported;
        std::int32_t polled;
        std::int32_t busy;
        bool asked;
    };
    // Each refused case breaks a single condition and keeps the other two, so a dropped check
    // shows up under its own name.
    const Case cases[] = {
        {"supported, polled, line free", 1, 1, 0, true},
        {"not supported", 0, 1, 0, false},
        {"not polled", 1, 0, 0, false},
        {"line busy", 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        LiveFixture f;
        f.device.set_Enabled_Mode1_PIDs(0x0C, c.supported);
        f.device.set_PID_Receive_Enabled(0x0C, c.polled);
        f.device.FunctionBusyFlag = c.busy;
        f.vehicle.answer(0x0C, {6904});
        Read_PID(f.ctx, 0x0C, 1000, f.alarmFile);
        EXPECT_EQ(f.vehicle.requests.size() == 1, c.asked) << c.name;
        // The flag ends as it began: freed after the poll's own request, but left at 1 when
        // something else holds the line.
        EXPECT_EQ(f.device.FunctionBusyFlag, c.busy) << c.name;
    }
}

TEST(PidPolling, HoldsTheLineDuringTheRequestAndFreesItAfterAFailure)
{
    LiveFixture f;
    f.poll(0x0C);
    f.vehicle.fail(0x0C);
    Read_PID(f.ctx, 0x0C, 1000, f.alarmFile);
    ASSERT_EQ(f.vehicle.busyDuringRequest.size(), 1u);
    // The flag is sampled inside the request, since after the call it is 0 whether or not it was
    // ever set.
    EXPECT_EQ(f.vehicle.busyDuringRequest[0], 1);
    // A line left busy by a failure would block the polls that follow, as Read_PID asks only on a
    // free line.
    EXPECT_EQ(f.device.FunctionBusyFlag, 0);
}

TEST(PidPolling, ASettledCycleIsDueAtItsEndNotBefore)
{
    LiveFixture f;
    f.poll(0x05);
    // A poll is due once the time since the last one reaches the cycle: 1399 is one short, 1400 is
    // asked, 2799 is again only 1399 later. Six calls make three requests.
    f.device.set_PID_Receive_cycle(0x05, 1400);
    f.vehicle.answer(0x05, {90});
    // The reset leaves every last poll at clock 0.
    for (double clock : {1399.0, 1400.0, 2799.0, 2800.0, 4199.0, 4200.0})
        Read_PID(f.ctx, 0x05, clock, f.alarmFile);
    EXPECT_EQ(f.vehicle.requests, (QStringList{"05", "05", "05"}));
    EXPECT_EQ(f.device.PID_Receive_lasttime(0x05), 4200);
}

TEST(PidPolling, AFailedPollShowsErrKeepsTheValueAndStillCountsForTheCycle)
{
    LiveFixture f;
    f.poll(0x0C);
    f.device.set_PID_Receive_cycle(0x0C, 100);
    f.vehicle.answer(0x0C, {4000});
    // The pair is a status and a raw value, and a negative status is a failed request. This PID's
    // value is the raw one divided by 4, so 4000 reads as 1000.
    f.vehicle.then(0x0C, {-9, 0});
    f.vehicle.then(0x0C, {0, 8000});
    Read_PID(f.ctx, 0x0C, 100, f.alarmFile);
    Read_PID(f.ctx, 0x0C, 200, f.alarmFile);
    EXPECT_EQ(f.view.boxes(MeterBank::Engine, 1), QStringLiteral("Err/1000/1000"));
    EXPECT_EQ(f.device.PID_Receive_MakedData(0x0C), 1000);
    // The failed poll at 200 restarted the cycle. Counted from the success at 100, 150 ms would
    // have passed and a third request would go out.
    Read_PID(f.ctx, 0x0C, 250, f.alarmFile);
    EXPECT_EQ(f.vehicle.requests.size(), 2u);
    Read_PID(f.ctx, 0x0C, 300, f.alarmFile);
    EXPECT_EQ(f.view.boxes(MeterBank::Engine, 1), QStringLiteral("2000/2000/1000"));
}

TEST(PidPolling, AFailedSensorPollShowsErrInTheSensorMeter)
{
    LiveFixture f;
    f.poll(0x15);
    f.vehicle.fail(0x15, -2);
    Read_PID(f.ctx, 0x15, 100, f.alarmFile);
    // PID 0x15 is shown in element 1 of the sensor bank, so the failure has to reach that bank and
    // not the engine meters.
    EXPECT_EQ(f.view.text(MeterBank::Sensor, 1), QStringLiteral("Err"));
}

// What the log, the information list and the read-aloud may take as read in the tick at a clock.
TEST(PidPolling, APidHoldsAReadingFromAnAnsweredPollUntilItIsDueAgain)
{
    LiveFixture f;
    f.poll(0x0C);
    f.device.set_PID_Receive_cycle(0x0C, 100);
    f.vehicle.answer(0x0C, {4000});
    f.vehicle.then(0x0C, {-9, 0});
    f.vehicle.then(0x0C, {0, 8000});
    struct Step {
        double clock;
        bool poll;
        bool reading;
        const char* name;
    };
    // The steps build on one another. After the poll at 1000 the reading lasts through 1099 and
    // lapses at 1100; at 1150 the cycle has not run out, yet the failed poll leaves nothing to
    // hold.
    const Step steps[] = {
        {500, false, false, "never read since the reset"},
        {1000, true, true, "answered in this tick"},
        {1099, false, true, "not due again yet"},
        {1100, false, false, "due, and not asked for in this tick"},
        {1100, true, false, "asked in this tick, and the poll failed"},
        {1150, false, false, "the latest poll failed"},
        {1200, true, true, "answered again"},
    };
    for (const Step& s : steps) {
        // pidReading goes by the device's clock, so it is set in the steps without a poll as well.
        f.device.t_nowtime = s.clock;
        if (s.poll)
            Read_PID(f.ctx, 0x0C, s.clock, f.alarmFile);
        EXPECT_EQ(pidReading(f.device, 0x0C), s.reading) << s.name;
    }
    // The last poll was answered at this same clock, so without the reset the reading would still
    // hold.
    f.device.PID_DATA_ALL_Clear(1200);
    EXPECT_FALSE(pidReading(f.device, 0x0C)) << "the live-value reset forgets the reading";
}

TEST(PidExtremes, AGenuineZeroIsAReading)
{
    struct Case {
        std::int32_t pid;
        std::vector<std::int32_t> raws;
        double maximum;
        double minimum;
    };
    // Extremes use converted values: coolant is raw minus 40, so 40 and 50 become 0 and 10. If 0
    // meant "no value yet", the second sample would wrongly replace the minimum in the first two
    // cases.
    const Case cases[] = {
        {0x0D, {0, 40}, 40, 0},      // first speed 0: the minimum stays 0, the 40 only raises the maximum
        {0x05, {40, 50}, 10, 0},     // coolant at 0 degrees first
        {0x0D, {50, 30, 70, 40}, 70, 30},
        {0x03, {2, 1}, 2, 1},        // a first non-zero status sets the minimum too
    };
    for (const Case& c : cases) {
        LiveFixture f;
        f.poll(c.pid);
        f.vehicle.answer(c.pid, c.raws);
        for (std::size_t i = 0; i < c.raws.size(); ++i)
            Read_PID(f.ctx, c.pid, 1000.0 * static_cast<double>(i + 1), f.alarmFile);
        EXPECT_EQ(f.device.PID_Receive_MaxData(c.pid), c.maximum) << std::hex << c.pid;
        EXPECT_EQ(f.device.PID_Receive_MinData(c.pid), c.minimum) << std::hex << c.pid;
    }
}

TEST(PidExtremes, TheLiveValueResetForgetsTheReadings)
{
    LiveFixture f;
    f.poll(0x0D);
    f.vehicle.answer(0x0D, {50, 20});
    Read_PID(f.ctx, 0x0D, 1000, f.alarmFile);
    // After the reset the PID is due again at the same clock, and 20 becomes both extremes; a
    // remembered 50 would have stayed the maximum.
    f.device.PID_DATA_ALL_Clear(0);
    Read_PID(f.ctx, 0x0D, 1000, f.alarmFile);
    EXPECT_EQ(f.device.PID_Receive_MaxData(0x0D), 20);
    EXPECT_EQ(f.device.PID_Receive_MinData(0x0D), 20);
}

TEST(StoredCodeCount, QueuesAReadOnlyWhenAPositiveCountChanges)
{
    LiveFixture f;
    f.poll(0x01);
    f.device.t_Diag_change_alarm = 1;
    f.device.Checklamp_IconFlag = 131;
    struct Step {
        std::int32_t count;
        int readsQueued;
        std::int32_t lamp;
    };
    // Going from 0 to 2 queues a read, a repeated 2 does not, and 3 queues the second. The fall to
    // 0 is a change too, but it queues nothing and only turns the lamp back to 131.
    const Step steps[] = {{0, 0, 131}, {2, 1, 132}, {2, 1, 132}, {3, 2, 132}, {0, 2, 131}};
    double clock = 0;
    for (const Step& s : steps) {
        f.vehicle.answer(0x01, {s.count});
        Read_PID(f.ctx, 0x01, clock += 1000, f.alarmFile);
        EXPECT_EQ(f.view.storedCodeReads, s.readsQueued) << "count " << s.count;
        EXPECT_EQ(f.device.Checklamp_IconFlag, s.lamp) << "count " << s.count;
        EXPECT_EQ(f.view.diagCountText, QString::number(s.count));
    }
    // Five polls load two pictures, because a picture is loaded only when the lamp changes.
    EXPECT_EQ(f.view.lampPictures, (std::vector<std::int32_t>{132, 131}));
}

TEST(StoredCodeCount, TheFirstPollAfterConnectNeverQueuesAndALampWithoutDataStays)
{
    LiveFixture f;
    f.poll(0x01);
    f.device.t_Diag_change_alarm = 1;
    // From 130 the lamp does not move even for four codes, whereas from 131 a positive count turns
    // it to 132.
    f.device.Checklamp_IconFlag = 130;
    f.vehicle.answer(0x01, {4});
    Read_PID(f.ctx, 0x01, 1000, f.alarmFile);
    EXPECT_EQ(f.view.storedCodeReads, 0);
    EXPECT_TRUE(f.view.lampPictures.empty());
    // The first count only becomes the baseline that later polls are compared with.
    EXPECT_EQ(f.device.PID_01_Diag_Counts_old, 4);
}

TEST(FuelSystemStatus, LoadsAPictureOnlyWhenItChanges)
{
    LiveFixture f;
    f.poll(0x03);
    f.vehicle.answer(0x03, {3, 2, 2, 0});
    for (double clock : {1000.0, 2000.0, 3000.0, 4000.0})
        Read_PID(f.ctx, 0x03, clock, f.alarmFile);
    // Raw 3 loads nothing, the first 2 loads 122, the repeated 2 nothing, and 0 loads 120.
    EXPECT_EQ(f.view.fuelPictures, (std::vector<std::int32_t>{122, 120}));
    EXPECT_EQ(f.device.FI_IconFlag, 120);
}

TEST(StatusNotRead, AFailedPollShowsNoDataUntilTheNextReading)
{
    LiveFixture f;
    f.poll(0x01);
    f.poll(0x03);
    f.device.Checklamp_IconFlag = 131;
    f.device.t_Diag_change_alarm = 1;
    // With the old count preset to 2, the first poll finds no change, so a read queued by the end
    // could only stem from the failure in between.
    f.device.PID_01_Diag_Counts_old = 2;
    f.vehicle.answer(0x01, {2});
    f.vehicle.answer(0x03, {2});
    Read_PID(f.ctx, 0x01, 1000, f.alarmFile);
    Read_PID(f.ctx, 0x03, 1000, f.alarmFile);
    f.vehicle.fail(0x01);
    f.vehicle.fail(0x03);
    Read_PID(f.ctx, 0x01, 2000, f.alarmFile);
    Read_PID(f.ctx, 0x03, 2000, f.alarmFile);
    EXPECT_EQ(f.view.diagCountText, QStringLiteral("---"));
    // The failure brings up 120, the picture a raw 0 gives as well, so the next good 2 has to load
    // 122 again.
    EXPECT_EQ(f.view.fuelPictures, (std::vector<std::int32_t>{122, 120}));
    EXPECT_EQ(f.device.Checklamp_IconFlag, 132) << "the lamp keeps the codes last read";

    f.vehicle.answer(0x01, {2});
    f.vehicle.answer(0x03, {2});
    Read_PID(f.ctx, 0x01, 3000, f.alarmFile);
    Read_PID(f.ctx, 0x03, 3000, f.alarmFile);
    EXPECT_EQ(f.view.diagCountText, QStringLiteral("2"));
    EXPECT_EQ(f.view.fuelPictures, (std::vector<std::int32_t>{122, 120, 122}));
    EXPECT_EQ(f.view.storedCodeReads, 0) << "the count read after the failed poll is the one read before it";
}

TEST(SpeedSamples, TheThirdGoodSampleStartsTheDistanceMeter)
{
    LiveFixture f;
    f.poll(0x0D);
    f.vehicle.answer(0x0D, {10});
    f.vehicle.then(0x0D, {-5, 0});
    f.vehicle.then(0x0D, {0, 21});
    f.vehicle.then(0x0D, {0, 30});
    struct Step {
        double clock;
        std::int32_t state;
        double speedOldTime;
    };
    // The poll failing at 200 is no sample: the sample at 300 follows the one at 100.
    const Step steps[] = {{100, -2, 100}, {200, -2, 100}, {300, 0, 100}, {400, 1, 300}};
    // The good samples take the state through -2, 0 and 1. The old time is that of the sample
    // before the latest, 300 at clock 400; the first sample has no predecessor and stores its own
    // time.
    for (const Step& s : steps) {
        Read_PID(f.ctx, 0x0D, s.clock, f.alarmFile);
        EXPECT_EQ(f.device.VaduMeter_Main_On, s.state) << s.clock;
        EXPECT_EQ(f.device.speed_old_time, s.speedOldTime) << s.clock;
    }
    // After Read_PID alone this is the reading before the newest, 21 and not 30, which leaves the
    // derived step a pair of speeds to compare.
    EXPECT_EQ(f.device.speed_old, 21);
}

} // namespace
