/*
 * Checks the distance and acceleration worked out by Odd_Get_D, which takes its inputs and leaves
 * its results in one raw byte record. Record writes the inputs at their offsets, makes the call
 * and reads the results back from the same bytes. The running distance carries over from call to
 * call, so one Record stands for one drive and each case begins with a new one. Speeds are in km/h
 * and times in milliseconds, while distance comes out in metres and acceleration in metres per
 * second squared.
 */
#include "companion/OddMetParam.h"
#include "platform/CompanionLibrary.h"
#include "ProgramFolderTest.h"

#include <array>

using namespace velkari;
using velkari::test::ProgramFolderTest;

namespace {
// The defaults are neutral, with the meter on, forward travel, factors of 1 and addends of 0, so a
// case names only what it changes.
struct Inputs {
    int btOn = 1;
    int rev = 0;
    double accelMultiply = 1;
    double accelAddition = 0;
    double distanceMultiply = 1;
    double distanceAddition = 0;
};

class Record {
public:
    explicit Record(const Inputs& in)
    {
        bytes_.fill(0);
        odd::put<int32_t>(data(), odd::BtOn, in.btOn);
        odd::put<int32_t>(data(), odd::Rev, in.rev);
        odd::put<double>(data(), odd::Accel_multiply, in.accelMultiply);
        odd::put<double>(data(), odd::Accel_addition, in.accelAddition);
        odd::put<double>(data(), odd::Distance_multiply, in.distanceMultiply);
        odd::put<double>(data(), odd::Distance_addition, in.distanceAddition);
    }
    // One call as the distance meter makes it every tick.
    void call(double speedOld, double oldTime, double speedNow, double tick)
    {
        odd::put<double>(data(), odd::Speed_Old, speedOld);
        odd::put<double>(data(), odd::Speed_Old_Time, oldTime);
        odd::put<double>(data(), odd::Speed_Now, speedNow);
        odd::put<double>(data(), odd::Tick_Time, tick);
        CompanionLibrary::Odd_Get_D(data());
    }
    double accel() const { return odd::get<double>(data(), odd::Accel); }
    int32_t count() const { return odd::get<int32_t>(data(), odd::Distance_Cnt); }
    double accumulator() const { return odd::get<double>(data(), odd::Distance_Dbl_Cnt); }
    void* data() { return bytes_.data(); }
    const void* data() const { return bytes_.data(); }

private:
    std::array<unsigned char, odd::RecordSize> bytes_{};
};

// Drives 36 km/h steadily: one sample a second, the tick every 100 ms, for ten seconds.
void driveSteady(Record& r, double speed)
{
    for (int sample = 1; sample <= 10; ++sample) {
        const double oldTime = (sample - 1) * 1000.0;
        // Ten ticks share one sample, and each may add only the time since the tick before: 0.1 s
        // at 10 m/s is 1 m, or 100 m in all. Measuring each tick from oldTime would add 1 + 2 +
        // ... + 10 = 55 m for every second.
        for (int tick = 1; tick <= 10; ++tick)
            r.call(speed, oldTime, speed, oldTime + tick * 100.0);
    }
}
} // namespace

class OddGetDTest : public ProgramFolderTest {};

TEST_F(OddGetDTest, DistanceCountsEachStretchOnceAndHonoursSwitchesAndScales)
{
    struct Case {
        const char* name;
        Inputs in;
        int32_t expectedCount;
    };
    // The addend goes on the total once, 100 + 5, and not on each of the 100 calls.
    const std::vector<Case> cases = {
        {"steady 36 km/h for 10 s", {}, 100},
        {"meter switched off", {.btOn = 0}, 0},
        {"reverse counts down", {.rev = 1}, -100},
        {"distance multiplier", {.distanceMultiply = 2.0}, 200},
        {"distance addend", {.distanceAddition = 5.0}, 105},
    };
    for (const Case& c : cases) {
        Record r(c.in);
        driveSteady(r, 36.0);
        EXPECT_EQ(r.count(), c.expectedCount) << c.name;
    }
}

TEST_F(OddGetDTest, RepeatedCallsForTheSameTickAddNothing)
{
    Record r({});
    r.call(36, 0, 36, 1000);
    const double once = r.accumulator();
    r.call(36, 0, 36, 1000);
    r.call(36, 0, 36, 1000);
    EXPECT_DOUBLE_EQ(r.accumulator(), once);
    EXPECT_DOUBLE_EQ(once, 10.0);
}

TEST_F(OddGetDTest, AccelerationComesFromTheLastSpeedStretch)
{
    struct Case {
        const char* name;
        Inputs in;
        double speedOld, speedNow, dtMs, expected;
    };
    // 36 / 3.6 over 1 s is 10, and -36 / 3.6 over 2 s is -5. The factor comes before the addend:
    // 10 * 0.5 + 1 = 6, where the other order would give 5.5.
    const std::vector<Case> cases = {
        {"constant speed", {}, 50, 50, 1000, 0.0},
        {"0 to 36 km/h in 1 s", {}, 0, 36, 1000, 10.0},
        {"braking 36 to 0 in 2 s", {}, 36, 0, 2000, -5.0},
        {"switched-off meter still gives acceleration", {.btOn = 0}, 0, 36, 1000, 10.0},
        {"acceleration scales", {.accelMultiply = 0.5, .accelAddition = 1.0}, 0, 36, 1000, 6.0},
    };
    for (const Case& c : cases) {
        Record r(c.in);
        r.call(c.speedOld, 0, c.speedNow, c.dtMs);
        EXPECT_NEAR(r.accel(), c.expected, 1e-9) << c.name;
        // Ticks before the next sample keep the acceleration of that stretch.
        r.call(c.speedNow, 0, c.speedNow, c.dtMs + 100);
        // The second call passes the same speed as old and new, so a fresh difference would give
        // 0. The value from the call before has to be held.
        EXPECT_NEAR(r.accel(), c.expected, 1e-9) << c.name;
    }
}

TEST_F(OddGetDTest, AcceleratingDistanceFollowsTheSampledSpeeds)
{
    Record r({});
    // 0, 36, 72 km/h at 0, 1 and 2 s; each stretch runs at the newest sample's speed.
    r.call(0, -1000, 0, 0);
    r.call(0, 0, 36, 1000);
    r.call(36, 1000, 72, 2000);
    // One second at 36 km/h gives 10 m and one at 72 km/h gives 20 m. Averaging the two ends of
    // each stretch would give 5 + 15 = 20 m instead of 30 m.
    EXPECT_NEAR(r.accumulator(), 10.0 + 20.0, 1e-9);
    EXPECT_NEAR(r.accel(), 10.0, 1e-9);
}
