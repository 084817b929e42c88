/*
 * Runs Request_ELM327_Mode04 against the fixture's simulated adapter and checks the result number
 * it returns. One test scripts raw reply texts for non-CAN, 11-bit and 29-bit protocols, one
 * leaves the port closed, and one lets the simulated vehicle answer from its own state. The tests
 * work through the fixture's device, comm and sim; device.ELM327_Protocol_No has to be set before
 * a request, because the same text gives different results on different buses.
 */
#include "AdapterFixture.h"
#include "adapter/COM_Result.h"
#include "adapter/Mode04.h"

using namespace velkari;
using velkari::test::AdapterTest;

TEST_F(AdapterTest, ClearRepliesOnEveryBus)
{
    openPort();
    struct Case {
        const char* name;
        int protocol;
        QStringList segments; // empty: a normal reply of `lines`
        // Reply lines separated by '|'; used only when segments is empty, so the cases that need
        // exact timing or a lone '?' spell out their raw text instead.
        QString lines;
        int result;
    };
    // Without CAN, a refusal before or after a 44 makes the whole reply Unusable, while on CAN it
    // gives Refused. 7F 04 78 announces a later answer: "7F 04 78|44" is a clear, but on CAN the
    // announcement with nothing after it counts as Refused.
    const Case cases[] = {
        {"K-line cleared", 3, {}, "44", 0},
        {"K-line NO DATA", 3, {}, "NO DATA", COM_Result::Unusable},
        {"K-line cleared, then another unit refused", 3, {}, "44|7F 04 22", COM_Result::Unusable},
        {"K-line a unit refused, then another cleared", 3, {}, "7F 04 12|44", COM_Result::Unusable},
        {"K-line pending, then cleared", 3, {}, "7F 04 78|44", 0},
        {"K-line spaces off, refused beside a clear", 3, {}, "44|7F0422", COM_Result::Unusable},
        {"K-line ? with the prompt", 3, {"04\r?\r\r>"}, {}, COM_Result::Unusable},
        {"K-line ? before the prompt", 3, {"04\r?\r", "\r>"}, {}, COM_Result::QuestionMark},
        {"11-bit cleared", 6, {}, "7E8 01 44", 0},
        {"11-bit wrong length", 6, {}, "7E8 02 44 00", COM_Result::Refused},
        {"11-bit refused with its reason", 6, {}, "7E8 03 7F 04 22", COM_Result::Refused},
        {"11-bit pending, then cleared", 6, {}, "7E8 03 7F 04 78|7E8 01 44", 0},
        {"11-bit two units cleared", 6, {}, "7E8 01 44|7E9 01 44", 0},
        {"11-bit cleared, then another unit refused", 6, {}, "7E8 01 44|7E9 03 7F 04 22", COM_Result::Refused},
        {"11-bit pending without its answer", 6, {}, "7E8 03 7F 04 78", COM_Result::Refused},
        {"11-bit foreign header", 6, {}, "6E8 01 44", COM_Result::ForeignHeader},
        {"11-bit NO DATA", 6, {}, "NO DATA", COM_Result::RunTimeFailure},
        {"11-bit spaces off", 6, {}, "7E80144", 0},
        {"11-bit spaces off, refused", 6, {}, "7E8037F0422", COM_Result::Refused},
        {"11-bit the DLC shown", 6, {}, "7E8 8 01 44 00 00 00 00 00 00", 0},
        {"29-bit cleared", 7, {}, "18 DA F1 10 01 44", 0},
        {"29-bit spaces off and the DLC shown", 7, {}, "18DAF11080144000000000000", 0},
        {"29-bit refused", 7, {}, "18 DA F1 10 03 7F 04 22", COM_Result::Refused},
        {"29-bit wrong length", 9, {}, "18 DA F1 10 02 44 00", COM_Result::Refused},
        {"29-bit foreign header", 7, {}, "18 DB 33 F1 01 44", COM_Result::ForeignHeader},
    };
    for (const Case& c : cases) {
        device.ELM327_Protocol_No = c.protocol;
        sim->script(QStringLiteral("04"), c.segments.isEmpty() ? QStringList{reply(QStringLiteral("04"), c.lines.split(QLatin1Char('|')))} : c.segments, 300); // split replies must arrive as two reads, even under load
        // Emptied for each case, so that the size check below counts this request's commands
        // alone.
        sim->clearReceived();
        EXPECT_EQ(Request_ELM327_Mode04(0, device, comm), c.result) << c.name;
        EXPECT_EQ(sim->received().size(), 1) << c.name; // a clear is never tried again
        // A reply that ended before its prompt still has pieces on the way; they land before the next case.
        EXPECT_TRUE(sim->waitUntilWritten()) << c.name;
    }
}

TEST_F(AdapterTest, ClearOnAClosedPortFailsAndSendsNothing)
{
    device.ELM327_Protocol_No = 6;
    EXPECT_EQ(Request_ELM327_Mode04(0, device, comm), COM_Result::RunTimeFailure);
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(AdapterTest, ClearAgainstTheSimulatedVehicle)
{
    openPort();
    for (int protocol : {4, 6, 9}) {
        sim->configure([&](sim::SimState& s) {
            s.vehicleProtocol = protocol;
            s.protocolSetting = protocol;
            s.headers = protocol >= 6;
            // A new list drops the second unit and the refusals that the previous protocol's round
            // left behind.
            s.ecus = {sim::Ecu{}};
            s.ecus[0].stored = {0x0133};
            // On this protocol the unit sends 7F 04 78 ahead of its answer, so the request has to
            // read on past it.
            if (protocol == 9)
                s.ecus[0].pendingFirst = {0x04};
        });
        device.ELM327_Protocol_No = protocol;
        EXPECT_EQ(Request_ELM327_Mode04(0, device, comm), 0) << protocol;
        // A result of 0 is not enough: the simulated unit must really have lost its code.
        EXPECT_TRUE(sim->state().ecus[0].stored.isEmpty()) << protocol;
        // The codes are already gone here, so the result depends on the unit's answer alone.
        sim->configure([](sim::SimState& s) { s.ecus[0].clearRefusal = 0x22; });
        EXPECT_EQ(Request_ELM327_Mode04(0, device, comm), protocol >= 6 ? COM_Result::Refused : COM_Result::Unusable) << protocol;
        // The engine clears and a second unit after it refuses: some codes stay, so it is no clear.
        sim->configure([](sim::SimState& s) {
            s.ecus[0].clearRefusal = 0;
            s.ecus.append(sim::Ecu{});
            s.ecus[1].clearRefusal = 0x22;
        });
        EXPECT_EQ(Request_ELM327_Mode04(0, device, comm), protocol >= 6 ? COM_Result::Refused : COM_Result::Unusable) << protocol;
    }
}
