// The one exchange skeleton, driven through the adapter commands that use its rows.
#include "AdapterFixture.h"
#include "adapter/COM_Event1.h"
#include "adapter/COM_Event_Batt.h"
#include "adapter/COM_Result.h"
#include "platform/CompanionLibrary.h"
#include "platform/EventPump.h"

#include <QElapsedTimer>
#include <QTimer>

using namespace velkari;
using velkari::test::AdapterTest;

// The port is left unopened on purpose. The values set first differ from what a reply would store,
// so they show that a failed exchange leaves the model untouched, and the empty list shows that
// the port is checked before anything is written.
TEST_F(AdapterTest, AClosedPortSendsNothingStoresNothingAndFails)
{
    device.ELM327_Protocol_No = 3;
    device.BattVolt = 77;
    device.ELM327_information = QStringLiteral("before");
    EXPECT_EQ(COM_Event1::Get_ELM327_Protocol_No(0, device, comm), COM_Result::RunTimeFailure);
    EXPECT_EQ(COM_Event1::Get_ELM327_Version(0, device, comm), COM_Result::RunTimeFailure);
    EXPECT_EQ(COM_Event_Batt::Get_ELM327_BattVolt(0, device, comm), COM_Result::RunTimeFailure);
    EXPECT_EQ(COM_Event1::Set_ELM327_Reset(0, 3, device, comm), COM_Result::RunTimeFailure);
    EXPECT_EQ(device.ELM327_Protocol_No, 3);
    EXPECT_EQ(device.BattVolt, 77);
    EXPECT_EQ(device.ELM327_information, QStringLiteral("before"));
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(AdapterTest, EndedWaitsStopTheWaitingExchangeAndSendNothingMoreUntilResumed)
{
    openPort();
    // With no reply coming, only the ended wait can finish the exchange before its 4 s are over.
    sim->setSilent(true);
    // Ended from an event the wait handles, as a click or a closing ends it.
    QTimer::singleShot(200, [] { EventPump::endWaits(); });
    QElapsedTimer wall;
    wall.start();
    EXPECT_EQ(COM_Event_Batt::Get_ELM327_BattVolt(0, device, comm), COM_Result::TimeOut);
    EXPECT_LT(wall.elapsed(), 2000) << "the battery's window is 4 s";
    // Waits are still ended here, so this call returns without sending; the list below holds the
    // first command alone.
    EXPECT_EQ(COM_Event1::Get_ELM327_Protocol_No(0, device, comm), COM_Result::TimeOut);
    EXPECT_EQ(sim->received(), QStringList{QStringLiteral("AT RV")});

    // Ended waits last until this call. Without it the exchange below would time out unsent like
    // the one before.
    EventPump::resumeWaits();
    sim->setSilent(false);
    device.ELM327_Protocol_No = 5;
    EXPECT_EQ(COM_Event1::Get_ELM327_Protocol_No(0, device, comm), COM_Result::Success);
    // The adapter's own answer, 0, has replaced the 5, so the exchange really ran.
    EXPECT_EQ(device.ELM327_Protocol_No, 0);
}

// The reply is one hexadecimal digit, with an A in front when the protocol was found
// automatically: A6 gives 6, AC gives 12, and A alone leaves no digit to read. The echo has to be
// recognised in either case of letters and across two reads, or its characters would be taken for
// the answer.
TEST_F(AdapterTest, ProtocolNumberRepliesAndEchoShapes)
{
    openPort();
    struct Case {
        const char* name;
        QStringList segments;
        int result;
        int stored; // protocol number after the exchange (5 = unchanged)
    };
    const Case cases[] = {
        {"automatic", {reply("AT DPN", {"A6"})}, 0, 6},
        {"fixed", {reply("AT DPN", {"7"})}, 0, 7},
        {"twelve", {reply("AT DPN", {"AC"})}, 0, 12},
        {"A alone", {reply("AT DPN", {"A"})}, COM_Result::Unusable, 5},
        {"? with the prompt is read as the digit", {reply("AT DPN", {"?"})}, COM_Result::RunTimeFailure, 5},
        {"echo split over two reads", {"AT D", "PN\rA6\r\r>"}, 0, 6},
        {"echo in small letters", {"at dpn\rA6\r\r>"}, 0, 6},
        {"echo in mixed letters split over two reads", {"At d", "Pn\rA6\r\r>"}, 0, 6},
        {"line feeds and trailing blank", {"AT DPN\r\nA8 \r\n\r\n>"}, 0, 8},
        {"ERROR before the prompt", {"AT DPN\rERROR\r", "\r>"}, COM_Result::Unusable, 5},
        {"ERROR and ? before the prompt", {"AT DPN\r? ERROR\r"}, COM_Result::Unusable, 5},
    };
    for (const Case& c : cases) {
        device.ELM327_Protocol_No = 5;
        // The pieces go out 40 ms apart, so that a split echo or a late prompt arrives as a read
        // of its own.
        sim->script(QStringLiteral("AT DPN"), c.segments, 40);
        EXPECT_EQ(COM_Event1::Get_ELM327_Protocol_No(0, device, comm), c.result) << c.name;
        EXPECT_EQ(device.ELM327_Protocol_No, c.stored) << c.name;
        // A reply that ended early still has pieces on the way; they land before the next case.
        EXPECT_TRUE(sim->waitUntilWritten()) << c.name;
    }
}

// The scripted reply has no prompt. An exchange that waited for one would use up the battery's 4 s
// window and miss the limit of 1 s below.
TEST_F(AdapterTest, ARefusalBeforeThePromptEndsTheWaitAtOnce)
{
    openPort();
    sim->script(QStringLiteral("AT RV"), {"AT RV\rERROR\r"});
    QElapsedTimer wall;
    wall.start();
    EXPECT_EQ(COM_Event_Batt::Get_ELM327_BattVolt(0, device, comm), COM_Result::Unusable);
    EXPECT_LT(wall.elapsed(), 1000);
}

TEST_F(AdapterTest, QuestionMarkInALeaveExchangeDependsOnItsChunk)
{
    openPort();
    // In the prompt's chunk the acceptance test fails first; in an earlier chunk the refusal test sees it.
    sim->script(QStringLiteral("AT SP6"), {"AT SP6\r?\r\r>"});
    EXPECT_EQ(COM_Event1::Set_ELM327_ChangeProtocol(0, 6, device, comm), COM_Result::Unusable);
    sim->script(QStringLiteral("AT SP6"), {"AT SP6\r?\r", "\r>"}, 300); // far enough apart to arrive as two reads on a loaded machine
    EXPECT_EQ(COM_Event1::Set_ELM327_ChangeProtocol(0, 6, device, comm), COM_Result::QuestionMark);
}

// The refusal is judged after the reply has been evaluated, so a failed result does not mean here
// that the model is unchanged. The "AUTO, " in front is cut off before the text is stored.
TEST_F(AdapterTest, AContinueExchangeThatPassedStillEndsWithTheRefusal)
{
    openPort();
    sim->script(QStringLiteral("AT DP"), {reply("AT DP", {"AUTO, ISO 9141-2 ?"})});
    EXPECT_EQ(COM_Event1::Get_ELM327_Protocol(0, device, comm), COM_Result::QuestionMark);
    EXPECT_EQ(device.ELM327_Protocol, QStringLiteral("ISO 9141-2 ?")); // stored before the refusal test overrode the result
}

// A prompt with nothing before it can be left over from an earlier command. Taking it as the end
// would finish the exchange before its own answer came, so the full window of 2 s has to pass.
TEST_F(AdapterTest, APromptAloneAtTheStartDoesNotEndANotFirstExchange)
{
    openPort();
    sim->script(QStringLiteral("AT DPN"), {">"});
    device.ELM327_Protocol_No = 5;
    QElapsedTimer wall;
    wall.start();
    EXPECT_EQ(COM_Event1::Get_ELM327_Protocol_No(0, device, comm), COM_Result::TimeOut);
    EXPECT_GE(wall.elapsed(), 1990);
    EXPECT_EQ(device.ELM327_Protocol_No, 5);
}

// Two rules decide whether an answer that completes late still counts. Both replies are good and
// both get stored; only the result differs, so a caller of the elapsed rule can see TimeOut
// although the model holds the new value.
TEST_F(AdapterTest, TimeOutByFlagVersusByElapsedTime)
{
    openPort();
    // The prompt comes 200 ms after the reply; by then the clock has jumped past the window.
    sim->script(QStringLiteral("AT DPN"), {"AT DPN\rA6\r\r", ">"}, 200);
    sim->script(QStringLiteral("AT DP"), {"AT DP\rAUTO, ISO 9141-2\r\r", ">"}, 200);
    struct Case {
        const char* name;
        std::function<int()> run;
        int result;
    };
    const Case cases[] = {
        {"flag rule: the evaluated reply stands", [&] { return COM_Event1::Get_ELM327_Protocol_No(0, device, comm); }, 0},
        {"elapsed rule: the late pass times out", [&] { return COM_Event1::Get_ELM327_Protocol(0, device, comm); }, COM_Result::TimeOut},
    };
    for (const Case& c : cases) {
        QElapsedTimer wall;
        wall.start();
        // The clock runs normally from 1000 for the first 120 ms and then stands at 3500, about
        // 2500 after the start and past the 2000 window. The prompt needs 200 ms of real time, so
        // the pass that sees it reads 3500.
        CompanionLibrary::setClockOverride([&wall] { return wall.elapsed() < 120 ? 1000.0 + wall.elapsed() : 3500.0; });
        EXPECT_EQ(c.run(), c.result) << c.name;
        // The override refers to this pass's timer and has to be taken out before that timer goes
        // out of scope.
        CompanionLibrary::setClockOverride({});
    }
    // Both stored what they evaluated.
    EXPECT_EQ(device.ELM327_Protocol_No, 6);
    EXPECT_EQ(device.ELM327_Protocol, QStringLiteral("ISO 9141-2"));
}

TEST_F(AdapterTest, ThePortProbeStillWaitsAtExactlyItsWindowTheOthersStop)
{
    openPort();
    // Only the echo arrives, so each pass ends without an answer and reads the clock.
    sim->script(QStringLiteral("AT I"), {"AT I\r"});
    // Readings: the start, then per pass one on waking and one at its end.
    clockReads({0, 0, 1500, 1500, 1501});
    // Traced: start 0, first pass 0 and 1500, second pass 1500 and 1501. At exactly 1500 the probe
    // goes round once more and stops only beyond it, which makes five readings.
    EXPECT_EQ(COM_Event1::COM_Search(0, 1, device, comm), COM_Result::TimeOut);
    EXPECT_EQ(clockReadCount(), 5);
    clockReads({0, 0, 2000, 2000, 2001});
    // Here the first pass already ends at 2000, exactly the window, and that is enough to stop:
    // three readings, counted afresh since the new list was set.
    EXPECT_EQ(COM_Event1::Get_ELM327_Version(0, device, comm), COM_Result::TimeOut);
    EXPECT_EQ(clockReadCount(), 3);
}

// The pause lies between sending and reading, and the adapter answers while it lasts. Clearing the
// input after the pause would lose the reply and end in a timeout.
TEST_F(AdapterTest, StableModePauseKeepsAReplyThatArrivesDuringIt)
{
    openPort();
    device.ELM327_Safemode = 1;
    device.ELM327_Safemode_wait = 150;
    QElapsedTimer wall;
    wall.start();
    EXPECT_EQ(COM_Event1::Get_ELM327_Version(0, device, comm), 0);
    EXPECT_GE(wall.elapsed(), 149);
    EXPECT_EQ(device.ELM327_information, QStringLiteral("ELM327 v1.5"));
}

// The reply breaks off in the middle of the voltage and the port goes with it. The result has to
// be the failure of a lost port, not a timeout, and it must come well before the 4 s window ends.
TEST_F(AdapterTest, APortThatVanishesMidExchangeFailsAtOnce)
{
    openPort();
    sim->vanishOn(QStringLiteral("AT RV"), QStringLiteral("AT RV\r12."));
    QElapsedTimer wall;
    wall.start();
    EXPECT_EQ(COM_Event_Batt::Get_ELM327_BattVolt(0, device, comm), COM_Result::RunTimeFailure);
    EXPECT_LT(wall.elapsed(), 2000);
    EXPECT_FALSE(comm.PortOpen());
    // Later exchanges on the lost port fail too, without waiting.
    EXPECT_EQ(COM_Event1::Get_ELM327_Version(0, device, comm), COM_Result::RunTimeFailure);
}

// Bounded on both sides: not given up early, and not waiting a second window. The lower bound
// leaves 10 ms for the coarseness of the timers.
TEST_F(AdapterTest, SilenceTimesOutAtTheWindow)
{
    openPort();
    sim->setSilent(true);
    QElapsedTimer wall;
    wall.start();
    EXPECT_EQ(COM_Event1::Set_ELM327_ChangeProtocol(0, 6, device, comm), COM_Result::TimeOut);
    EXPECT_GE(wall.elapsed(), 1990);
    EXPECT_LT(wall.elapsed(), 3000);
}

// The reply comes late and in small pieces, so a single read never holds all of it. The full
// protocol name shows that the pieces were joined before the echo was removed and the text
// evaluated.
TEST_F(AdapterTest, ChunkedAndDelayedRepliesAreCollectedWhole)
{
    openPort();
    sim->setAdapterProtocol(3);
    sim->setChunking(3, 15);
    sim->setLatency(100);
    EXPECT_EQ(COM_Event1::Get_ELM327_Protocol(0, device, comm), 0);
    EXPECT_EQ(device.ELM327_Protocol, QStringLiteral("ISO 9141-2"));
}
