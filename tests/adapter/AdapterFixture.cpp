/*
 * Sets up and takes down the simulated adapter around each test, and supplies the port, clock and
 * reply helpers. The port is closed before the simulator behind it is destroyed.
 */
#include "AdapterFixture.h"

#include "platform/CompanionLibrary.h"

namespace velkari::test {

void AdapterTest::SetUp()
{
    ProgramFolderTest::SetUp();
    device.Param_ALL_Clear();
    sim = std::make_unique<sim::Elm327Sim>();
    ASSERT_FALSE(sim->slavePath().isEmpty());
    ASSERT_TRUE(sim->linkComPort(1));
}

void AdapterTest::TearDown()
{
    comm.set_PortOpen(false);
    comm.set_RThreshold(0);
    sim.reset();
    ProgramFolderTest::TearDown();
}

void AdapterTest::openPort()
{
    comm.set_CommPort(1);
    comm.set_Settings(QStringLiteral("38400,n,8,1"));
    comm.set_PortOpen(true);
}

void AdapterTest::clockReads(const QList<double>& readings)
{
    *clockReads_ = 0;
    // Readings {1, 2} give 1, 2, 2 and so on; the list must not be empty. The counter is shared by
    // value, so the override may outlive the fixture.
    CompanionLibrary::setClockOverride([readings, count = clockReads_] {
        const int i = std::min<int>(*count, static_cast<int>(readings.size()) - 1);
        ++*count;
        return readings[i];
    });
}

QString AdapterTest::reply(const QString& command, const QStringList& lines)
{
    // For "AT RV" and "12.6V" this gives "AT RV\r12.6V\r\r>".
    QString text = command + QLatin1Char('\r');
    for (const QString& line : lines)
        text += line + QLatin1Char('\r');
    return text + QStringLiteral("\r>");
}

} // namespace velkari::test
