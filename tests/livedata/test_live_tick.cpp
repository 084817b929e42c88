/*
 * Checks which PID groups one live-data step polls, and in what order, by comparing the requests
 * the vehicle received. The choice depends on all-time polling, the tab on show and a callback
 * that tells whether the connection is still running.
 */
#include "LiveFixture.h"
#include "livedata/LiveTick.h"
#include "livedata/PidTable.h"

#include <gtest/gtest.h>

using namespace velkari;
using velkari::test::LiveFixture;

namespace {

// One PID of each group polled: 01 (count), 0C (engine), 14 (sensor), 0D (derived, via the speed).
struct TickFixture : LiveFixture {
    TickFixture()
    {
        for (std::int32_t pid : {0x01, 0x0C, 0x14, 0x0D}) {
            poll(pid);
            vehicle.answer(pid, {1});
        }
        // A derived value is switched on so that the derived step has a reason to poll the speed.
        device.set_OP_Enabled(0, 1);
    }
    QStringList run(std::int32_t allTime, int tab, std::function<bool()> running = [] { return true; })
    {
        device.t_all_time_ECU_Acccess = allTime;
        Run_Live_Data(ctx, 1000, alarmFile, tab, running);
        return vehicle.requests;
    }
};

TEST(LiveTick, WithoutAllTimePollingTheTabOnShowDecides)
{
    const std::pair<int, QStringList> cases[] = {
        {0, {"01"}},
        {1, {"0C", "0D", "01"}},
        {2, {"14", "01"}},
        {3, {"0D", "01"}},
        {4, {}},
    };
    for (const auto& [tab, expected] : cases) {
        // Requests pile up in the fixture, so each tab gets a new one.
        TickFixture f;
        EXPECT_EQ(f.run(0, tab), expected) << "tab " << tab;
    }
}

TEST(LiveTick, WithAllTimePollingEveryGroupRunsWhateverTheTab)
{
    TickFixture f;
    // The speed is requested once, although both the engine group and the derived step use it.
    EXPECT_EQ(f.run(1, 0), (QStringList{"01", "0C", "0D", "14"}));
}

TEST(LiveTick, ADisconnectDuringAGroupSkipsTheLaterGroups)
{
    TickFixture f;
    // Two yes answers let 01, 0C and 0D through; the third answer is no, so 14 is never requested.
    int asked = 0;
    // The disconnect button fires while the engine group waits for its reply.
    const QStringList polled = f.run(1, 0, [&] { return ++asked <= 2; });
    EXPECT_EQ(polled, (QStringList{"01", "0C", "0D"}));
}

TEST(LiveTick, ADisconnectBeforeTheStepRunsNothing)
{
    TickFixture f;
    EXPECT_TRUE(f.run(0, 1, [] { return false; }).isEmpty());
}

} // namespace
