/*
 * Checks that BackgroundWriter runs queued writes singly and in order and reports their ends in
 * the same order. The first write is held on a semaphore while three more queue behind it.
 */
#include "settings/BackgroundWriter.h"

#include <QSemaphore>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

using namespace velkari;

TEST(BackgroundWriter, RunsOneWriteAtATimeInTheOrderHandedOverAndTellsThemInThatOrder)
{
    BackgroundWriter writer;
    QSemaphore firstMayEnd, laterBegan;
    std::mutex lock;
    std::vector<int> began, ended, told;
    auto work = [&](int k) {
        return [&, k] {
            {
                const std::lock_guard<std::mutex> hold(lock);
                began.push_back(k);
            }
            // Write 0 blocks here until the test lets it go. The later ones signal their start, so
            // laterBegan stays at zero while write 0 holds the worker.
            if (k == 0)
                firstMayEnd.acquire();
            else
                laterBegan.release();
            const std::lock_guard<std::mutex> hold(lock);
            ended.push_back(k);
        };
    };
    for (int k = 0; k < 4; ++k)
        writer.hand(work(k), [&told, k] { told.push_back(k); });
    // A second worker would begin the later writes now; the one worker cannot before the first ends.
    EXPECT_FALSE(laterBegan.tryAcquire(1, 200));
    firstMayEnd.release();
    writer.awaitIdle();
    EXPECT_FALSE(writer.busy());
    const std::vector<int> inOrder{0, 1, 2, 3};
    EXPECT_EQ(began, inOrder);
    EXPECT_EQ(ended, inOrder);
    EXPECT_EQ(told, inOrder);
}
