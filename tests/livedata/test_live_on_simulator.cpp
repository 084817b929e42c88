#include "LiveFixture.h"
#include "ProgramFolderTest.h"
#include "livedata/Mode01Link.h"
#include "livedata/PidTasks.h"
#include "platform/SerialControl.h"
#include "sim/Elm327Sim.h"

#include <gtest/gtest.h>

#include <memory>

using namespace velkari;

namespace {

// The engine group against the simulated adapter on its pseudo-terminal, through the real request.
class LiveOnSimulator : public velkari::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        sim = std::make_unique<sim::Elm327Sim>();
        ASSERT_TRUE(sim->linkComPort(1));
        comm.set_CommPort(1);
        comm.set_Settings(QStringLiteral("38400,n,8,1"));
        comm.set_PortOpen(true);
        ASSERT_TRUE(comm.PortOpen());
    }
    void TearDown() override
    {
        comm.set_PortOpen(false);
        sim.reset();
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<sim::Elm327Sim> sim;
    SerialControl comm;
};

TEST_F(LiveOnSimulator, TheEngineGroupShowsWhatTheVehicleAnswers)
{
    for (int protocol : {3, 6, 7}) {
        sim->configure([protocol](sim::SimState& s) {
            s.vehicleProtocol = protocol;
            s.protocolSetting = protocol;
            s.headers = protocol >= 6;
            s.ecus[0].live.clear();
            s.ecus[0].live[0x0C] = QByteArray::fromHex("1AF8");
            s.ecus[0].live[0x05] = QByteArray::fromHex("5A");
        });
        velkari::test::LiveFixture f;
        f.device.ELM327_Protocol_No = protocol;
        LiveContext ctx(f.device, f.view, mode01Request(f.device, comm));
        for (std::int32_t pid : {0x0C, 0x05, 0x0D})
            f.poll(pid);
        Timer_PID_Meter_Read(ctx, 1000, f.alarmFile);
        SCOPED_TRACE(protocol);
        EXPECT_EQ(f.view.text(MeterBank::Engine, 1), QStringLiteral("1726"));
        EXPECT_EQ(f.view.text(MeterBank::Engine, 4), QStringLiteral("50"));
        EXPECT_EQ(f.view.text(MeterBank::Engine, 0), QStringLiteral("Err")) << "the vehicle has no speed";
        EXPECT_EQ(f.device.FunctionBusyFlag, 0);
    }
}

} // namespace
