/*
 * Tests the port class that works on a raw handle, without the serial control the fixture also
 * offers. One table-driven test covers how the search classifies answers; the others cover calls
 * without an open port, reading in pieces and the line settings. Each case makes its own probe
 * object, so no handle carries over.
 */
#include "AdapterFixture.h"
#include "adapter/ComPortSystem.h"
#include "platform/CompanionLibrary.h"
#include "platform/EventPump.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <termios.h>

using namespace velkari;
using velkari::test::AdapterTest;

namespace {

// Preset in the enable slot; the search itself leaves 1 or 0 in these cases, so a 7 afterwards
// means it did not write there.
constexpr std::int32_t Untouched = 7;
constexpr std::int32_t PortIndex = 1;

// One search scenario: how the adapter is prepared, whether the port is open and the clock works,
// then the expected return value and enable slot.
struct SearchCase {
    const char* name;
    std::function<void(sim::Elm327Sim&)> adapter;
    bool portOpen;
    bool clockFails;
    std::int32_t result;
    std::int32_t enable;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

void noChange(sim::Elm327Sim&) {}

void answers(sim::Elm327Sim& sim, const QStringList& segments)
{
    sim.script(QStringLiteral("AT I"), segments);
}

// An identification split over three pieces must still be recognised, and "?ERROR" returns -2, not
// the -4 of a lone question mark. A plain OK fits no class, so the search goes on waiting and ends
// with -5 like silence. Only success and the missing clock write the enable slot.
const SearchCase searchCases[] = {
    {"IdentifiesAnAdapter", noChange, true, false, 1, 1},
    {"JoinsAnIdentificationSplitAcrossPieces",
     [](sim::Elm327Sim& s) { answers(s, {"AT I\r\nEL", "M3", "27 v2.1\r\n\r\n>"}); }, true, false, 1, 1},
    {"ReportsError", [](sim::Elm327Sim& s) { answers(s, {"AT I\rERROR\r\r>"}); }, true, false, -2, Untouched},
    {"ReportsUnknownCommand", [](sim::Elm327Sim& s) { answers(s, {"AT I\r?\r\r>"}); }, true, false, -4, Untouched},
    {"ErrorWinsOverQuestionMark", [](sim::Elm327Sim& s) { answers(s, {"?ERROR\r>"}); }, true, false, -2, Untouched},
    {"TimesOutOnSilence", [](sim::Elm327Sim& s) { s.setSilent(true); }, true, false, -5, Untouched},
    {"TimesOutOnAnUnclassifiedAnswer", [](sim::Elm327Sim& s) { answers(s, {"AT I\rOK\r\r>"}); }, true, false, -5,
     Untouched},
    {"FailsWithoutAClock", noChange, true, true, -1, 0},
    {"DoesNothingWithoutAPort", noChange, false, false, 0, Untouched},
};

class ComPortSearchTest : public AdapterTest, public ::testing::WithParamInterface<SearchCase> {};

// Blocks on the event loop until the probe reports at least `bytes` waiting, or two seconds pass.
int waitForBytes(ComPortSystem& probe, int bytes)
{
    QElapsedTimer wall;
    wall.start();
    // Each pass waits at most for what is left of the two seconds, so the total wait stays
    // bounded.
    while (probe.Get_RxBuff_COM_Port().toInt() < bytes && wall.elapsed() < 2000)
        EventPump::pass(2000 - static_cast<double>(wall.elapsed()));
    return probe.Get_RxBuff_COM_Port().toInt();
}

} // namespace

TEST_P(ComPortSearchTest, ClassifiesTheAnswer)
{
    const SearchCase& c = GetParam();
    c.adapter(*sim);
    device.set_COM_Port_Enable(PortIndex, Untouched);
    ComPortSystem probe;
    if (c.portOpen) {
        ASSERT_GT(probe.OpenCOM_Port(1), 0);
    }
    // Replaced only after the port is open, so the failure hits the search and not the opening.
    if (c.clockFails)
        CompanionLibrary::setClockOverride([]() -> double { throw CompanionLibrary::Unavailable("no clock"); });

    EXPECT_EQ(probe.COM_Search_ELM327(0, PortIndex, device), c.result);
    EXPECT_EQ(device.COM_Port_Enable(PortIndex), c.enable);
    // A failed search may return before the adapter has even read the request.
    if (!c.clockFails) {
        // With an open port the request must have arrived, even if the answer was an error or
        // silence; without one it must not have.
        EXPECT_EQ(sim->received().contains(QStringLiteral("AT I")), c.portOpen);
    }
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ComPortSearchTest, ::testing::ValuesIn(searchCases),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// Three ways to have no open port: never opened, opened and closed again, and a failed open of
// port 7. All must behave alike, and Set_COM_Setting must leave the handle at 0 or below.
TEST_F(AdapterTest, PortMembersWithoutAnOpenPortSendAndReadNothing)
{
    struct Case {
        const char* name;
        std::function<void(ComPortSystem&)> prepare;
    };
    const Case cases[] = {
        {"NeverOpened", [](ComPortSystem&) {}},
        {"Closed", [](ComPortSystem& p) { ASSERT_GT(p.OpenCOM_Port(1), 0); p.CloseCOM_Port(); }},
        {"OpenFailed", [](ComPortSystem& p) { EXPECT_EQ(p.OpenCOM_Port(7), -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComPortSystem probe;
        c.prepare(probe);
        EXPECT_EQ(probe.Tx_COM_Port(QStringLiteral("ignored")), -10);
        EXPECT_EQ(probe.Rx_COM_Port(), QString());
        EXPECT_EQ(probe.Get_RxBuff_COM_Port(), QStringLiteral("0"));
        probe.Set_COM_Setting();
        EXPECT_LE(probe.ComPort_HANDLE, 0);
    }
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(AdapterTest, PortMembersSendTheIdentificationRequestAndReadAtMostAHundredBytes)
{
    const QString longLine(150, QLatin1Char('A'));
    sim->script(QStringLiteral("AT I"), {QStringLiteral("AT I\r") + longLine + QStringLiteral("\r>")});
    ComPortSystem probe;
    ASSERT_GT(probe.OpenCOM_Port(1), 0);
    // Nothing has arrived: both report at once instead of waiting.
    EXPECT_EQ(probe.Get_RxBuff_COM_Port(), QStringLiteral("0"));
    EXPECT_EQ(probe.Rx_COM_Port(), QString());

    EXPECT_EQ(probe.Tx_COM_Port(QString()), 1);
    const int total = 5 + 150 + 2;
    // All bytes must be waiting before the first read, otherwise it could come up short for
    // reasons other than the limit.
    ASSERT_EQ(waitForBytes(probe, total), total);
    EXPECT_EQ(sim->received(), QStringList{QStringLiteral("AT I")});

    const QString first = probe.Rx_COM_Port();
    // The limit of 100 takes the 5 bytes of echo and 95 of the line. The 57 left are 55 of the
    // line plus the return and the prompt.
    EXPECT_EQ(first, QStringLiteral("AT I\r") + longLine.left(95));
    EXPECT_EQ(probe.Get_RxBuff_COM_Port(), QString::number(total - 100));
    EXPECT_EQ(probe.Rx_COM_Port(), longLine.mid(95) + QStringLiteral("\r>"));
    EXPECT_EQ(probe.Get_RxBuff_COM_Port(), QStringLiteral("0"));
}

TEST_F(AdapterTest, PortSettingLeavesTheLineAt38400EightNoneOneWithTheReadTimer)
{
    ComPortSystem probe;
    ASSERT_GT(probe.OpenCOM_Port(1), 0);
    const int fd = probe.ComPort_HANDLE;
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    // Start from a line that differs in every respect the setting covers.
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    // The size bits are cleared first because they form one field; adding CS7 to an existing CS8
    // would leave CS8 in place.
    t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS7 | PARENB | CSTOPB | CRTSCTS;
    t.c_iflag |= IXON | IXOFF | INPCK;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);

    probe.Set_COM_Setting();

    termios after{};
    ASSERT_EQ(tcgetattr(fd, &after), 0);
    EXPECT_EQ(cfgetospeed(&after), static_cast<speed_t>(B38400));
    EXPECT_EQ(cfgetispeed(&after), static_cast<speed_t>(B38400));
    EXPECT_EQ(after.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(after.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(after.c_iflag & (IXON | IXOFF | INPCK), 0u);
    // With a minimum of 0 and a timer of 12 tenths, a read returns as soon as bytes are there, or
    // empty after 1.2 seconds.
    EXPECT_EQ(after.c_cc[VMIN], 0);
    EXPECT_EQ(after.c_cc[VTIME], 12);
    // The search must still find the adapter on the line just reconfigured.
    EXPECT_EQ(probe.COM_Search_ELM327(0, PortIndex, device), 1);
}
