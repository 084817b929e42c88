/*
 * Checks the serial layers, from port lookup up to the control and the port probe, against a
 * simulated adapter reached through a port link. One lookup test works on bare file names, while
 * the rest share the fixture's comm and sim, with openPort() coming before any traffic. Tests that
 * wait loop on EventPump::pass with a deadline and leave it to the checks after the loop to report
 * a timeout. Failures of the control arrive as exceptions, those of the probe as return values and
 * handle states.
 */
#include "AdapterFixture.h"
#include "adapter/ComPortSystem.h"
#include "platform/EventPump.h"
#include "platform/PortMap.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace velkari;
using velkari::test::AdapterTest;

TEST(PortMapTest, SerialDevicesComeByFamilyThenNumber)
{
    // Empty plain files stand in for devices, so the lookup goes by name. ttyS0 and ttyUSBx must
    // be left out, and the numbers are compared as numbers: text order would put ttyUSB10 ahead of
    // ttyUSB2.
    QTemporaryDir dev;
    for (const char* name : {"rfcomm0", "ttyUSB10", "ttyACM0", "ttyUSB2", "ttyS0", "ttyUSBx"}) {
        QFile f(dev.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList expected{dev.filePath("ttyUSB2"), dev.filePath("ttyUSB10"), dev.filePath("ttyACM0"), dev.filePath("rfcomm0")};
    EXPECT_EQ(PortMap::serialDevices(dev.path()), expected);
}

TEST_F(AdapterTest, PortMapPrefersTheProgramFoldersLink)
{
    EXPECT_EQ(PortMap::resolve(1), sim->slavePath());
    EXPECT_TRUE(PortMap::resolve(0).isEmpty());
    // A link to a device that is gone still names that device, so opening it fails as absent.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/pts/no-such"), PortMap::linkPath(2)));
    EXPECT_EQ(PortMap::resolve(2), QStringLiteral("/dev/pts/no-such"));
}

TEST_F(AdapterTest, OpeningAnAbsentOrBusyPortIsAFailureAndLeavesItClosed)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/pts/no-such"), PortMap::linkPath(2)));
    SerialControl other;
    other.set_CommPort(1);
    // This second control holds port 1 for the whole test, which is what makes the later attempt
    // by comm fail as already open.
    other.set_PortOpen(true);
    struct Case {
        int port;
        int failure;
    } cases[] = {{2, SerialControl::InvalidPortNumber}, {1, SerialControl::PortAlreadyOpen}};
    for (const Case& c : cases) {
        comm.set_CommPort(c.port);
        try {
            comm.set_PortOpen(true);
            ADD_FAILURE() << "opened COM" << c.port;
        } catch (const SerialControl::Failure& f) {
            EXPECT_EQ(f.number, c.failure) << c.port;
        }
        EXPECT_FALSE(comm.PortOpen());
    }
}

TEST_F(AdapterTest, ControlRefusesWorkOnAClosedPortAndBadSettings)
{
    EXPECT_THROW(comm.InBufferCount(), SerialControl::Failure);
    EXPECT_THROW(comm.Output(QStringLiteral("AT I\r")), SerialControl::Failure);
    EXPECT_THROW(comm.Input(), SerialControl::Failure);
    // The strings cover missing fields, a speed that is no number, and an unknown parity, data bit
    // or stop bit value. A refused string must leave the earlier settings in force.
    for (const char* bad : {"", "38400", "fast,n,8,1", "38400,x,8,1", "38400,n,9,1", "38400,n,8,3"})
        EXPECT_THROW(comm.set_Settings(QLatin1String(bad)), SerialControl::Failure) << bad;
    EXPECT_EQ(comm.Settings(), QStringLiteral("9600,n,8,1"));
}

TEST_F(AdapterTest, AWriteLargerThanTheDeviceTakesAtOnceArrivesWholeAndInOrder)
{
    openPort();
    const QString large = QStringLiteral("AT ") + QString(60000, QLatin1Char('X'));
    // The first line is 60003 characters long before its carriage return. The second is sent
    // without waiting, so it must queue behind whatever is left of the first.
    comm.Output(large + QLatin1Char('\r'));
    comm.Output(QStringLiteral("AT I\r"));
    QElapsedTimer wall;
    wall.start();
    while (sim->received().size() < 2 && wall.elapsed() < 5000)
        EventPump::pass(50);
    EXPECT_EQ(sim->received(), (QStringList{large, QStringLiteral("AT I")}));
}

TEST_F(AdapterTest, AVanishedDeviceLeavesThePortClosedAndLost)
{
    openPort();
    sim->vanish();
    QElapsedTimer wall;
    wall.start();
    while (comm.PortOpen() && wall.elapsed() < 2000)
        EventPump::pass(50);
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_TRUE(comm.lost());
    EXPECT_THROW(comm.InBufferCount(), SerialControl::Failure);
}

TEST_F(AdapterTest, PortProbeOpensExclusivelyAndReadsTheTopSpeed)
{
    ComPortSystem probe;
    // The handle is 0 until the first open and -1 after a close or a failed open, so both values
    // mean that no port is held.
    EXPECT_EQ(probe.ComPort_HANDLE, 0);
    EXPECT_GT(probe.OpenCOM_Port(1), 0);
    EXPECT_EQ(probe.Get_COM_MaxBaud(), 115200); // a pseudo-terminal takes every standard speed
    // While the probe holds the port, the serial control cannot open it.
    comm.set_CommPort(1);
    EXPECT_THROW(comm.set_PortOpen(true), SerialControl::Failure);
    // Opening again closes the first handle before the new open.
    EXPECT_GT(probe.OpenCOM_Port(1), 0);
    probe.CloseCOM_Port();
    EXPECT_EQ(probe.ComPort_HANDLE, -1);
    EXPECT_EQ(probe.Get_COM_MaxBaud(), 0);
}

TEST_F(AdapterTest, PortProbeFailsOnAbsentAndBusyPortsAndAClosedProbeStillWaits)
{
    ComPortSystem probe;
    EXPECT_EQ(probe.OpenCOM_Port(7), -1); // no link and no serial device on this machine
    EXPECT_EQ(probe.ComPort_HANDLE, -1);
    openPort();
    EXPECT_EQ(probe.OpenCOM_Port(1), -1);
    EXPECT_EQ(probe.ComPort_HANDLE, -1);
    QElapsedTimer wall;
    wall.start();
    probe.CloseCOM_Port();
    // Closing takes its pause even with no handle held.
    EXPECT_GE(wall.elapsed(), 79);
    EXPECT_EQ(probe.ComPort_HANDLE, -1);
}
