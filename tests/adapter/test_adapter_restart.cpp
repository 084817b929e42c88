// An adapter that restarts by itself (a voltage dip as the engine starts) says "LV RESET" and its
// banner; the exchange that sees it stores nothing and marks the restart.
#include "AdapterFixture.h"
#include "adapter/COM_Event1.h"
#include "adapter/COM_Event_Batt.h"
#include "adapter/COM_Result.h"
#include "adapter/Mode01.h"
#include "platform/EventPump.h"

#include <functional>

using namespace velkari;
using velkari::test::AdapterTest;

namespace {

// One reply and what must follow from it. The restarted field drives three checks in the loop: the
// restart mark, the header flag and whether the old values must still stand.
struct RestartCase {
    const char* name;
    const char* command;
    QStringList segments;
    bool restarted;
    std::int32_t result;
};

} // namespace

TEST_F(AdapterTest, ARestartInAReplyStoresNothingMarksTheRestartAndEmptiesTheHeaderCache)
{
    openPort();
    using Run = std::function<std::int32_t()>;
    const Run battery = [&] { return COM_Event_Batt::Get_ELM327_BattVolt(0, device, comm); };
    const Run rpm = [&] { return COM_Event2::Get_ELM327_Mode01(0, QStringLiteral("0C"), device, comm); };
    const Run version = [&] { return COM_Event1::Get_ELM327_Version(0, device, comm); };
    const Run reset = [&] { return COM_Event1::Set_ELM327_Reset(0, 2, device, comm); };
    struct Row {
        RestartCase c;
        Run run;
    };
    const Row rows[] = {
        {{"LV RESET and the banner for a value", "01 0C", {"01 0C\rLV RESET\r\rELM327 v1.5\r\r>"}, true, COM_Result::Unusable}, rpm},
        {{"a value beside the banner is no answer", "01 0C", {"01 0C\r41 0C 1A F8\rLV RESET\r\rELM327 v1.5\r\r>"}, true,
          COM_Result::Unusable}, rpm},
        {{"the banner alone for the battery", "AT RV", {"AT RV\r\r\rELM327 v2.1\r\r>"}, true, COM_Result::Unusable}, battery},
        {{"LV RESET without its prompt times out", "AT RV", {"AT RV\rLV RESET\r"}, true, COM_Result::TimeOut}, battery},
        {{"a plain value", "01 0C", {"01 0C\r41 0C 1A F8\r\r>"}, false, COM_Result::Success}, rpm},
        {{"the identification answers AT I", "AT I", {"AT I\rELM327 v1.5\r\r>"}, false, COM_Result::Success}, version},
        {{"a full reset answers with the banner", "AT Z", {"AT Z\r\r\rELM327 v1.5\r\r>"}, false, COM_Result::Success}, reset},
    };
    for (const Row& row : rows) {
        const RestartCase& c = row.c;
        device.ELM327_Restarted = 0;
        device.t_HeaderON_OFF_set = 1;
        device.ELM327_Header_ON = 1;
        // 7 and 77 are values that none of these replies yields (1A F8 would store 6904), so
        // finding them again proves that nothing was written.
        device.set_PID_Receive_Data(0x0C, 7);
        device.BattVolt = 77;
        sim->script(QString::fromLatin1(c.command), c.segments);
        EXPECT_EQ(row.run(), c.result) << c.name;
        EXPECT_EQ(device.ELM327_Restarted, c.restarted ? 1 : 0) << c.name;
        EXPECT_EQ(device.t_HeaderON_OFF_set, c.restarted ? 0 : 1) << c.name;
        // Rows without a restart skip this, because the plain value rightly replaces the 7.
        if (c.restarted) {
            EXPECT_EQ(device.PID_Receive_Data(0x0C), 7) << c.name;
            EXPECT_EQ(device.BattVolt, 77) << c.name;
        }
        // A timed-out exchange can return before its reply is fully sent; the rest must not run
        // into the next row.
        EXPECT_TRUE(sim->waitUntilWritten()) << c.name;
    }
}

TEST_F(AdapterTest, ARestartAnnouncedBetweenTwoExchangesIsSeenByTheNext)
{
    openPort();
    // The banner comes after the battery's answer, unasked, before the next command goes out.
    sim->script(QStringLiteral("AT RV"), {"AT RV\r12.6V\r\r>", "LV RESET\r\rELM327 v1.5\r\r>"}, 100);
    // This exchange ends at its own prompt. The banner follows 100 ms later, so the mark is still
    // 0 here.
    EXPECT_EQ(COM_Event_Batt::Get_ELM327_BattVolt(0, device, comm), COM_Result::Success);
    EXPECT_EQ(device.ELM327_Restarted, 0);
    ASSERT_TRUE(sim->waitUntilWritten());
    EventPump::pass(100);
    // Set only now, so that the 0 found below can come from the second exchange alone.
    device.t_HeaderON_OFF_set = 1;
    // The command went out after the restart, so its answer is valid and the exchange succeeds,
    // unlike one with the banner inside its reply.
    EXPECT_EQ(COM_Event1::Get_ELM327_Protocol_No(0, device, comm), COM_Result::Success);
    EXPECT_EQ(device.ELM327_Restarted, 1);
    EXPECT_EQ(device.t_HeaderON_OFF_set, 0);
}

TEST_F(AdapterTest, AValueRequestTriesNoMoreOnceTheAdapterRestarted)
{
    openPort();
    sim->script(QStringLiteral("01 0C"), {"01 0C\rLV RESET\r\rELM327 v1.5\r\r>"});
    sim->clearReceived();
    EXPECT_EQ(Request_ELM327_Mode01(0, QStringLiteral("0C"), device, comm), COM_Result::Unusable);
    // Other failures of a value request are sent three times. A single entry shows that the
    // restart ended the tries.
    EXPECT_EQ(sim->received(), QStringList{QStringLiteral("01 0C")}) << "its settings come first";
}
