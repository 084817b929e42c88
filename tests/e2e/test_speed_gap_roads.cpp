// The acceleration and the distance of the real program while the adapter answers the speed
// wrongly for a while: across the gap they span the real time between two speed readings.
#include "RoadFixture.h"
#include "livedata/PidTable.h"
#include "platform/widgets/RichTextView.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <atomic>
#include <memory>

using namespace velkari;
using namespace velkari::test;

namespace {

constexpr std::int32_t Speed = 0x0D;
constexpr std::int32_t Acceleration = 0;
constexpr std::int32_t Distance = 1;

class SpeedGapRoad : public RoadTest {
protected:
    ELM327_Info& device() { return form->bridge().flows().device; }
    // The vehicle drives at the speed the test sets; the adapter answers it every tick.
    void drive(int kmh) { *speed = kmh; }
    void setLiveFault(sim::ReplyFault fault)
    {
        sim->configure([fault](sim::SimState& s) { s.liveFault = fault; });
    }

    std::shared_ptr<std::atomic<int>> speed = std::make_shared<std::atomic<int>>(36);
};

TEST_F(SpeedGapRoad, TheFirstSpeedReadAfterWrongAnswersGivesTheChangeOverTheWholeGap)
{
    storeSettings([](ELM327_Info& d) {
        for (const PidRow& row : pidTable())
            d.set_PID_Receive_Enabled(row.pid, row.pid == Speed ? 1 : 0);
        d.set_PID_Receive_cycle(Speed, 100);
        for (int k = 0; k <= ELM327_Info::DerivedIndexMax; ++k)
            d.set_OP_Enabled(k, k == Acceleration || k == Distance ? 1 : 0);
        d.odd_met_Cnt1 = 0;
        d.odd_met_Dbl_Cnt1 = 0;
    });
    sim->configure([source = speed](sim::SimState& s) {
        s.ecus[0].liveSource[Speed] = [source] { return QByteArray(1, static_cast<char>(source->load())); };
    });
    ASSERT_TRUE(connected());
    ASSERT_TRUE(road->liveValues(10));
    ASSERT_EQ(device().VaduMeter_Main_On, 1) << "the distance meter runs";
    ASSERT_EQ(device().OP_MaxData(Acceleration), 0) << "a steady 36 km/h";
    const double lastReadBefore = device().speed_read_time;
    const double countedUntil = device().t_nowtime;
    const double metresBefore = device().odd_met_Dbl_Cnt1;

    setLiveFault(sim::ReplyFault::Garbage);
    drive(54);  // 5 m/s faster while the speed is not read
    ASSERT_TRUE(road->liveValues(10));
    EXPECT_EQ(form->RTB_PID_Meter(0)->text(), QStringLiteral("Err"));
    const double lastFailed = device().t_nowtime;

    setLiveFault(sim::ReplyFault::None);
    ASSERT_TRUE(road->liveValues(5));
    const double end = device().t_nowtime;

    // The first reading after the gap came after lastFailed and no later than end.
    const double acceleration = device().OP_MaxData(Acceleration);
    EXPECT_LE(acceleration, 5 / ((lastFailed - lastReadBefore) / 1000)) << "not the change over one tick";
    EXPECT_GE(acceleration, 5 / ((end - lastReadBefore) / 1000));
    EXPECT_NEAR(device().OP_MakeData(Acceleration), 0, 1e-9) << "a steady 54 km/h again";

    // From the last tick before the gap on, the vehicle ran at 10 m/s or more and never faster than 15.
    const double metres = device().odd_met_Dbl_Cnt1 - metresBefore;
    const double seconds = (end - countedUntil) / 1000;
    EXPECT_GE(metres, 10 * seconds) << "the gap is counted";
    EXPECT_LE(metres, 15 * seconds + 1e-9) << "and nothing beyond the time driven";
    ASSERT_TRUE(road->disconnect());
}

} // namespace
