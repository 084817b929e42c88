/*
 * Checks how stored (03) and pending (07) trouble codes get from reply text into a DiagCodeList.
 * decodeDiagCode makes a code of two bytes, the cutters fill a list from a byte buffer, and
 * Request_ELM327_Mode03_or_07 runs the whole exchange over the fixture's port, with scripted
 * replies and against the simulated vehicle. An outcome shows in three places: the returned
 * number, device.Diag_Counts and the list, and after a failure the count must be as it was before.
 * The protocol number decides between CAN reassembly and plain lines; for plain lines the
 * t_DiagOperation settings decide how the bytes are cut.
 */
#include "AdapterFixture.h"
#include "adapter/COM_Result.h"
#include "adapter/DiagCodes.h"
#include "adapter/Mode03.h"

using namespace velkari;
using velkari::test::AdapterTest;

namespace {
// Entries past count are left out, since a list may hold older codes there. The second bound ends
// the loop at the list's size, so a count that is too large shows up as a mismatch and not as a
// read past the end.
QStringList texts(const DiagCodeList& list, int count)
{
    QStringList out;
    for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i)
        out.append(list[static_cast<std::size_t>(i)].text());
    return out;
}

// Filled with zeros to 256 bytes, so a buffer is longer than its answer. A cutter that reads on
// into the filling meets 00 00 pairs, which are no codes.
CodeBytes bytes(const char* hex)
{
    CodeBytes out;
    for (char c : QByteArray::fromHex(hex))
        out.push_back(static_cast<quint8>(c));
    out.resize(256, 0);
    return out;
}
} // namespace

TEST(DiagCodeTest, RecordDecoding)
{
    // The top two bits give the letter (P, C, B, U), the next two the first digit, and the other
    // twelve the last three digits. 0xC1 is 11 00 0001, so C1 00 reads U, 0, 1, 00; 0xBF is 10 11
    // 1111, so BF FF reads B, 3, F, FF.
    EXPECT_EQ(decodeDiagCode(0x01, 0x33).text(), QStringLiteral("P0133"));
    EXPECT_EQ(decodeDiagCode(0xC1, 0x00).text(), QStringLiteral("U0100"));
    EXPECT_EQ(decodeDiagCode(0x44, 0x44).text(), QStringLiteral("C0444"));
    EXPECT_EQ(decodeDiagCode(0xBF, 0xFF).text(), QStringLiteral("B3FFF"));
    EXPECT_EQ(decodeDiagCode(0x00, 0x12).text(), QStringLiteral("P0012"));
}

TEST(DiagCodeTest, CuttersAsTheirSettingsRead)
{
    using Cutter = void (*)(std::int32_t, const QString&, std::int32_t, const CodeBytes&, ELM327_Info&, DiagCodeList&);
    struct Case {
        const char* name;
        // The Frame7 cutter steps over a 43 only at an index divisible by 7 with six more bytes
        // after it. In 43 01 33 00 00 43 01 the second 43 is at index 5, so 43 01 is read as the
        // code C0301.
        Cutter cut;
        const char* hex;
        // Index of the last byte that belongs to the answer, not a length: the six bytes 43 02 01
        // 33 02 44 have 5. The last case goes far beyond the buffer, and the cutter has to stop at
        // the buffer's end.
        int lastIndex;
        QStringList codes;
    };
    // Mode03_DTC_cutter has to tell two forms apart. In 43 02 01 33 02 44 the 02 matches the two
    // pairs after it and is a count. In 43 05 01 33 02 44 the 05 matches nothing, so pairs start
    // at index 1 and give P0501 and P3302. Whole frames of seven bytes win over a matching count:
    // fourteen bytes beginning 43 06 are two frames, though six pairs would follow the 06.
    const Case cases[] = {
        {"count byte form: pairs from 2", COM_Event3::Mode03_DTC_cutter, "430201330244", 5, {"P0133", "P0244"}},
        {"count byte form skips 00 00 only", COM_Event3::Mode03_DTC_cutter, "430200000012", 5, {"P0012"}},
        {"a standard frame", COM_Event3::Mode03_DTC_cutter, "43010480034123", 6, {"P0104", "B0003", "C0123"}},
        {"a frame filled with 00 00", COM_Event3::Mode03_DTC_cutter, "43013300000000", 6, {"P0133"}},
        {"two frames, the second service byte stepped over", COM_Event3::Mode03_DTC_cutter, "4301330244000043012300000000", 13,
         {"P0133", "P0244", "P0123"}},
        {"whole frames whose second byte could be a count", COM_Event3::Mode03_DTC_cutter, "4306010203040543060708090A0B", 13,
         {"P0601", "P0203", "P0405", "P0607", "P0809", "P0A0B"}},
        {"a second byte that counts no codes: frames", COM_Event3::Mode03_DTC_cutter, "430501330244", 5, {"P0501", "P3302"}},
        {"a frame cut short keeps the codes it has", COM_Event3::Mode03_DTC_cutter, "4301330244000043C1", 8,
         {"P0133", "P0244"}},
        {"frames of seven", COM_Event3::Mode03_DTC_cutter_Frame7, "4301330244000043012300000000", 13, {"P0133", "P0244", "P0123"}},
        {"service byte off a multiple of 7 is a code", COM_Event3::Mode03_DTC_cutter_Frame7, "43013300004301", 6, {"P0133", "C0301"}},
        {"service byte without six bytes after it", COM_Event3::Mode03_DTC_cutter_Frame7, "43013302440000430123", 9, {"P0133", "P0244", "C0301"}},
        {"CAN pairs from 1", COM_Event3_CAN::Mode03_DTC_cutter, "0001330244", 4, {"P0133", "P0244"}},
        {"empty answer", COM_Event3::Mode03_DTC_cutter, "4300", 1, {}},
        {"last index beyond the buffer", COM_Event3_CAN::Mode03_DTC_cutter, "000133", 100000, {"P0133"}},
    };
    for (const Case& c : cases) {
        ELM327_Info device;
        // The list starts with leftovers. Entry 0 must be overwritten once a code is cut, and
        // entry 3 shows whether a cutter touches entries beyond its count.
        DiagCodeList list{};
        list[0] = decodeDiagCode(0xFF, 0xFF);
        list[3] = decodeDiagCode(0x12, 0x34);
        c.cut(0, QStringLiteral("03"), c.lastIndex, bytes(c.hex), device, list);
        EXPECT_EQ(device.Diag_Counts, c.codes.size()) << c.name;
        EXPECT_EQ(texts(list, device.Diag_Counts), c.codes) << c.name;
        EXPECT_EQ(list[3].text(), c.codes.size() > 3 ? c.codes[3] : QStringLiteral("P1234")) << c.name; // the rest stays
    }
}

TEST_F(AdapterTest, StoredAndPendingCodesWithoutCan)
{
    openPort();
    struct Case {
        const char* name;
        const char* command;
        // 0 lets the cutter find out the form, with or without a count byte; 1 reads pairs from
        // index 1 in any case.
        int setting;
        QString lines;
        int result;
        QStringList codes; // with count; "unchanged" when result != 0 or nothing was cut
    };
    // Lines are joined before they are cut, so a second unit's 43 lands at index 7 and is stepped
    // over. Negative answers must be gone by then: 7F 03 left in the bytes would read as the code
    // C3F03. In "43 03 00 ..." the 03 equals the command but is data; removing it as an echo would
    // lose P0300. NO DATA is a success with a count of zero.
    const Case cases[] = {
        {"setting 0 reads a standard frame", "03", 0, "43 01 33 00 00 00 00", 0, {"P0133"}},
        {"setting 0, three codes of one frame", "03", 0, "43 01 04 80 03 41 23", 0, {"P0104", "B0003", "C0123"}},
        {"setting 0, the count byte form", "03", 0, "43 02 01 33 02 44", 0, {"P0133", "P0244"}},
        {"setting 0, two units' lines", "07", 0, "47 01 33 02 44 00 00|47 01 23 00 00 00 00", 0, {"P0133", "P0244", "P0123"}},
        {"setting 1 starts at entry 1", "03", 1, "43 01 33 00 00 00 00", 0, {"P0133"}},
        {"bytes equal to the command stay", "03", 1, "43 03 00 00 00 00 00", 0, {"P0300"}},
        {"searching ahead of the answer", "03", 1, "SEARCHING...|43 01 33 00 00 00 00", 0, {"P0133"}},
        {"bus init ahead of the answer", "07", 1, "BUS INIT: ...OK|47 01 71 00 00 00 00", 0, {"P0171"}},
        {"two units' lines", "03", 1, "43 01 33 02 44 00 00|43 01 23 00 00 00 00", 0, {"P0133", "P0244", "P0123"}},
        {"odd digit ignored", "03", 1, "43 01 33 0", 0, {"P0133"}},
        {"NO DATA: no codes", "03", 0, "NO DATA", 0, {}},
        // A unit's negative answer beside the codes is no code data, whatever the setting.
        {"setting 0, a second unit refuses", "03", 0, "43 04 20 00 00 00 00|7F 03 12", 0, {"P0420"}},
        {"setting 0, a refusal after a frame", "03", 0, "43 03 00 00 00 00 00|7F 03 12", 0, {"P0300"}},
        {"setting 1, a refusal after a frame", "03", 1, "43 03 00 00 00 00 00|7F 03 12", 0, {"P0300"}},
        {"setting 0, response pending first", "07", 0, "7F 07 78|47 01 71 00 00 00 00", 0, {"P0171"}},
        {"setting 1, response pending first", "07", 1, "7F 07 78|47 01 71 00 00 00 00", 0, {"P0171"}},
        {"spaces off, a refusal first", "03", 0, "7F0312|43042000000000", 0, {"P0420"}},
    };
    for (const Case& c : cases) {
        device.ELM327_Protocol_No = 3;
        // Both settings get the case's value, so it applies whether the case sends 03 or 07.
        device.t_DiagOperation_mode3 = device.t_DiagOperation_mode7 = c.setting;
        DiagCodeList list{};
        const QString command = QLatin1String(c.command);
        sim->script(command, {reply(command, c.lines.split(QLatin1Char('|')))}, 10);
        EXPECT_EQ(Request_ELM327_Mode03_or_07(0, command, device, comm, list), c.result) << c.name;
        EXPECT_EQ(texts(list, device.Diag_Counts), c.codes) << c.name;
    }
}

TEST_F(AdapterTest, BadCodeRepliesLeaveTheListAlone)
{
    openPort();
    struct Case {
        const char* name;
        int protocol;
        const char* command;
        // Raw segments, echo and prompt included, because some of these replies have to lack the
        // one or the other.
        QStringList segments;
        int result;
    };
    // Two cases run into the timeout: one never sends a prompt, the other sends a prompt before
    // anything else. The last case returns 0, yet it must leave the count and the list alone like
    // the failures do.
    const Case cases[] = {
        {"bus init error", 3, "03", {"03\rBUS INIT: ...ERROR\r\r>"}, COM_Result::Unusable},
        {"? alone", 3, "03", {"03\r?\r\r>"}, COM_Result::QuestionMark},
        {"07 answered as 03", 3, "07", {"07\r43 01 33 00 00 00 00\r\r>"}, COM_Result::NotTheAnswer},
        {"garbage", 3, "03", {"03\rGARBAGE\r\r>"}, COM_Result::RunTimeFailure},
        {"cut off before the prompt", 6, "03", {"03\r7E8 10 14 43 09 01 33 02 44\r"}, COM_Result::TimeOut},
        {"prompt first does not end the wait", 3, "03", {">"}, COM_Result::TimeOut},
        {"only the echo and the prompt", 3, "03", {"03\r\r>"}, COM_Result::NotTheAnswer},
        {"only negative answers", 3, "03", {"03\r7F 03 78\r7F 03 12\r\r>"}, COM_Result::NotTheAnswer},
        {"other setting cuts nothing", 3, "03", {"03\r43 01 33 00 00 00 00\r\r>"}, 0},
    };
    for (const Case& c : cases) {
        device.ELM327_Protocol_No = c.protocol;
        // A setting other than 0 and 1. It matters in the last case, where a well-formed reply
        // gets as far as the cutting and no code is taken from it.
        device.t_DiagOperation_mode3 = 2;
        // Five is a marker that none of these replies could produce, so a reset to 0 is noticed as
        // well as a new count.
        device.Diag_Counts = 5;
        DiagCodeList list{};
        list[0] = decodeDiagCode(0x12, 0x34);
        sim->script(QLatin1String(c.command), c.segments, 10);
        EXPECT_EQ(Request_ELM327_Mode03_or_07(0, QLatin1String(c.command), device, comm, list), c.result) << c.name;
        EXPECT_EQ(device.Diag_Counts, 5) << c.name;
        EXPECT_EQ(list[0].text(), QStringLiteral("P1234")) << c.name;
    }
}

TEST_F(AdapterTest, StoredCodesOverCan)
{
    openPort();
    const QString nine = QStringLiteral("P0133 P0244 P0300 P0411 P0522 P0633 P0744 P0855 P0966");
    // One message of 0x014 = 20 bytes: 43, the count 09 and nine codes of two bytes. The frames
    // carry 6, 7 and 7 of them, so P0633 is split, with its 06 at the end of cf1 and its 33 at the
    // start of cf2. Joining the frames wrongly would change the codes.
    const QString ff = QStringLiteral("7E8 10 14 43 09 01 33 02 44"), cf1 = QStringLiteral("7E8 21 03 00 04 11 05 22 06"),
                  cf2 = QStringLiteral("7E8 22 33 07 44 08 55 09 66");
    struct Case {
        const char* name;
        int protocol;
        QStringList lines;
        int result;
        QString codes; // blank separated; "-" when the count must stay
    };
    // A consecutive frame that repeats the one before it is dropped; a number that skips ahead, a
    // missing first frame or an unfinished message gives BrokenSequence. A refusal decides the
    // result only when no unit answers with codes, and flow control lines count neither as an
    // answer nor as an error.
    const Case cases[] = {
        {"single frame", 6, {"7E8 06 43 02 01 33 02 44"}, 0, "P0133 P0244"},
        {"single frame, one code", 6, {"7E8 04 43 01 01 33"}, 0, "P0133"},
        {"no codes", 6, {"7E8 02 43 00"}, 0, ""},
        {"refused", 6, {"7E8 03 7F 03 11"}, COM_Result::Refused, "-"},
        {"foreign header 6E8", 6, {"6E8 04 43 01 01 33"}, COM_Result::ForeignHeader, "-"},
        {"foreign header 800", 6, {"800 04 43 01 01 33"}, COM_Result::ForeignHeader, "-"},
        {"29-bit single frame", 7, {"18 DA F1 10 06 43 02 01 33 02 44"}, 0, "P0133 P0244"},
        {"29-bit foreign header", 7, {"18 DB 33 F1 06 43 02 01 33 02 44"}, COM_Result::ForeignHeader, "-"},
        {"first and consecutive frames", 6, {ff, cf1, cf2}, 0, nine},
        {"spaces off", 6, {"7E81014430901330244", "7E82103000411052206", "7E82233074408550966"}, 0, nine},
        {"the DLC shown", 6, {"7E8 8 10 14 43 09 01 33 02 44", "7E8 8 21 03 00 04 11 05 22 06", "7E8 8 22 33 07 44 08 55 09 66"}, 0, nine},
        {"29-bit spaces off and the DLC shown", 7, {"18DAF11080643020133024400"}, 0, "P0133 P0244"},
        {"a repeated frame is given up", 6, {ff, cf1, cf1, cf2}, 0, nine},
        {"the last frame repeated", 6, {ff, cf1, cf2, cf2}, 0, nine},
        {"frames out of order", 6, {ff, cf2, cf1}, COM_Result::BrokenSequence, "-"},
        {"a frame numbered out of turn in a message that completes", 6, {ff, cf1, "7E8 23 33 07 44 08 55 09 66"},
         COM_Result::BrokenSequence, "-"},
        {"a missing frame", 6, {ff, cf2}, COM_Result::BrokenSequence, "-"},
        {"consecutive frame without a first", 6, {cf1}, COM_Result::BrokenSequence, "-"},
        {"message never completed", 6, {ff, cf1}, COM_Result::BrokenSequence, "-"},
        {"single frame shorter than its length", 6, {"7E8 06 43 02 01 33"}, COM_Result::BrokenSequence, "-"},
        {"a PCI of 08 is no single frame", 6, {"7E8 08 43 03 01 33 02 44 03 00"}, COM_Result::BrokenSequence, "-"},
        {"consecutive frame too short", 6, {ff, "7E8 21 03 00 04", cf2}, COM_Result::BrokenSequence, "-"},
        {"wrong service byte", 6, {"7E8 06 47 02 01 33 02 44"}, COM_Result::NotTheAnswer, "-"},
        // A count byte smaller than the codes the frames hold: filler past the counted codes is no code.
        {"filler bytes past the count", 6, {"7E8 06 43 01 01 33 AA AA"}, 0, "P0133"},
        {"filler bytes past the count of none", 6, {"7E8 04 43 00 55 55"}, 0, ""},
        {"29-bit filler bytes past the count", 7, {"18 DA F1 10 06 43 01 01 33 55 55"}, 0, "P0133"},
        {"a count smaller than the codes of the message", 6, {"7E8 10 14 43 08 01 33 02 44", cf1, cf2}, 0,
         "P0133 P0244 P0300 P0411 P0522 P0633 P0744 P0855"},
        {"a count larger than the codes held", 6, {"7E8 04 43 05 01 33"}, 0, "P0133"},
        {"each unit by its own count", 6, {"7E9 06 43 01 01 71 AA AA", "7E8 06 43 02 01 33 02 44"}, 0, "P0171 P0133 P0244"},
        {"two units merged in the order they answered", 6, {"7E9 04 43 01 01 71", "7E8 04 43 01 01 33"}, 0, "P0171 P0133"},
        {"interleaved units reassembled per sender", 6, {ff, "7E9 04 43 01 04 20", cf1, cf2}, 0, nine + " P0420"},
        {"no codes from one unit, codes from the other", 6, {"7E8 02 43 00", "7E9 04 43 01 01 71"}, 0, "P0171"},
        {"one unit refuses, the other answers", 6, {"7E9 03 7F 03 11", "7E8 04 43 01 01 33"}, 0, "P0133"},
        {"flow control frames are passed over", 6, {ff, "7E0 30 00 00", cf1, cf2}, 0, nine},
        {"only the echo and the prompt", 6, {}, COM_Result::NotTheAnswer, "-"},
        {"29-bit only the echo and the prompt", 7, {}, COM_Result::NotTheAnswer, "-"},
        {"flow control alone", 6, {"7E0 30 00 00"}, COM_Result::NotTheAnswer, "-"},
    };
    for (const Case& c : cases) {
        device.ELM327_Protocol_No = c.protocol;
        // With 0 here, a failure that wrongly cleared the count would look right. "-" expects this
        // 7 to stay, while an empty codes text expects a successful answer that sets the count to
        // 0.
        device.Diag_Counts = 7;
        DiagCodeList list{};
        sim->script(QStringLiteral("03"), {reply(QStringLiteral("03"), c.lines)}, 10);
        EXPECT_EQ(Request_ELM327_Mode03_or_07(0, QStringLiteral("03"), device, comm, list), c.result) << c.name;
        if (c.codes == QLatin1String("-")) {
            EXPECT_EQ(device.Diag_Counts, 7) << c.name;
        } else {
            // Codes are grouped by unit, in the order the units began to answer: 7E8's nine come
            // before 7E9's P0420, though 7E9 finished first. Each unit's count byte limits its own
            // codes; without that, the filler AA AA would read as B2AAA.
            EXPECT_EQ(texts(list, device.Diag_Counts).join(QLatin1Char(' ')), c.codes) << c.name;
        }
    }
}

TEST_F(AdapterTest, FiftyEightCodesAcrossASequenceWrapOnEachCanBus)
{
    openPort();
    QList<quint16> codes;
    // 58 codes make 2 + 116 = 118 bytes. The first frame takes 6 and the other 112 need 16
    // consecutive frames, numbered 1 to 15 and then 0, so the message cannot be joined unless the
    // wrap is handled.
    for (int i = 0; i < 58; ++i)
        codes.append(static_cast<quint16>(0x0100 + i));
    for (int protocol : {6, 7}) {
        for (bool interleave : {false, true}) {
            sim->configure([&](sim::SimState& s) {
                s.vehicleProtocol = protocol;
                s.protocolSetting = protocol;
                s.headers = true;
                // Trailing blanks and mixed units are switched together: each protocol runs once
                // plain and once with both.
                s.trailingBlank = interleave;
                s.interleaveUnits = interleave;
                s.ecus = {sim::Ecu{}, sim::Ecu{}};
                s.ecus[0].stored = codes;
                s.ecus[1].stored = {0x0420};
            });
            device.ELM327_Protocol_No = protocol;
            DiagCodeList list{};
            ASSERT_EQ(Request_ELM327_Mode03_or_07(0, QStringLiteral("03"), device, comm, list), 0) << protocol;
            ASSERT_EQ(device.Diag_Counts, 59) << protocol;
            EXPECT_EQ(list[0].text(), QStringLiteral("P0100"));
            EXPECT_EQ(list[57].text(), QStringLiteral("P0139"));
            // The second unit's code comes after all 58 of the first, also when its frame arrived
            // between theirs.
            EXPECT_EQ(list[58].text(), QStringLiteral("P0420"));
        }
    }
}

TEST_F(AdapterTest, SimulatedFrameFaultsAreCaught)
{
    openPort();
    // Only the repeated frame is harmless, since it brings nothing new. The other faults lose or
    // misplace bytes, and cutting such a message would list codes that the unit never sent.
    const struct {
        sim::FrameFault fault;
        int result;
    } cases[] = {
        {{sim::FrameFault::Drop, 2, 0}, COM_Result::BrokenSequence},
        {{sim::FrameFault::Repeat, 1, 0}, 0},
        {{sim::FrameFault::SwapWithNext, 1, 0}, COM_Result::BrokenSequence},
        {{sim::FrameFault::Truncate, 3, 2}, COM_Result::BrokenSequence},
    };
    for (const auto& c : cases) {
        sim->configure([&](sim::SimState& s) {
            s.vehicleProtocol = s.protocolSetting = 6;
            s.headers = true;
            s.ecus = {sim::Ecu{}};
            // Twelve codes make 2 + 24 = 26 bytes, a first frame and three consecutive ones, which
            // leaves frames in the middle to drop or swap. They are put in pending because the
            // request below sends 07.
            for (int i = 0; i < 12; ++i)
                s.ecus[0].pending.append(static_cast<quint16>(0x0200 + i));
            s.ecus[0].faults = {c.fault};
        });
        device.ELM327_Protocol_No = 6;
        device.Diag_Counts = 7;
        DiagCodeList list{};
        EXPECT_EQ(Request_ELM327_Mode03_or_07(0, QStringLiteral("07"), device, comm, list), c.result) << c.fault.kind;
        // A caught fault must not leave a partial count: it is either all 12 codes or the 7 from
        // before.
        EXPECT_EQ(device.Diag_Counts, c.result == 0 ? 12 : 7) << c.fault.kind;
    }
}

TEST_F(AdapterTest, TheFactorySettingReadsTheSimulatedKLineVehicleAsItSendsItsCodes)
{
    openPort();
    // The first code starts with 01, so the answer begins 43 01 and the 01 could pass for a count
    // byte. The four values also cover the letters P, B, C and U.
    const QList<quint16> codes{0x0104, 0x8003, 0x4123, 0xC100};
    struct Case {
        const char* name;
        int units;
        QList<quint16> stored;
        QStringList expected;
    };
    // Three codes fill a frame; the fourth goes into a second one, whose 43 must not be read as
    // data. Codes are not merged between units: the same code from two units is listed twice.
    const Case cases[] = {
        {"one frame", 1, codes.mid(0, 3), {"P0104", "B0003", "C0123"}},
        {"two frames", 1, codes, {"P0104", "B0003", "C0123", "U0100"}},
        {"one code filled with 00 00", 1, {0x0133}, {"P0133"}},
        {"two units", 2, {0x0133}, {"P0133", "P0133"}},
    };
    for (const Case& c : cases) {
        // Three protocols without CAN; the expected codes are the same on each.
        for (int protocol : {1, 3, 5}) {
            sim->configure([&](sim::SimState& s) {
                s.vehicleProtocol = s.protocolSetting = protocol;
                s.ecus = QList<sim::Ecu>(c.units);
                for (sim::Ecu& ecu : s.ecus)
                    ecu.stored = c.stored;
            });
            device.ELM327_Protocol_No = protocol;
            device.t_DiagOperation_mode3 = 0;
            DiagCodeList list{};
            ASSERT_EQ(Request_ELM327_Mode03_or_07(0, QStringLiteral("03"), device, comm, list), 0) << c.name;
            EXPECT_EQ(texts(list, device.Diag_Counts), c.expected) << c.name << " on " << protocol;
        }
    }
}
