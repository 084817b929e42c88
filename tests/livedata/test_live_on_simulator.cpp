/*
 * Sends live PID requests and battery reads over a serial port to a simulated adapter and checks
 * what arrives in the view and the model. Each test sets up the simulated vehicle, reads through
 * the production request path and inspects the recorded view. The simulator, the device model and
 * the serial port have to agree on the protocol and stay alive for the whole read. Battery and PID
 * readings share one alarm sound, which is why one test mixes them.
 */
#include "LiveFixture.h"
#include "ProgramFolderTest.h"
#include "adapter/COM_Event_Batt.h"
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
        // The link must exist before the port is opened. If either assertion fails, the test body
        // is skipped, but TearDown still runs.
        ASSERT_TRUE(sim->linkComPort(1));
        comm.set_CommPort(1);
        comm.set_Settings(QStringLiteral("38400,n,8,1"));
        comm.set_PortOpen(true);
        ASSERT_TRUE(comm.PortOpen());
    }
    void TearDown() override
    {
        // The port is closed while the simulator still holds the other end of the pseudo-terminal.
        comm.set_PortOpen(false);
        sim.reset();
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<sim::Elm327Sim> sim;
    SerialControl comm;
};

// The raw bytes are decoded on the way: 0x1AF8 is 6904, and 6904 / 4 = 1726 rpm; 0x5A is 90, and
// 90 - 40 = 50 degrees. A PID without an answer shows Err and does not stop the others, and the
// busy flag is free again afterwards.
TEST_F(LiveOnSimulator, TheEngineGroupShowsWhatTheVehicleAnswers)
{
    for (int protocol : {3, 6, 7}) {
        sim->configure([protocol](sim::SimState& s) {
            s.vehicleProtocol = protocol;
            s.protocolSetting = protocol;
            // Replies carry headers from protocol 6 on, so the loop covers both reply layouts.
            s.headers = protocol >= 6;
            s.ecus[0].live.clear();
            s.ecus[0].live[0x0C] = QByteArray::fromHex("1AF8");
            s.ecus[0].live[0x05] = QByteArray::fromHex("5A");
        });
        velkari::test::LiveFixture f;
        // The device's protocol number is set to the one the simulator uses, since the request is
        // built from the device.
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

// The battery read's window side, sharing the live view's one alarm sound.
class BatteryOnView : public BatteryDisplay {
public:
    // Keeps a reference, so the view has to outlive this object. Battery text and picture are
    // ignored; the sound calls go on to the view, where starts and stops are counted together with
    // those of the PIDs.
    explicit BatteryOnView(velkari::test::RecordingView& view) : view_(view) {}
    void showBatteryText(const QString&) override {}
    void showBatteryPicture(int) override {}
    void startAlarmSound(const QByteArray& wav) override { view_.startAlarmSound(wav); }
    void stopAlarmSound() override { view_.stopAlarmSound(); }

private:
    velkari::test::RecordingView& view_;
};

TEST_F(LiveOnSimulator, TheBatteryAndALiveValueShareTheAlarmUntilNeitherIsOut)
{
    sim->configure([](sim::SimState& s) {
        s.vehicleProtocol = 3;
        s.protocolSetting = 3;
        s.ecus[0].live[0x05] = QByteArray::fromHex("B4");  // 140 degrees
    });
    velkari::test::LiveFixture f;
    f.device.ELM327_Protocol_No = 3;
    f.device.BattVolt_Alarm_On = 1.0;
    f.device.BattVolt_Alarm_Hi = 14;
    f.poll(0x05);
    f.alarm(0x05, 100, -10);
    LiveContext ctx(f.device, f.view, mode01Request(f.device, comm));
    BatteryOnView battery(f.view);
    const auto readBattery = [&](double volts) {
        sim->configure([volts](sim::SimState& s) { s.batteryVolts = volts; });
        // The assertion macro returns from the lambda alone, not from the test.
        ASSERT_EQ(COM_Event_Batt::Update_BattVolt(0, f.device, comm, f.alarmFile, battery), 0);
    };
    double clock = 1000;
    const auto readCoolant = [&](const char* hex) {
        sim->configure([hex](sim::SimState& s) { s.ecus[0].live[0x05] = QByteArray::fromHex(hex); });
        // Two seconds are added for each read so that the PID is due again.
        Read_PID(ctx, 0x05, clock += 2000, f.alarmFile);
    };

    readBattery(14.5);
    readCoolant("B4");
    // The battery at 14.5 V is above 14 and the coolant at 140 is above 100, yet the sound starts
    // once.
    EXPECT_EQ(f.view.soundStarts, 1);
    readBattery(13.0);  // the battery is back, the coolant is still hot
    EXPECT_TRUE(f.view.playing);
    readCoolant("5A");
    EXPECT_FALSE(f.view.playing);
    readBattery(14.9);
    readCoolant("5A");  // the coolant is fine, the battery is not
    EXPECT_TRUE(f.view.playing);
    // The stop counted here is the one after both values were back in range; the good coolant
    // reading while the battery was at 14.9 V added none.
    EXPECT_EQ(f.view.soundStops, 1);
}

// Zero is a real reading and not a mark for "no value yet". If it were taken as such, the 12 V
// that follows would replace it as the minimum. Slot 0 of the PID tables holds the battery.
TEST_F(LiveOnSimulator, ABatteryReadingOfZeroVoltsIsAMinimum)
{
    velkari::test::LiveFixture f;
    BatteryOnView battery(f.view);
    for (double volts : {0.0, 12.0}) {
        sim->configure([volts](sim::SimState& s) { s.batteryVolts = volts; });
        ASSERT_EQ(COM_Event_Batt::Update_BattVolt(0, f.device, comm, f.alarmFile, battery), 0);
    }
    EXPECT_EQ(f.device.PID_Receive_MinData(0), 0);
    EXPECT_EQ(f.device.PID_Receive_MaxData(0), 12);
}

} // namespace
