/*
 * Checks the queue of delayed calls with time that moves only when a test calls advance(), so no
 * test has to wait. Each call adds its name to a list, and the list shows what ran and in which
 * order. A call can be withdrawn by its id or together with the others of its owner.
 */
#include "platform/desktop/TimerQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plinkzar;

namespace {

using platform::desktop::TimerQueue;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TimerQueueTest, RunsCallsInTheOrderTheyFallDue) {
    TimerQueue timers;
    std::vector<std::string> ran;
    timers.after(0.5f, [&] { ran.push_back("b"); });
    timers.after(0.2f, [&] { ran.push_back("a"); });
    timers.after(0.5f, [&] { ran.push_back("c"); });
    timers.advance(0.3f);
    EXPECT_THAT(ran, ElementsAre("a"));
    // The time adds up to 0.6, past the 0.5 of both calls left. They are due together, so they run
    // in the order they were queued.
    timers.advance(0.3f);
    EXPECT_THAT(ran, ElementsAre("a", "b", "c"));
    EXPECT_EQ(timers.pending(), 0u);
}

TEST(TimerQueueTest, ACallQueuedWhileAdvancingWaitsForTheNextAdvance) {
    TimerQueue timers;
    std::vector<std::string> ran;
    timers.after(0, [&] {
        ran.push_back("first");
        timers.after(0, [&] { ran.push_back("queued by first"); });
    });
    // The inner call is due at once too, but has to wait, or a call that queues itself again would
    // never let advance() return.
    timers.advance(0);
    EXPECT_THAT(ran, ElementsAre("first"));
    timers.advance(0);
    EXPECT_THAT(ran, ElementsAre("first", "queued by first"));
}

TEST(TimerQueueTest, CancelledCallsNeverRun) {
    TimerQueue timers;
    std::vector<std::string> ran;
    int owner = 0;
    TimerQueue::Id single = timers.after(0.1f, [&] { ran.push_back("single"); });
    timers.after(
        0.1f, [&] { ran.push_back("owned 1"); }, &owner);
    timers.after(
        0.2f, [&] { ran.push_back("owned 2"); }, &owner);
    timers.after(0.2f, [&] { ran.push_back("kept"); });
    timers.cancel(single);
    timers.cancelAll(&owner);
    // An id that was never handed out is ignored.
    timers.cancel(999);
    timers.advance(1);
    EXPECT_THAT(ran, ElementsAre("kept"));
}

} // namespace
