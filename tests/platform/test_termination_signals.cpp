/*
 * Raises real signals in the test process and checks that they reach a callback through the event
 * loop, not from inside the handler. It also checks that a second layer is refused and that the
 * previous handlers return once the owning layer is destroyed.
 */
#include "platform/EventPump.h"
#include "platform/TerminationSignals.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>

using namespace velkari;

namespace {

// A signal handler may write safely to an object of this type.
volatile std::sig_atomic_t g_earlierHandlerSaw = 0;
extern "C" void earlierHandler(int signal) { g_earlierHandlerSaw = signal; }

// The flag is a reference because the callback changes it during a pass. The five-second limit
// keeps a lost signal from hanging the test.
bool pumpUntil(const bool& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 5000)
        EventPump::pass(50);
    return done;
}

} // namespace

TEST(TerminationSignals, EachSignalReachesTheCallbackThroughTheEventLoop)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        int seen = 0;
        bool called = false;
        TerminationSignals layer([&](int s) {
            seen = s;
            called = true;
        });
        ASSERT_TRUE(layer.installed());
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_FALSE(called) << "the handler itself must only write to the pipe";
        EXPECT_TRUE(pumpUntil(called));
        EXPECT_EQ(seen, signal);
    }
}

TEST(TerminationSignals, TheEarlierHandlersComeBackWhenTheLayerGoes)
{
    struct sigaction earlier {};
    earlier.sa_handler = earlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGHUP, &earlier, &saved), 0);
    bool called = false;
    {
        TerminationSignals layer([&](int) { called = true; });
        ASSERT_TRUE(layer.installed());
        TerminationSignals second([](int) {});
        EXPECT_FALSE(second.installed()) << "only one layer owns the signals";
    }
    g_earlierHandlerSaw = 0;
    // Had the default action come back instead of the earlier handler, this signal would end the
    // test program.
    ASSERT_EQ(std::raise(SIGHUP), 0);
    EXPECT_EQ(g_earlierHandlerSaw, SIGHUP);
    // Gives a leftover notification its chance to arrive before the flag is checked.
    EventPump::drain();
    EXPECT_FALSE(called);
    ::sigaction(SIGHUP, &saved, nullptr);
}
