// The simulated adapter speaks as an ELM327 does on the points the program's peers rely on.
#include "AdapterFixture.h"
#include "platform/CompanionLibrary.h"
#include "platform/EventPump.h"
#include "sim/ElmAdapter.h"

#include <QElapsedTimer>
#include <QThread>

using namespace velkari;
using namespace velkari::test;

namespace {

// Two units that differ only in their value for 0C, so a reply line shows its sender even with
// headers off. Returned by value: adapterReply can change the state it is given, and each case
// needs a fresh one.
sim::SimState twoUnitsOnCan()
{
    sim::SimState s;
    s.vehicleProtocol = s.protocolSetting = 6;
    s.echo = false;
    s.ecus = {sim::Ecu{}, sim::Ecu{}};
    s.ecus[0].live[0x0C] = QByteArray::fromHex("1AF8");
    s.ecus[1].live[0x0C] = QByteArray::fromHex("0FA0");
    return s;
}

TEST(SimulatedAdapter, AResponseCountEndsTheReplyAfterThatManyLines)
{
    // The digit after the PID is a hexadecimal limit, not a demand: F allows fifteen lines and the
    // two units still send two. 0, a non-hex digit and a PID of one digit are answered with '?'.
    const struct {
        const char* command;
        QString reply;
    } cases[] = {
        {"010C", QStringLiteral("41 0C 1A F8 \r41 0C 0F A0 \r\r>")},
        {"010C1", QStringLiteral("41 0C 1A F8 \r\r>")},
        {"01 0C 1", QStringLiteral("41 0C 1A F8 \r\r>")},
        {"010C2", QStringLiteral("41 0C 1A F8 \r41 0C 0F A0 \r\r>")},
        {"010CF", QStringLiteral("41 0C 1A F8 \r41 0C 0F A0 \r\r>")},
        {"010C0", QStringLiteral("?\r\r>")},
        {"010CG", QStringLiteral("?\r\r>")},
        {"010", QStringLiteral("?\r\r>")},
    };
    for (const auto& c : cases) {
        sim::SimState s = twoUnitsOnCan();
        EXPECT_EQ(sim::adapterReply(s, QString::fromLatin1(c.command)), c.reply) << c.command;
    }
}

TEST(SimulatedAdapter, PaddingAndATrailingByteShowOnlyWithHeadersOn)
{
    // A frame holds eight bytes. 04 41 0C 1A F8 takes five, so padding adds three AA, while the
    // trailing byte adds just one. With headers off the adapter shows the four bytes that the 04
    // counts, and neither addition appears.
    const struct {
        bool headers, padding, trailingByte;
        QString reply;
    } cases[] = {
        {true, true, false, QStringLiteral("7E8 04 41 0C 1A F8 AA AA AA \r\r>")},
        {true, false, true, QStringLiteral("7E8 04 41 0C 1A F8 63 \r\r>")},
        {false, true, false, QStringLiteral("41 0C 1A F8 \r\r>")},
        {false, true, true, QStringLiteral("41 0C 1A F8 \r\r>")},
    };
    for (const auto& c : cases) {
        sim::SimState s = twoUnitsOnCan();
        // With a single unit left the reply is one frame, and its end can be compared exactly.
        s.ecus.resize(1);
        s.headers = c.headers;
        s.canPadding = c.padding;
        s.canPaddingByte = static_cast<char>(0xAA);
        s.canTrailingByte = c.trailingByte;
        EXPECT_EQ(sim::adapterReply(s, QStringLiteral("010C")), c.reply) << c.headers << c.padding << c.trailingByte;
    }
}

TEST(SimulatedAdapter, SpacesOffAndTheDlcShowAsAnAdapterLeftWithThemShowsThem)
{
    // The DLC counts the bytes sent, PCI included: 8 for a padded frame, 5 for 04 41 0C 1A F8
    // without padding. It stands between the identifier and the PCI, and with spaces off it is
    // glued to both.
    const struct {
        int protocol;
        QStringList switches; // AT commands sent first
        bool padding;
        QString reply;
    } cases[] = {
        {6, {"AT S0"}, false, QStringLiteral("7E804410C1AF8\r\r>")},
        {7, {"AT S0"}, false, QStringLiteral("18DAF11004410C1AF8\r\r>")},
        {6, {"AT D1"}, true, QStringLiteral("7E8 8 04 41 0C 1A F8 00 00 00 \r\r>")},
        {6, {"AT D1"}, false, QStringLiteral("7E8 5 04 41 0C 1A F8 \r\r>")},
        {9, {"AT S0", "AT D1"}, true, QStringLiteral("18DAF110804410C1AF8000000\r\r>")},
        {6, {"AT S0", "AT D1", "AT S1", "AT D0"}, false, QStringLiteral("7E8 04 41 0C 1A F8 \r\r>")},
        {1, {"AT S0", "AT D1"}, false, QStringLiteral("410C1AF8\r\r>")}, // no DLC without CAN
    };
    for (const auto& c : cases) {
        sim::SimState s = twoUnitsOnCan();
        s.ecus.resize(1);
        s.vehicleProtocol = s.protocolSetting = c.protocol;
        s.headers = c.protocol >= 6;
        s.canPadding = c.padding;
        // The switches go through adapterReply because it stores them in s for the later command.
        // A later switch overrides an earlier one: AT S1 and AT D0 undo the first two.
        for (const QString& command : c.switches)
            sim::adapterReply(s, command);
        EXPECT_EQ(sim::adapterReply(s, QStringLiteral("010C")), c.reply) << c.switches.join(u'|').toStdString() << " on " << c.protocol;
    }
}

TEST(SimulatedAdapter, ASecondUnitsRefusalsAndBusyAnswersArriveInItsTurn)
{
    const struct {
        int protocol;
        // Positions in ecus, in the order they answer. Units left out follow after the listed
        // ones, and repeated or unknown positions are ignored: {5, 1, 1} gives unit 1, then unit
        // 0.
        QList<int> order;
        const char* command;
        QString reply;
    } cases[] = {
        {1, {}, "03", QStringLiteral("43 04 20 00 00 00 00 \r7F 03 12 \r\r>")},
        {1, {1}, "03", QStringLiteral("7F 03 12 \r43 04 20 00 00 00 00 \r\r>")},
        {1, {}, "07", QStringLiteral("47 00 00 00 00 00 00 \r7F 07 78 \r47 00 00 00 00 00 00 \r\r>")},
        {6, {1, 0}, "03", QStringLiteral("7E9 03 7F 03 12 \r7E8 04 43 01 04 20 \r\r>")},
        {6, {5, 1, 1}, "07", QStringLiteral("7E9 03 7F 07 78 \r7E9 02 47 00 \r7E8 02 47 00 \r\r>")}, // no such unit 5
    };
    for (const auto& c : cases) {
        sim::SimState s = twoUnitsOnCan();
        s.vehicleProtocol = s.protocolSetting = c.protocol;
        s.headers = c.protocol >= 6;
        s.answerOrder = c.order;
        s.ecus[0].stored = {0x0420};
        s.ecus[1].serviceRefusal[0x03] = 0x12;
        // Unit 1 refuses 03 outright, but answers 07 after a 7F 07 78. That line comes directly
        // before its own answer, not at the start of the reply.
        s.ecus[1].pendingFirst = {0x07};
        EXPECT_EQ(sim::adapterReply(s, QLatin1String(c.command)), c.reply) << c.command << " on " << c.protocol;
    }
}

TEST(SimulatedAdapter, CodeFillerFollowsTheCodesOnCanUncounted)
{
    sim::SimState s = twoUnitsOnCan();
    s.ecus.resize(1);
    s.headers = true;
    s.ecus[0].stored = {0x0133};
    s.ecus[0].codeFiller = QByteArray::fromHex("AAAA");
    // The PCI length includes the filler, the count byte does not: 06 covers 43 01 01 33 AA AA,
    // while the count stays 01.
    EXPECT_EQ(sim::adapterReply(s, QStringLiteral("03")), QStringLiteral("7E8 06 43 01 01 33 AA AA \r\r>"));
    s.ecus[0].stored = {0x0133, 0x0300};
    // Eight bytes no longer fit a single frame. The first frame takes 43 02 and both codes, so the
    // filler alone fills the consecutive frame.
    EXPECT_EQ(sim::adapterReply(s, QStringLiteral("03")), QStringLiteral("7E8 10 08 43 02 01 33 03 00 \r7E8 21 AA AA \r\r>"));
}

TEST(SimulatedAdapter, ABareCarriageReturnRepeatsTheLastCommand)
{
    sim::SimState s = twoUnitsOnCan();
    EXPECT_EQ(sim::adapterReply(s, QString()), QStringLiteral(">")); // nothing to repeat yet
    const QString first = sim::adapterReply(s, QStringLiteral("010C1"));
    // The changed value shows that a bare return runs the command again, its line limit of 1
    // included, and does not resend the old text.
    s.ecus[0].live[0x0C] = QByteArray::fromHex("2000");
    EXPECT_EQ(sim::adapterReply(s, QString()), QStringLiteral("41 0C 20 00 \r\r>"));
    EXPECT_EQ(first, QStringLiteral("41 0C 1A F8 \r\r>"));
    EXPECT_EQ(sim::adapterReply(s, QStringLiteral("AT I")), QStringLiteral("ELM327 v1.5\r\r>"));
    // With echo on, the bare return is echoed as it was typed, and the repeated command does not
    // appear.
    s.echo = true;
    EXPECT_EQ(sim::adapterReply(s, QString()), QStringLiteral("\rELM327 v1.5\r\r>"));
}

// What arrives until the prompt, waiting on the port at most withinMs.
QString collectUntilPrompt(SerialControl& comm, double withinMs)
{
    QString text;
    const double end = CompanionLibrary::vn_timeGetTime() + withinMs;
    while (!text.endsWith(QLatin1Char('>')) && CompanionLibrary::vn_timeGetTime() < end) {
        // Waits only while the buffer is empty and never past the deadline; text that is already
        // there is read at once.
        if (comm.InBufferCount() == 0)
            EventPump::pass(end - CompanionLibrary::vn_timeGetTime());
        text += comm.Input();
    }
    // After a timeout this is the part that has arrived, without a prompt; a caller sees the
    // failure in the text.
    return text;
}

// Eight units with 255 stored codes each answer "03" with about 16 kB, more than the terminal holds.
void manyStoredCodes(sim::SimState& s)
{
    s.vehicleProtocol = s.protocolSetting = 6;
    s.headers = true;
    s.ecus.clear();
    for (int unit = 0; unit < 8; ++unit) {
        sim::Ecu ecu;
        // The units' code ranges do not overlap: unit 0 ends at 0x01FE and unit 1 starts at
        // 0x0300. A piece that arrives in the wrong place therefore changes the text.
        for (int i = 0; i < 255; ++i)
            ecu.stored.append(static_cast<quint16>(0x0100 + unit * 0x200 + i));
        s.ecus.append(ecu);
    }
}

TEST_F(AdapterTest, AReplyLargerThanTheTerminalHoldsArrivesWholeToALateReader)
{
    sim->configure(manyStoredCodes);
    // The expected text is built from a copy, so computing it leaves the simulator's own state
    // untouched.
    sim::SimState copy = sim->state();
    const QString expected = sim::adapterReply(copy, QStringLiteral("03"));
    // Guards the premise: with a short reply the test would pass without putting any load on the
    // terminal.
    ASSERT_GT(expected.size(), 12000);
    openPort();
    comm.Output(QStringLiteral("03\r"));
    QThread::msleep(300); // the program is busy elsewhere while the adapter writes
    const QString text = collectUntilPrompt(comm, 5000);
    EXPECT_EQ(text.size(), expected.size());
    // Compared as a plain bool, so that a failure does not print both long texts.
    EXPECT_TRUE(text == expected) << "the reply arrived changed";
}

TEST_F(AdapterTest, ABareCarriageReturnOnTheWireGetsTheLastReplyAgain)
{
    // Replaces the whole state, which also turns echo off, so the replies below carry no command.
    sim->configure([](sim::SimState& s) { s = twoUnitsOnCan(); });
    openPort();
    auto exchange = [&](const QString& line) {
        comm.Output(line + QLatin1Char('\r'));
        return collectUntilPrompt(comm, 2000);
    };
    EXPECT_EQ(exchange(QStringLiteral("010C1")), QStringLiteral("41 0C 1A F8 \r\r>"));
    EXPECT_EQ(exchange(QString()), QStringLiteral("41 0C 1A F8 \r\r>"));
    // The simulator records the bare return as an empty command, not as the command it repeated.
    EXPECT_EQ(sim->received(), (QStringList{QStringLiteral("010C1"), QString()}));
}

TEST_F(AdapterTest, TheReceivedListKeepsOnlyTheLatestCommandsAndCountsThemAll)
{
    sim->setSilent(true);
    openPort();
    const qsizetype sent = sim::SimState::ReceivedKept + 10;
    QString lines;
    for (qsizetype i = 0; i < sent; ++i)
        lines += QStringLiteral("01%1\r").arg(i);
    comm.Output(lines);
    QElapsedTimer wall;
    wall.start();
    // The time limit keeps a lost command from hanging the test; the count below then fails.
    while (sim->receivedCount() < sent && wall.elapsed() < 10000)
        EventPump::pass(20);
    ASSERT_EQ(sim->receivedCount(), sent);
    const QStringList kept = sim->received();
    ASSERT_EQ(kept.size(), sim::SimState::ReceivedKept);
    // Ten more were sent than are kept, so numbers 0 to 9 have dropped out and the oldest left is
    // "01" with 10 after it.
    EXPECT_EQ(kept.first(), QStringLiteral("0110"));
    EXPECT_EQ(kept.last(), QStringLiteral("01%1").arg(sent - 1));
}

TEST_F(AdapterTest, WaitingUntilWrittenEndsWithTheLastSegmentOfASplitReply)
{
    openPort();
    sim->script(QStringLiteral("AT RV"), {"AT RV\r12.", "5V\r\r>"}, 300);
    comm.Output(QStringLiteral("AT RV\r"));
    QString text;
    const double end = CompanionLibrary::vn_timeGetTime() + 2000;
    // Stops as soon as the first segment is in, while the second is still to be sent.
    while (!text.contains(QLatin1String("12.")) && CompanionLibrary::vn_timeGetTime() < end) {
        EventPump::pass(end - CompanionLibrary::vn_timeGetTime());
        text += comm.Input();
    }
    ASSERT_EQ(text, QStringLiteral("AT RV\r12.")) << "the first segment alone has arrived";
    QElapsedTimer wall;
    wall.start();
    EXPECT_TRUE(sim->waitUntilWritten());
    // Less than the 300 of the script, because part of that delay may have passed before the
    // stopwatch started.
    EXPECT_GE(wall.elapsed(), 200) << "the second segment was still due";
    EXPECT_EQ(text + collectUntilPrompt(comm, 1000), QStringLiteral("AT RV\r12.5V\r\r>"));
    EXPECT_TRUE(sim->waitUntilWritten()) << "nothing more is due";
}

TEST_F(AdapterTest, WaitingUntilWrittenGivesUpAtItsTimeout)
{
    openPort();
    sim->script(QStringLiteral("AT RV"), {"AT RV\r", "12.5V\r\r>"}, 3000);
    comm.Output(QStringLiteral("AT RV\r"));
    // 500 ms is well short of the 3000 ms gap, so the collector gives up with the first segment
    // alone.
    EXPECT_EQ(collectUntilPrompt(comm, 500), QStringLiteral("AT RV\r"));
    EXPECT_FALSE(sim->waitUntilWritten(100));
    // The default timeout outlasts the rest of the gap, and the second segment is written before
    // the test ends.
    EXPECT_TRUE(sim->waitUntilWritten());
}

} // namespace
