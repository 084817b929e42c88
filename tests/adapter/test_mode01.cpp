/*
 * Checks how replies to 01 requests become values, the code status and the list of supported PIDs.
 * Most tests script the exact reply lines, choose the bus through the protocol number in the
 * device model and send the request; the others let simulated control units answer. Protocol 3
 * gives lines without a header, 6 lines with an 11-bit header and 7 or 9 lines with a 29-bit one,
 * so the same data is cut out of the line differently. With several units answering, a value comes
 * from the first one that has it, while the code status and the PID bitmaps are combined. The
 * device is set before each request to something the reply would change, since a failed request
 * must store nothing.
 */
#include "AdapterFixture.h"
#include "adapter/COM_Result.h"
#include "adapter/Mode01.h"

using namespace velkari;
using velkari::test::AdapterTest;

namespace {
// A protocol per bus kind, as the device model holds it after a connect.
void onBus(ELM327_Info& device, int protocol)
{
    // Both numbers are written each time, so that no case depends on the bus of the one before it.
    device.ELM327_Protocol_No = protocol;
    device.ELM327_DPN_Protocol_No = 0;
}
} // namespace

// The first two bytes are the answer's own 41 00; the bitmap follows, highest bit first. BE is
// 1011 1110 and marks 1 and 3 to 7, 3F marks 11 to 16, A8 marks 17, 19 and 21, and 13 marks 28, 31
// and 32.
TEST(SupportedPidsTest, BitmapsMarkTheirPidsUpToTheLimitByByte)
{
    ELM327_Info device;
    device.Param_ALL_Clear();
    const std::vector<std::int32_t> bits{0x41, 0x00, 0xBE, 0x3F, 0xA8, 0x13};
    // The number after the PID is the index of the last byte to read, not a count: 5 for these six
    // bytes.
    COM_Event2::Set_Enabled_Mode1_PIDs(QStringLiteral("00"), 5, bits, device);
    const QList<int> on{1, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 19, 21, 28, 31, 32};
    for (int pid = 1; pid <= 32; ++pid)
        EXPECT_EQ(device.Enabled_Mode1_PIDs(pid), on.contains(pid) ? 1 : 0) << pid;

    // PID 20 with the default limit 63 writes 33 to 64 whole bytes; 65 keeps its value.
    device.set_Enabled_Mode1_PIDs(65, 1);
    // The limit of 63 falls inside the byte for 57 to 64, and that byte is still written whole, so
    // 64 gets marked as well.
    COM_Event2::Set_Enabled_Mode1_PIDs(QStringLiteral("20"), 5, {0x41, 0x20, 0xFF, 0xFF, 0xFF, 0xFF}, device);
    EXPECT_EQ(device.Enabled_Mode1_PIDs(33), 1);
    EXPECT_EQ(device.Enabled_Mode1_PIDs(64), 1);
    EXPECT_EQ(device.Enabled_Mode1_PIDs(65), 1);
    // PID 40 lies above the limit: nothing; a short bitmap writes only the bytes it has.
    COM_Event2::Set_Enabled_Mode1_PIDs(QStringLiteral("40"), 5, {0x41, 0x40, 0, 0, 0, 0}, device);
    // The bitmap was all zeros, so the 1 still standing shows that it was not applied.
    EXPECT_EQ(device.Enabled_Mode1_PIDs(65), 1);
    // Index 2 leaves a single bitmap byte, 00. It clears 1 to 8 and stops there, so 11 keeps its
    // mark from the first call.
    COM_Event2::Set_Enabled_Mode1_PIDs(QStringLiteral("00"), 2, {0x41, 0x00, 0x00}, device);
    EXPECT_EQ(device.Enabled_Mode1_PIDs(1), 0);
    EXPECT_EQ(device.Enabled_Mode1_PIDs(11), 1);
}

// Data bytes are joined with the high byte first: 1A F8 is 26 * 256 + 248 = 6904. How many bytes
// are needed depends on the PID, two for 0C and one for 04 or 05, and a shorter answer fails
// instead of being read as a smaller value.
TEST_F(AdapterTest, Mode01RepliesOnEveryBus)
{
    openPort();
    struct Case {
        const char* name;
        int protocol;
        const char* pid;
        QString lines; // reply lines joined by "|"
        int result;
        int stored; // PID_Receive_Data of the PID afterwards (preset 7)
    };
    // On CAN the byte after the header, the PCI, counts the bytes that belong to the frame. In 7E8
    // 04 41 0C 1A F8 the 04 covers 41 0C 1A F8, and whatever follows is padding or a checksum. In
    // 7E8 03 41 0C 1A 00 only one data byte is counted, so the 00 must not complete the pair to 1A
    // 00. A single frame counts 1 to 7 bytes; 00, 08 and 10 are therefore failures. K-line has no
    // such count.
    const Case cases[] = {
        {"K-line value", 3, "0C", "41 0C 1A F8", 0, 6904},
        {"K-line, no data byte", 3, "0C", "41 0C", COM_Result::RunTimeFailure, 7},
        {"K-line, one data byte of rpm's two", 3, "0C", "41 0C 1A", COM_Result::RunTimeFailure, 7},
        {"K-line, no data byte of a one-byte value", 3, "04", "41 04", COM_Result::RunTimeFailure, 7},
        {"K-line, first byte only", 3, "04", "41 04 7B 99", 0, 0x7B},
        {"K-line, two units: the first unit's value", 3, "0D", "41 0D 32|41 0D 30", 0, 0x32},
        {"K-line, four bytes past 32 bits", 3, "0C", "41 0C 80 00 00 01", COM_Result::RunTimeFailure, 7},
        {"K-line, odd last digit ignored", 3, "0C", "41 0C 1A F8 7", 0, 6904},
        {"K-line, answer to another PID", 3, "0C", "41 0D 32", COM_Result::NotTheAnswer, 7},
        {"K-line, NO DATA", 3, "0C", "NO DATA", COM_Result::RunTimeFailure, 7},
        {"K-line, garbage", 3, "0C", "41 0C ZZ", COM_Result::RunTimeFailure, 7},
        {"K-line, bus init then the answer", 3, "0C", "BUS INIT: ...OK|41 0C 1A F8", 0, 6904},
        {"11-bit value", 6, "0C", "7E8 04 41 0C 1A F8", 0, 6904},
        {"11-bit, two units: the first", 6, "0C", "7E8 04 41 0C 1A F8|7E9 04 41 0C 00 01", 0, 6904},
        {"11-bit, padding after the frame", 6, "05", "7E8 03 41 05 7B AA AA AA AA", 0, 0x7B},
        {"11-bit, two bytes padded", 6, "0C", "7E8 04 41 0C 1A F8 55 55 55", 0, 6904},
        {"11-bit, a trailing checksum byte", 6, "0C", "7E8 04 41 0C 1A F8 E7", 0, 6904},
        {"11-bit, fewer bytes than the PCI counts", 6, "0C", "7E8 05 41 0C 1A F8", COM_Result::RunTimeFailure, 7},
        {"11-bit, one data byte of rpm's two", 6, "0C", "7E8 03 41 0C 1A", COM_Result::RunTimeFailure, 7},
        {"11-bit, one data byte of rpm's two, padded", 6, "0C", "7E8 03 41 0C 1A 00 00 00 00", COM_Result::RunTimeFailure, 7},
        {"11-bit, no data byte of a one-byte value", 6, "05", "7E8 02 41 05", COM_Result::RunTimeFailure, 7},
        {"11-bit, two data bytes of a catalyst temperature", 6, "3C", "7E8 04 41 3C 0F A0", 0, 4000},
        {"11-bit, one data byte of a catalyst temperature", 6, "3C", "7E8 03 41 3C 0F", COM_Result::RunTimeFailure, 7},
        {"11-bit, a PCI of no single frame", 6, "0C", "7E8 10 41 0C 1A F8 00 00", COM_Result::RunTimeFailure, 7},
        {"11-bit, a PCI of 0", 6, "0C", "7E8 00 41 0C 1A F8", COM_Result::RunTimeFailure, 7},
        {"11-bit, a PCI of 08 is no single frame", 6, "04", "7E8 08 41 04 7B 00 00 00 00 00", COM_Result::RunTimeFailure, 7},
        {"11-bit refusal", 6, "0C", "7E8 03 7F 01 12", COM_Result::Refused, 7},
        // A negative answer ahead of a value is no unit's value: the value is the first unit's that answers.
        {"11-bit, another unit's refusal before the value", 6, "0C", "7E9 03 7F 01 12|7E8 04 41 0C 1A F8", 0, 6904},
        {"11-bit, busy before the value", 6, "0C", "7E8 03 7F 01 78|7E8 04 41 0C 1A F8", 0, 6904},
        {"11-bit, only refusals: the first one's", 6, "0C", "7E9 03 7F 01 12|7E8 03 7F 01 78", COM_Result::Refused, 7},
        {"K-line, another unit's refusal before the value", 3, "0C", "7F 01 12|41 0C 1A F8", 0, 6904},
        {"K-line, only a busy answer", 3, "0C", "7F 01 78", COM_Result::NotTheAnswer, 7},
        {"29-bit, busy before the value", 7, "0C", "18 DA F1 10 03 7F 01 78|18 DA F1 10 04 41 0C 1A F8", 0, 6904},
        {"11-bit foreign header", 6, "0C", "6E8 04 41 0C 1A F8", COM_Result::ForeignHeader, 7},
        {"11-bit, header without a blank", 6, "0C", "7E8", COM_Result::RunTimeFailure, 7},
        {"11-bit, spaces off", 6, "0C", "7E804410C1AF8", 0, 6904},
        {"11-bit, the DLC shown", 6, "05", "7E8 8 03 41 05 7B 00 00 00 00", 0, 0x7B},
        {"11-bit, spaces off and the DLC shown", 6, "05", "7E880341057B00000000", 0, 0x7B},
        {"29-bit value", 7, "0C", "18 DA F1 10 04 41 0C 1A F8", 0, 6904},
        {"29-bit, spaces off", 7, "0C", "18DAF11004410C1AF8", 0, 6904},
        {"29-bit, spaces off and the DLC shown", 9, "0C", "18DAF110804410C1AF8000000", 0, 6904},
        {"29-bit, the DLC shown", 7, "0C", "18 DA F1 10 8 04 41 0C 1A F8 00 00 00", 0, 6904},
        {"29-bit single-digit unit E", 7, "0C", "18 DA F1 E04 41 0C 1A F8", 0, 6904},
        {"29-bit, padding after the frame", 7, "0C", "18 DA F1 10 04 41 0C 1A F8 00 00 00", 0, 6904},
        {"29-bit, fewer bytes than the PCI counts", 7, "0C", "18 DA F1 10 04 41 0C 1A", COM_Result::RunTimeFailure, 7},
        {"29-bit, one data byte of rpm's two", 7, "0C", "18 DA F1 10 03 41 0C 1A", COM_Result::RunTimeFailure, 7},
        {"29-bit foreign header", 7, "0C", "18 DB 33 F1 04 41 0C 1A F8", COM_Result::ForeignHeader, 7},
        {"29-bit NO DATA", 7, "0C", "NO DATA", COM_Result::Unusable, 7},
        {"29-bit refusal is not the answer", 9, "0C", "18 DA F1 10 03 7F 01 12", COM_Result::NotTheAnswer, 7},
        {"ERROR", 6, "0C", "CAN ERROR", COM_Result::Unusable, 7},
    };
    for (const Case& c : cases) {
        onBus(device, c.protocol);
        // The table writes PIDs in hexadecimal, while the device model is indexed by number: 3C is
        // entry 60.
        device.set_PID_Receive_Data(QString::fromLatin1(c.pid).toInt(nullptr, 16), 7);
        const QString command = QStringLiteral("01 ") + QLatin1String(c.pid);
        sim->script(command, {reply(command, c.lines.split(QLatin1Char('|')))}, 10);
        // Cleared right before the request, so that the size checked below counts this case's
        // tries alone.
        sim->clearReceived();
        EXPECT_EQ(Request_ELM327_Mode01(0, QLatin1String(c.pid), device, comm), c.result) << c.name;
        EXPECT_EQ(device.PID_Receive_Data(QString::fromLatin1(c.pid).toInt(nullptr, 16)), c.stored) << c.name;
        EXPECT_EQ(sim->received().size(), c.result == 0 ? 1 : 3) << c.name; // three tries, stopping at the first success
    }
}

// The first status byte holds two things: 83 is 1000 0011, where the lower seven bits give 3 codes
// and the top bit, 128, is the lamp.
TEST_F(AdapterTest, Mode01DiagnosticStatusAndBitmap)
{
    openPort();
    onBus(device, 6);
    sim->script(QStringLiteral("01 01"), {reply(QStringLiteral("01 01"), {QStringLiteral("7E8 06 41 01 83 07 65 04")})});
    ASSERT_EQ(Request_ELM327_Mode01(0, QStringLiteral("01"), device, comm), 0);
    EXPECT_EQ(device.PID_01_Diag_Counts, 3);
    EXPECT_EQ(device.MeterChecklLamp, 128);
    // A status without its byte says nothing of the codes or the lamp.
    sim->script(QStringLiteral("01 01"), {reply(QStringLiteral("01 01"), {QStringLiteral("7E8 02 41 01")})});
    // The PCI of 2 covers only 41 01. Reading the missing byte as 0 would report no codes and a
    // dark lamp, so the request fails and the earlier status stays.
    EXPECT_EQ(Request_ELM327_Mode01(0, QStringLiteral("01"), device, comm), COM_Result::RunTimeFailure);
    EXPECT_EQ(device.PID_01_Diag_Counts, 3);
    EXPECT_EQ(device.MeterChecklLamp, 128);
    sim->script(QStringLiteral("01 00"), {reply(QStringLiteral("01 00"), {QStringLiteral("7E8 06 41 00 BE 3F A8 13")})});
    ASSERT_EQ(Request_ELM327_Mode01(0, QStringLiteral("00"), device, comm), 0);
    // PID 12 is the fourth bit of the second byte, 3F = 0011 1111, and set; PID 2 is the second
    // bit of BE = 1011 1110, and clear.
    EXPECT_EQ(device.Enabled_Mode1_PIDs(12), 1);
    EXPECT_EQ(device.Enabled_Mode1_PIDs(2), 0);
    // A bitmap reads only the bytes its PCI counts: three bitmap bytes mark 33 to 56, the padding nothing.
    device.set_Enabled_Mode1_PIDs(60, 0);
    // The PCI of 5 covers 41 20 and three bitmap bytes. The last of them, 01, marks 32 + 24 = 56.
    // The FF bytes after it would mark 57 to 64 if they were read, which is why 60 is cleared
    // first.
    sim->script(QStringLiteral("01 20"), {reply(QStringLiteral("01 20"), {QStringLiteral("7E8 05 41 20 00 00 01 FF FF FF")})});
    ASSERT_EQ(Request_ELM327_Mode01(0, QStringLiteral("20"), device, comm), 0);
    EXPECT_EQ(device.Enabled_Mode1_PIDs(56), 1);
    EXPECT_EQ(device.Enabled_Mode1_PIDs(60), 0) << "the bytes after the frame are no bitmap bytes";
}

// The counts of all units are added and the lamp is on if one of them has it on. In the first case
// 01 and 83 give 1 + 3 = 4 codes and 128. A refusal adds nothing, but a status line without its
// byte fails the whole request: the sum without that unit could be too low and would look
// complete.
TEST_F(AdapterTest, TheCodeStatusIsEveryAnsweringUnitsCountAndLamp)
{
    openPort();
    struct Case {
        const char* name;
        int protocol;
        QString lines;
        int result;
        int count; // before: 9 codes, lamp off
        int lamp;
    };
    const Case cases[] = {
        {"11-bit, the transmission first", 6, "7E9 06 41 01 01 00 00 00|7E8 06 41 01 83 07 65 04", 0, 4, 128},
        {"11-bit, the lamp of the unit that answers second", 6, "7E8 06 41 01 00 07 65 04|7E9 06 41 01 81 00 00 00", 0, 1, 128},
        {"29-bit, two units", 7, "18 DA F1 18 06 41 01 01 00 00 00|18 DA F1 10 06 41 01 82 07 65 04", 0, 3, 128},
        {"K-line, two units", 3, "41 01 00 07 65 04|41 01 02 07 65 04", 0, 2, 0},
        {"a refusal beside a status", 6, "7E9 03 7F 01 12|7E8 06 41 01 02 07 65 04", 0, 2, 0},
        {"one unit's status without its byte", 6, "7E9 02 41 01|7E8 06 41 01 83 07 65 04", COM_Result::RunTimeFailure, 9, 0},
    };
    for (const Case& c : cases) {
        onBus(device, c.protocol);
        // No case expects 9 codes from a successful request, so a 9 afterwards means that nothing
        // was stored.
        device.PID_01_Diag_Counts = 9;
        device.MeterChecklLamp = 0;
        sim->script(QStringLiteral("01 01"), {reply(QStringLiteral("01 01"), c.lines.split(QLatin1Char('|')))}, 10);
        EXPECT_EQ(Request_ELM327_Mode01(0, QStringLiteral("01"), device, comm), c.result) << c.name;
        EXPECT_EQ(device.PID_01_Diag_Counts, c.count) << c.name;
        EXPECT_EQ(device.MeterChecklLamp, c.lamp) << c.name;
    }
}

// The marks are the union of the units' bitmaps. Unlike the code status, a broken line beside a
// good one is passed over here. Only when no unit gives a usable bitmap does the request fail,
// with the result of the first line.
TEST_F(AdapterTest, SupportedPidsAreThoseThatAnyAnsweringUnitAnnounces)
{
    openPort();
    const QList<int> engine{1, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 19, 21, 28, 31, 32};
    // From 98 18 80 11: 98 is 1001 1000 and marks 1, 4 and 5, 18 marks 12 and 13, 80 marks 17, and
    // 11 marks 28 and 32. All of these are in the engine's list too, so the cases with the
    // transmission first fail if only the first line is read.
    const QList<int> transmission{1, 4, 5, 12, 13, 17, 28, 32};
    struct Case {
        const char* name;
        int protocol;
        const char* pid;
        QString lines;
        int result;
        QList<int> on; // PIDs 1 to 64 marked afterwards; before, PID 2 alone
    };
    // PID 2 tells whether the range was rewritten. A usable bitmap for 00 clears it, since neither
    // unit announces it; it stays when no unit answers, and also for PID 20, whose bitmap covers
    // 33 to 64: there 80 00 00 01 gives 33 and 64, and 00 01 00 00 gives 48.
    const Case cases[] = {
        {"11-bit, the transmission first", 6, "00", "7E9 06 41 00 98 18 80 11|7E8 06 41 00 BE 3F A8 13", 0, engine},
        {"11-bit spaces off, the transmission first", 6, "00", "7E906410098188011|7E8064100BE3FA813", 0, engine},
        {"29-bit, the transmission first", 7, "00", "18 DA F1 18 06 41 00 98 18 80 11|18 DA F1 10 06 41 00 BE 3F A8 13", 0, engine},
        {"K-line, the transmission first", 3, "00", "41 00 98 18 80 11|41 00 BE 3F A8 13", 0, engine},
        {"each unit a PID of its own", 6, "00", "7E8 06 41 00 80 00 00 00|7E9 06 41 00 00 00 00 01", 0, {1, 32}},
        {"the bitmap of PID 20 too", 6, "20", "7E8 06 41 20 80 00 00 01|7E9 06 41 20 00 01 00 00", 0, {2, 33, 48, 64}},
        {"one unit refuses, the other answers", 6, "00", "7E9 03 7F 01 12|7E8 06 41 00 98 18 80 11", 0, transmission},
        {"a broken line beside an answer", 6, "00", "7E8 06 41 00 BE|7E9 06 41 00 98 18 80 11", 0, transmission},
        {"a foreign frame adds nothing", 6, "00", "6E8 06 41 00 FF FF FF FF|7E9 06 41 00 98 18 80 11", 0, transmission},
        {"an answer to another PID adds nothing", 6, "00", "7E9 04 41 0C 0F FF|7E8 06 41 00 98 18 80 11", 0, transmission},
        {"no unit answers: the first one's refusal", 6, "00", "7E9 03 7F 01 12|7E8 03 7F 01 11", COM_Result::Refused, {2}},
        {"no unit answers: the first one's broken line", 6, "00", "7E8 06 41 00 BE|7E9 03 7F 01 12", COM_Result::RunTimeFailure, {2}},
    };
    for (const Case& c : cases) {
        onBus(device, c.protocol);
        // The marks outlast a request, so they are set back for each case; otherwise one case's
        // union would carry over into the next.
        for (int pid = 1; pid <= 64; ++pid)
            device.set_Enabled_Mode1_PIDs(pid, pid == 2 ? 1 : 0);
        const QString command = QStringLiteral("01 ") + QLatin1String(c.pid);
        sim->script(command, {reply(command, c.lines.split(QLatin1Char('|')))}, 10);
        EXPECT_EQ(Request_ELM327_Mode01(0, QLatin1String(c.pid), device, comm), c.result) << c.name;
        // Collecting all 64 also catches marks that should not be there, such as those of the
        // foreign frame's FF bytes.
        QList<int> on;
        for (int pid = 1; pid <= 64; ++pid)
            if (device.Enabled_Mode1_PIDs(pid) == 1)
                on << pid;
        EXPECT_EQ(on, c.on) << c.name;
    }
}

TEST_F(AdapterTest, Mode01SelectorAndItsRefusals)
{
    // Automatic before the adapter reported a number: without CAN (K-line lines have no header).
    openPort();
    // With both numbers 0 the line is read as one without a header. Read as CAN, the 41 at its
    // start would be taken for part of a header.
    onBus(device, 0);
    sim->script(QStringLiteral("01 0C"), {reply(QStringLiteral("01 0C"), {QStringLiteral("41 0C 1A F8")})});
    EXPECT_EQ(Request_ELM327_Mode01(0, QStringLiteral("0C"), device, comm), 0);
    EXPECT_EQ(device.PID_Receive_Data(12), 6904);
    // A negative protocol number sends nothing.
    sim->clearReceived();
    device.ELM327_Protocol_No = -1;
    EXPECT_EQ(Request_ELM327_Mode01(0, QStringLiteral("0C"), device, comm), COM_Result::RunTimeFailure);
    // The number is checked before anything is sent, so not even a first try goes out.
    EXPECT_TRUE(sim->received().isEmpty());
    // A closed port is a failure, tried once.
    device.ELM327_Protocol_No = 6;
    comm.set_PortOpen(false);
    // The first step left 6904 here; the 5 makes sure that the check below looks at this request.
    device.set_PID_Receive_Data(12, 5);
    EXPECT_EQ(Request_ELM327_Mode01(0, QStringLiteral("0C"), device, comm), COM_Result::RunTimeFailure);
    EXPECT_EQ(device.PID_Receive_Data(12), 5);
}

// Runs the same two requests through every mix of bus, number of units and trailing byte. The
// stored values must not depend on any of them.
TEST_F(AdapterTest, Mode01AgainstTheSimulatedVehicleOnEachBusPaddedOrWithATrailingByte)
{
    openPort();
    for (int protocol : {3, 6, 7}) {
        for (int units : {1, 2}) {
            for (bool trailingByte : {false, true}) {
                sim->configure([&](sim::SimState& s) {
                    s.vehicleProtocol = protocol;
                    s.protocolSetting = protocol;
                    // Headers are switched on for the CAN protocols only, matching the way the
                    // reply is cut up for the bus that onBus sets.
                    s.headers = protocol >= 6;
                    s.canPadding = true;
                    // Padding that was read as data would show at once: 7B would become 7B AA. The
                    // cast is needed because 0xAA does not fit a signed char.
                    s.canPaddingByte = static_cast<char>(0xAA);
                    s.canTrailingByte = trailingByte;
                    // Two units are built even for a run with one, so that the second can be
                    // filled in below without a condition; resize then drops it if it is not
                    // wanted.
                    s.ecus = {sim::Ecu{}, sim::Ecu{}};
                    s.ecus[0].live[0x0C] = QByteArray::fromHex("1AF8");
                    s.ecus[0].live[0x05] = QByteArray::fromHex("7B");
                    // 0B B8 is 3000. If the second unit's answer replaced the first one's, this
                    // would be stored instead of 6904. It has no entry for 05, so the first unit
                    // alone holds that value.
                    s.ecus[1].live[0x0C] = QByteArray::fromHex("0BB8");
                    s.ecus.resize(units);
                });
                onBus(device, protocol);
                // Cleared for each mix, because the values of the run before are the very ones
                // expected here.
                device.set_PID_Receive_Data(12, 0);
                device.set_PID_Receive_Data(5, 0);
                const std::string name = std::to_string(protocol) + " " + std::to_string(units) + (trailingByte ? " trailing" : "");
                EXPECT_EQ(Request_ELM327_Mode01(0, QStringLiteral("0C"), device, comm), 0) << name;
                EXPECT_EQ(device.PID_Receive_Data(12), 6904) << name;
                EXPECT_EQ(Request_ELM327_Mode01(0, QStringLiteral("05"), device, comm), 0) << name;
                EXPECT_EQ(device.PID_Receive_Data(5), 0x7B) << name;
            }
        }
    }
}

// An adapter that answers a live value wrongly while the port stays open: a failure, and the
// value stays what it was.
TEST_F(AdapterTest, Mode01AnswerThatIsNoReadingStoresNothingOnEveryBus)
{
    openPort();
    const struct {
        const char* name;
        sim::ReplyFault fault;
    } faults[] = {
        {"garbage", sim::ReplyFault::Garbage},
        {"NUL bytes", sim::ReplyFault::NulBytes},
        {"another PID", sim::ReplyFault::OtherAnswer},
        {"the value and ?", sim::ReplyFault::ValueAndQuestion},
        {"the value and ERROR", sim::ReplyFault::ValueAndError},
    };
    for (int protocol : {3, 6, 7}) {
        for (const auto& f : faults) {
            // The unit holds a good 1A F8 throughout; only the way it is answered is spoiled. A
            // 6904 afterwards would mean that the spoiled reply had been taken as a reading.
            sim->configure([&](sim::SimState& s) {
                s.vehicleProtocol = protocol;
                s.protocolSetting = protocol;
                s.headers = protocol >= 6;
                s.ecus = {sim::Ecu{}};
                s.ecus[0].live[0x0C] = QByteArray::fromHex("1AF8");
                s.ecus[0].live[0x05] = QByteArray::fromHex("7B");
                s.liveFault = f.fault;
            });
            onBus(device, protocol);
            device.set_PID_Receive_Data(12, 7);
            const std::string name = std::to_string(protocol) + " " + f.name;
            // Only failure as such is required, because the code for the same bad reply can differ
            // by bus: NO DATA, for one, is a run-time failure on the K-line and unusable with
            // 29-bit headers.
            EXPECT_NE(Request_ELM327_Mode01(0, QStringLiteral("0C"), device, comm), 0) << name;
            EXPECT_EQ(device.PID_Receive_Data(12), 7) << name;
        }
    }
}
