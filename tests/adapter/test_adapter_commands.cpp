/*
 * Checks the adapter commands against the simulator: the result code, the text the adapter
 * received and the device fields left behind. A test configures or scripts the simulator, runs one
 * command and compares all three where they matter. Several tests also repeat a command after a
 * failure, to show that earlier values survive it.
 */
#include "AdapterFixture.h"
#include "adapter/COM_Event1.h"
#include "adapter/COM_Result.h"

#include <QElapsedTimer>

using namespace velkari;
using velkari::test::AdapterTest;

// Each query first succeeds and then gets an answer it can't use. The second half depends on the
// first: the device must still hold the version and protocol read earlier.
TEST_F(AdapterTest, IdentificationAndProtocolDescription)
{
    openPort();
    sim->configure([](sim::SimState& s) {
        // The blanks around the text must be gone from the stored version.
        s.identification = QStringLiteral("  ELM327 v2.1 ");
        s.activeProtocol = 6;
    });
    EXPECT_EQ(COM_Event1::Get_ELM327_Version(0, device, comm), 0);
    EXPECT_EQ(device.ELM327_information, QStringLiteral("ELM327 v2.1"));
    EXPECT_EQ(COM_Event1::Get_ELM327_Protocol(0, device, comm), 0);
    EXPECT_EQ(device.ELM327_Protocol, QStringLiteral("ISO 15765-4 (CAN 11/500)"));

    sim->configure([](sim::SimState& s) {
        s.identification = QStringLiteral("OBD adapter");
        s.activeProtocol = 0;
    });
    EXPECT_EQ(COM_Event1::Get_ELM327_Version(0, device, comm), COM_Result::Unusable);
    EXPECT_EQ(device.ELM327_information, QStringLiteral("ELM327 v2.1"));
    EXPECT_EQ(COM_Event1::Get_ELM327_Protocol(0, device, comm), COM_Result::Unusable); // "AUTO" alone
    EXPECT_EQ(device.ELM327_Protocol, QStringLiteral("ISO 15765-4 (CAN 11/500)"));
}

// The number goes out as a single digit, so 10 becomes "A" and 12 becomes "C". The simulator's own
// setting is compared too, which shows that it understood the digit.
TEST_F(AdapterTest, ProtocolSelectionSendsOneUpperCaseHexDigit)
{
    openPort();
    const struct {
        int protocol;
        const char* sent;
    } cases[] = {{0, "AT SP0"}, {6, "AT SP6"}, {10, "AT SPA"}, {12, "AT SPC"}};
    for (const auto& c : cases) {
        sim->clearReceived();
        EXPECT_EQ(COM_Event1::Set_ELM327_ChangeProtocol(0, c.protocol, device, comm), 0) << c.sent;
        EXPECT_EQ(sim->received(), QStringList{QLatin1String(c.sent)});
        EXPECT_EQ(sim->state().protocolSetting, c.protocol);
    }
}

// The wanted mode comes from the protocol number, or from the reported one when the number is 0.
// It is sent only if the cache is empty or disagrees: protocol 7 known off sends "AT H1", while
// protocol 3 known off sends nothing. With an empty cache, protocol 3 sends "AT H0" even though
// the field already says off.
TEST_F(AdapterTest, HeaderModeFollowsTheBusAndItsCache)
{
    openPort();
    const struct Case {
        const char* name;
        int protocol, dpn, cached, on;
        const char* sent; // "" when nothing is sent
        int headerOnAfter;
    } cases[] = {
        {"automatic before a report: headers off", 0, 0, 0, 0, "AT H0", 0},
        {"automatic, CAN reported", 0, 6, 0, 0, "AT H1", 1},
        {"CAN, known on", 6, 0, 1, 1, "", 1},
        {"CAN, known off", 7, 0, 1, 0, "AT H1", 1},
        {"K-line, known off", 3, 0, 1, 0, "", 0},
        {"K-line, cache empty always sends", 3, 0, 0, 0, "AT H0", 0},
        {"above 12 is not CAN", 13, 0, 1, 1, "AT H0", 0},
    };
    for (const Case& c : cases) {
        // All four fields are set for each row, because the call before it has changed the cache
        // and the header state.
        device.ELM327_Protocol_No = c.protocol;
        device.ELM327_DPN_Protocol_No = c.dpn;
        device.t_HeaderON_OFF_set = c.cached;
        device.ELM327_Header_ON = c.on;
        sim->clearReceived();
        EXPECT_EQ(COM_Event1::Set_ELM327_Header_Mode(0, device, comm), 0) << c.name;
        // No command means an empty list, which differs from a list holding one empty text.
        const QStringList expected = QString::fromLatin1(c.sent).isEmpty() ? QStringList{} : QStringList{QLatin1String(c.sent)};
        EXPECT_EQ(sim->received(), expected) << c.name;
        EXPECT_EQ(device.ELM327_Header_ON, c.headerOnAfter) << c.name;
        EXPECT_EQ(device.t_HeaderON_OFF_set, 1) << c.name;
    }
    // A negative protocol number sends nothing; a failed switch leaves the cache as it was.
    device.ELM327_Protocol_No = -1;
    sim->clearReceived();
    EXPECT_EQ(COM_Event1::Set_ELM327_Header_Mode(0, device, comm), 0);
    EXPECT_TRUE(sim->received().isEmpty());
    device.ELM327_Protocol_No = 6;
    device.t_HeaderON_OFF_set = 0;
    device.ELM327_Header_ON = 0;
    // The adapter answers "?" instead of OK, so the switch is refused and the next call would have
    // to send it again.
    sim->script(QStringLiteral("AT H1"), {"AT H1\r?\r\r>"});
    EXPECT_EQ(COM_Event1::Set_ELM327_Header_Mode(0, device, comm), COM_Result::Unusable);
    EXPECT_EQ(device.t_HeaderON_OFF_set, 0);
    EXPECT_EQ(device.ELM327_Header_ON, 0);
}

// Each kind needs its own confirmation: the version banner does not confirm "AT D", and a plain OK
// does not confirm "AT WS". Kind 7 has no command letters, so only "AT " goes out and the result
// is a failure.
TEST_F(AdapterTest, ResetKindsAndWhatConfirmsThem)
{
    openPort();
    const struct Case {
        int kind;
        const char* command;
        QString answer; // scripted lines; empty: the simulator's own answer
        int result;
    } cases[] = {
        {1, "AT WS", {}, 0},
        {2, "AT Z", {}, 0},
        {3, "AT D", {}, 0},
        {3, "AT D", QStringLiteral("ELM327 v1.5"), COM_Result::Unusable},
        {1, "AT WS", QStringLiteral("OK"), COM_Result::Unusable},
        {7, "AT ", {}, COM_Result::Unusable},
    };
    for (const Case& c : cases) {
        sim->clearReceived();
        // Only rows with an answer are scripted; the others test the simulator's regular reply.
        if (!c.answer.isEmpty())
            sim->script(QLatin1String(c.command), {reply(QLatin1String(c.command), {c.answer})}, 30, true);
        EXPECT_EQ(COM_Event1::Set_ELM327_Reset(0, c.kind, device, comm), c.result) << c.command << " " << c.answer.toStdString();
        EXPECT_EQ(sim->received(), QStringList{QLatin1String(c.command)});
    }
}

TEST_F(AdapterTest, ResetReplyAfterTwoSecondsTimesOut)
{
    openPort();
    // The echo arrives apart from the OK, and the delay of 2200 puts the confirmation past the
    // limit, so an echo alone must not pass as success.
    sim->script(QStringLiteral("AT D"), {"AT D\r", "OK\r\r>"}, 2200);
    EXPECT_EQ(COM_Event1::Set_ELM327_Reset(0, 3, device, comm), COM_Result::TimeOut);
}

// The steps build on each other: the port state left by one call is the starting point of the
// next.
TEST_F(AdapterTest, OpenAndCloseThePort)
{
    EXPECT_EQ(COM_Event1::Close_ELM327_COM(comm), 0); // closed: nothing to do
    EXPECT_EQ(COM_Event1::Open_ELM327_COM(0, 1, device, comm), 0);
    EXPECT_TRUE(comm.PortOpen());
    EXPECT_EQ(comm.Settings(), QStringLiteral("38400,n,8,1"));
    EXPECT_EQ(comm.RThreshold(), 0);
    // Port 0 closes the open port and fails.
    EXPECT_EQ(COM_Event1::Open_ELM327_COM(0, 0, device, comm), COM_Result::RunTimeFailure);
    EXPECT_FALSE(comm.PortOpen());
    // An absent port and a busy port both fail to open.
    EXPECT_EQ(COM_Event1::Open_ELM327_COM(0, 5, device, comm), COM_Result::RunTimeFailure);
    SerialControl other;
    other.set_CommPort(1);
    // A second control holds COM1, which makes the next open fail; it has to let go before the
    // last open can succeed.
    other.set_PortOpen(true);
    EXPECT_EQ(COM_Event1::Open_ELM327_COM(0, 1, device, comm), COM_Result::RunTimeFailure);
    other.set_PortOpen(false);
    EXPECT_EQ(COM_Event1::Open_ELM327_COM(1, 1, device, comm), 0);
    EXPECT_EQ(comm.RThreshold(), 1); // only a debug open switches receive events on
    EXPECT_EQ(COM_Event1::Close_ELM327_COM(comm), 0);
    EXPECT_FALSE(comm.PortOpen());
}

// Numbers 0 and 16 lie just outside the slots. Slot 15 is preset to 9600 because a probe that
// clamped 16 to 15 would replace that speed.
TEST_F(AdapterTest, ProbeOutOfRangeTouchesNothing)
{
    for (int n : {0, 16}) {
        device.set_COM_Port_bps(15, 9600);
        EXPECT_EQ(COM_Event1::Search_ELM327_COM(n, device, comm), 0) << n;
        EXPECT_FALSE(comm.PortOpen());
        EXPECT_EQ(device.COM_Port_bps(15), 9600);
    }
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(AdapterTest, ProbeFindsTheAdapterAndLeavesTheProbeSpeed)
{
    // Starts from a speed other than the probe's, so the 38400 found afterwards must come from the
    // probe. A single "AT I" shows that no second attempt followed the success.
    device.set_COM_Port_bps(1, 9600);
    EXPECT_EQ(COM_Event1::Search_ELM327_COM(1, device, comm), 1);
    EXPECT_EQ(device.COM_Port_Enable(1), 1);
    EXPECT_EQ(device.COM_Port_bps(1), 38400);
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_EQ(sim->received(), QStringList{QStringLiteral("AT I")});
}

// A silent adapter forces every allowed attempt: a maximum of 9600 is below the probe speed of
// 38400 and gives one, 57600 gives two. Even a failed probe leaves 38400 in the slot and marks the
// port as not enabled.
TEST_F(AdapterTest, ProbeTriesTwiceOnlyWhenThePortReportsTheProbeSpeed)
{
    sim->setSilent(true);
    const struct {
        int maxBps;
        int attempts;
    } cases[] = {{9600, 1}, {57600, 2}};
    for (const auto& c : cases) {
        sim->clearReceived();
        device.set_COM_Port_MAX_bps(1, c.maxBps);
        device.set_COM_Port_bps(1, 9600);
        EXPECT_EQ(COM_Event1::Search_ELM327_COM(1, device, comm), 0);
        EXPECT_EQ(sim->received().size(), c.attempts) << c.maxBps;
        EXPECT_EQ(device.COM_Port_bps(1), 38400);
        EXPECT_EQ(device.COM_Port_Enable(1), 0);
    }
}

// Calls the search step directly on a port that is already open. The last row fixes the
// precedence: an answer with both "ELM327" and "ERROR" counts as an adapter found.
TEST_F(AdapterTest, ProbeRecognisesRefusals)
{
    openPort();
    const struct {
        const char* answer;
        int result;
    } cases[] = {{"AT I\rELM327 v1.5\r\r>", 1}, {"AT I\rERROR\r\r>", COM_Result::Unusable}, {"AT I\r?\r\r>", COM_Result::QuestionMark},
                 {"AT I\rELM327 ERROR\r\r>", 1}};
    for (const auto& c : cases) {
        sim->script(QStringLiteral("AT I"), {QLatin1String(c.answer)});
        EXPECT_EQ(COM_Event1::COM_Search(0, 1, device, comm), c.result) << c.answer;
    }
}
