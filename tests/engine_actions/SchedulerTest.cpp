// The scheduler: order within a frame, intervals, repeats and delays, pause
// and resume, changes made from inside callbacks, the time scale, and
// functions posted from other threads. Each test drives its own Scheduler.
#include "engine/scheduler/Scheduler.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// 1/60 has no exact binary form, so tests that expect a call on an exact frame, such as the third
// frame for 0.05 s, also rely on the scheduler absorbing small rounding errors in the summed time.
constexpr float kFrame = 1.0f / 60.0f;

// A node whose update runs a given function.
class Updater : public Node {
public:
    // The new node's first reference belongs to the autorelease pool, so draining the pool frees
    // the node unless the test has taken its own reference, through keep() or retain().
    static Updater* create(std::function<void(Updater*, float)> onUpdate) {
        auto* node = new Updater();
        node->init();
        node->onUpdate_ = std::move(onUpdate);
        node->autorelease();
        return node;
    }
    // The function lives inside the node, so the node must stay alive until this call returns,
    // even when the function drops the last outside reference. Passing the node in lets a function
    // act on its own node without capturing a pointer that is not yet assigned when the lambda is
    // made.
    void update(float dt) override { onUpdate_(this, dt); }

private:
    std::function<void(Updater*, float)> onUpdate_;
};

class SchedulerTest : public ::testing::Test {
protected:
    // Entries are removed while held_ still keeps the nodes alive, since nodes_ holds bare
    // pointers. The drain then drops the references create() left in the pool, and the nodes go
    // when the fixture's members are destroyed.
    void TearDown() override {
        for (Node* node : nodes_) {
            scheduler_.unscheduleAllForTarget(node);
        }
        AutoreleasePool::getInstance().drain();
    }

    /// An updater kept alive for the test, logging its name.
    Updater* logger(const std::string& name) {
        // The name is captured by value because the argument is often a temporary that is gone
        // long before the first frame runs.
        Updater* node = Updater::create([this, name](Updater*, float) { log_.push_back(name); });
        keep(node);
        return node;
    }

    // A node that the test frees itself must not be passed here: TearDown would use its pointer
    // after the node is gone.
    void keep(Node* node) {
        nodes_.push_back(node);
        held_.emplace_back(node);
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            scheduler_.update(dt);
        }
    }

    Scheduler::Callback record(const std::string& name) {
        return [this, name](float) { log_.push_back(name); };
    }

    // Declared first and so destroyed last, after held_ has let go of its nodes.
    Scheduler scheduler_;
    std::vector<std::string> log_;
    std::vector<Node*> nodes_;
    std::vector<RefPtr<Node>> held_;
    // Just the addresses matter: the elements serve as distinct targets that are not nodes, for
    // timers that need nothing but an identity.
    int targets_[8] = {};
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInOrderScheduled) {
    scheduler_.scheduleUpdate(logger("a0"), 0, false);
    scheduler_.scheduleUpdate(logger("b-5"), -5, false);
    scheduler_.scheduleUpdate(logger("c0"), 0, false);
    scheduler_.scheduleUpdate(logger("d10"), 10, false);
    scheduler_.scheduleUpdate(logger("e-5"), -5, false);
    frames(1);
    // Lower priorities run first, and equal ones keep the order of scheduling: b-5 before e-5, a0
    // before c0. An insertion that put new entries ahead of their equals would fail here.
    EXPECT_EQ(log_, (std::vector<std::string>{"b-5", "e-5", "a0", "c0", "d10"}));
}

TEST_F(SchedulerTest, UpdatesThenTimersThenPostedFunctions) {
    // The function is posted first and the update scheduled last, with a priority of 100, so the
    // expected order can come just from the kind of entry and not from the order of these calls.
    scheduler_.performInMainThread([this] { log_.push_back("posted"); });
    scheduler_.schedule(record("timer1"), &targets_[0], 0, Scheduler::kRepeatForever, 0, false,
                        "t");
    scheduler_.schedule(record("timer2"), &targets_[1], 0, Scheduler::kRepeatForever, 0, false,
                        "t");
    scheduler_.scheduleUpdate(logger("update"), 100, false);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"update", "timer1", "timer2", "posted"}));
}

TEST_F(SchedulerTest, RescheduleChangesOnlyThePriorityOrInterval) {
    Updater* node = logger("u");
    scheduler_.scheduleUpdate(node, 0, false);
    // A second scheduleUpdate for the same node must not add a second entry: 60 frames have to log
    // 60 names, not 120.
    scheduler_.scheduleUpdate(node, 0, false);
    int calls = 0;
    scheduler_.schedule([&](float) { ++calls; }, &targets_[0], 0.5f, Scheduler::kRepeatForever, 0,
                        false, "k");
    // Target and key match the entry above, so the interval becomes 0.1 s while the first callback
    // stays. Over one second that gives 10. Taking the new callback would give 1000, and keeping
    // the old interval would give 2.
    scheduler_.schedule([&](float) { calls += 100; }, &targets_[0], 0.1f, Scheduler::kRepeatForever,
                        0, false, "k");
    frames(60);
    EXPECT_EQ(log_.size(), 60u);
    EXPECT_EQ(calls, 10); // the first callback, every 0.1 s
    EXPECT_EQ(scheduler_.getNumberOfTimers(), 1u);
}

// The interval is in seconds; calls is how many are due after that number of kFrame steps.
struct IntervalCase {
    float interval;
    int frames;
    int calls;
};

class SchedulerInterval : public SchedulerTest,
                          public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(SchedulerInterval, CarriesTimeOverSoTheCadenceDoesNotDrift) {
    const IntervalCase c = GetParam();
    int calls = 0;
    float passed = 0;
    // The callback is handed the time since its last call, not the length of the frame, so the sum
    // must equal calls times interval: 20 calls of 0.05 s make 1 s.
    scheduler_.schedule(
        [&](float dt) {
            ++calls;
            passed += dt;
        },
        &targets_[0], c.interval, Scheduler::kRepeatForever, 0, false, "tick");
    frames(c.frames);
    EXPECT_EQ(calls, c.calls);
    EXPECT_NEAR(passed, c.calls * c.interval, 1e-4);
}

// An interval of 0.04 s is 2.4 frames, so 60 frames must give 25 calls; a timer that restarted
// from zero at each call would fire on every third frame and reach just 20. With 0.016 s, shorter
// than a frame, 2 s hold 125 calls in 120 frames, so some frames must call twice. The cases with 2
// and 3 frames show that the first call waits for a whole interval.
INSTANTIATE_TEST_SUITE_P(Intervals, SchedulerInterval,
                         ::testing::Values(IntervalCase{0.05f, 60, 20}, IntervalCase{0.04f, 60, 25},
                                           IntervalCase{0.05f, 2, 0}, IntervalCase{0.05f, 3, 1},
                                           IntervalCase{1.0f, 600, 10},
                                           IntervalCase{0.016f, 120, 125}));

TEST_F(SchedulerTest, EveryFrameCallbacksGetTheFrameTime) {
    std::vector<float> dts;
    // An interval of 0 means once per frame with the frame's own time. The values pass through
    // unchanged, so they can be compared exactly.
    scheduler_.schedule([&](float dt) { dts.push_back(dt); }, &targets_[0], 0,
                        Scheduler::kRepeatForever, 0, false, "f");
    scheduler_.update(0.01f);
    scheduler_.update(0.03f);
    EXPECT_EQ(dts, (std::vector<float>{0.01f, 0.03f}));
}

TEST_F(SchedulerTest, ALongFrameMakesUpTheCallsItSpans) {
    int calls = 0;
    scheduler_.schedule([&](float) { ++calls; }, &targets_[0], 0.1f, Scheduler::kRepeatForever, 0,
                        false, "t");
    // 0.35 s holds three intervals of 0.1 s and leaves 0.05 s over. The next 0.05 s completes the
    // fourth, which shows that the rest is kept and not dropped.
    scheduler_.update(0.35f);
    EXPECT_EQ(calls, 3);
    scheduler_.update(0.05f);
    EXPECT_EQ(calls, 4);
}

TEST_F(SchedulerTest, RepeatCountsCallsThenUnschedules) {
    int calls = 0;
    // A repeat of 2 means two calls after the first one, three in all. The entry then has to
    // disappear without an unschedule call.
    scheduler_.schedule([&](float) { ++calls; }, &targets_[0], 0.1f, 2, 0, false, "three");
    frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler_.isScheduled("three", &targets_[0]));
    EXPECT_EQ(scheduler_.getNumberOfTimers(), 0u);
}

TEST_F(SchedulerTest, DelayComesFirstThenTheInterval) {
    std::vector<int> callFrames;
    std::vector<float> dts;
    int frame = 0;
    scheduler_.schedule(
        [&](float dt) {
            callFrames.push_back(frame);
            dts.push_back(dt);
        },
        &targets_[0], 1.0f, 2, 0.5f, false, "d");
    // The callback captures frame by reference and so records the frame it runs in. Going on to
    // 300 shows that no fourth call comes at frame 210.
    for (frame = 1; frame <= 300; ++frame) {
        scheduler_.update(kFrame);
    }
    // The delay of 0.5 s is 30 frames. The interval of 1 s then adds 60 for each of the two
    // repeats: 30, 90, 150.
    EXPECT_EQ(callFrames, (std::vector<int>{30, 90, 150}));
    // The exact comparison asks for the nominal delay and interval as the callback's time, not a
    // sum of frame times with its rounding.
    EXPECT_EQ(dts, (std::vector<float>{0.5f, 1.0f, 1.0f}));
}

TEST_F(SchedulerTest, OnceAfterADelay) {
    // "after 2.1 s call gameplay_gameover()"
    int frame = 0, calledOn = -1, calls = 0;
    // Interval 0 and repeat 0 leave one call, which waits for the delay alone.
    scheduler_.schedule(
        [&](float) {
            calledOn = frame;
            ++calls;
        },
        &targets_[0], 0, 0, 2.1f, false, "once");
    for (frame = 1; frame <= 200; ++frame) {
        scheduler_.update(kFrame);
    }
    // 2.1 s at 60 frames a second is 126 frames, and the call comes in the frame that completes
    // the delay.
    EXPECT_EQ(calledOn, 126);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, PausedEntriesNeitherRunNorCountTime) {
    Updater* node = logger("u");
    scheduler_.scheduleUpdate(node, 0, false);
    int calls = 0;
    scheduler_.schedule([&](float) { ++calls; }, node, 0.5f, Scheduler::kRepeatForever, 0, false,
                        "t");
    // 20 frames are a third of a second, short of the 0.5 s interval, so the timer is part of the
    // way through when it is paused.
    frames(20);
    scheduler_.pauseTarget(node);
    EXPECT_TRUE(scheduler_.isTargetPaused(node));
    // These 100 frames last more than 1.6 s. If the timer counted them, it would owe three calls
    // on resuming.
    frames(100);
    EXPECT_EQ(log_.size(), 20u);
    EXPECT_EQ(calls, 0);
    scheduler_.resumeTarget(node);
    EXPECT_FALSE(scheduler_.isTargetPaused(node));
    frames(10);
    EXPECT_EQ(log_.size(), 30u);
    EXPECT_EQ(calls, 1); // 20 + 10 frames: the first half second
}

TEST_F(SchedulerTest, EntriesScheduledPausedWaitForResume) {
    int calls = 0;
    scheduler_.schedule([&](float) { ++calls; }, &targets_[0], 0, Scheduler::kRepeatForever, 0,
                        true, "p");
    frames(5);
    EXPECT_EQ(calls, 0);
    // The five frames spent paused are not made up: an interval of 0 gives 5 calls after resuming,
    // not 10.
    scheduler_.resumeTarget(&targets_[0]);
    frames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(SchedulerTest, UnschedulingALaterTimerInsideACallbackSkipsIt) {
    scheduler_.schedule(
        [this](float) {
            log_.push_back("first");
            // Both timers are due in this frame, so the scheduler must notice the removal while it
            // is walking through them. In the second frame the entry is already gone, and
            // unscheduling it again must do nothing.
            scheduler_.unschedule("second", &targets_[1]);
        },
        &targets_[0], 0, Scheduler::kRepeatForever, 0, false, "first");
    scheduler_.schedule(record("second"), &targets_[1], 0, Scheduler::kRepeatForever, 0, false,
                        "second");
    frames(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"first", "first"}));
}

TEST_F(SchedulerTest, ATimerThatUnschedulesItselfStopsEvenWhileCatchingUp) {
    int calls = 0;
    scheduler_.schedule(
        [&](float) {
            ++calls;
            scheduler_.unschedule("self", &targets_[0]);
        },
        &targets_[0], 0.1f, Scheduler::kRepeatForever, 0, false, "self");
    // One second spans ten intervals, so the loop that makes up missed calls must check after each
    // call whether its timer still exists. The second update shows that the timer is really gone
    // and not just stopped for one frame.
    scheduler_.update(1.0f);
    scheduler_.update(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ATimerScheduledInsideACallbackStartsNextFrame) {
    int inner = 0;
    scheduler_.schedule(
        [&](float) {
            // The new timer joins the list while the outer one is running. With an interval of 0
            // it would be due at once if the same pass reached it.
            scheduler_.schedule([&](float) { ++inner; }, &targets_[1], 0, Scheduler::kRepeatForever,
                                0, false, "inner");
        },
        &targets_[0], 0, 0, 0, false, "outer");
    frames(1);
    EXPECT_EQ(inner, 0);
    frames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, TheLastCallMayScheduleItsOwnKeyAgain) {
    int calls = 0;
    // A std::function rather than auto lets the lambda refer to itself. It captures by reference,
    // so this variable must outlive the last call.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) {
            // Scheduling a key that exists just changes its interval, as the reschedule test
            // shows. An entry making its last call must not be treated that way, or the new
            // schedule would vanish when the finished entry is removed and the chain would stop at
            // one call.
            scheduler_.schedule(again, &targets_[0], 0, 0, 0.1f, false, "chain");
        }
    };
    scheduler_.schedule(again, &targets_[0], 0, 0, 0.1f, false, "chain");
    frames(60);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, AnUpdateThatUnschedulesALaterOneSkipsIt) {
    Updater* later = logger("later");
    Updater* first = Updater::create([&](Updater*, float) {
        log_.push_back("first");
        scheduler_.unscheduleUpdate(later);
        // Priority -100 places the new entry ahead of the one now running. It must neither run in
        // this frame nor make the walk repeat or skip an entry.
        scheduler_.scheduleUpdate(logger("new"), -100, false);
    });
    keep(first);
    scheduler_.scheduleUpdate(first, 0, false);
    scheduler_.scheduleUpdate(later, 1, false);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"first"}));
    log_.clear();
    // Left scheduled, first would run again in the next frame, log its name and add another
    // updater.
    scheduler_.unscheduleUpdate(first);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"new"}));
}

TEST_F(SchedulerTest, UnscheduleAllInsideAnUpdateStopsItsTimersThisFrame) {
    int calls = 0;
    // Updates run before timers, so the entry is removed before its timer gets a turn in the first
    // frame.
    Updater* node =
        Updater::create([&](Updater* self, float) { scheduler_.unscheduleAllForTarget(self); });
    keep(node);
    scheduler_.scheduleUpdate(node, 0, false);
    scheduler_.schedule([&](float) { ++calls; }, node, 0, Scheduler::kRepeatForever, 0, false, "t");
    frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scheduler_.getNumberOfUpdates(), 0u);
    EXPECT_FALSE(scheduler_.isScheduled("t", node));
}

TEST_F(SchedulerTest, ANodeMayReleaseItselfInItsUpdate) {
    // The scheduler holds the node for the length of its update.
    int after = 0;
    Updater* node = Updater::create([&](Updater* self, float) {
        scheduler_.unscheduleUpdate(self);
        self->release(); // the last reference
        self->setTag(7); // still alive until the update returns
        ++after;
    });
    // retain() takes a reference for the test and the drain drops the one from create(), which
    // leaves exactly one for the callback to release. The node is not passed to keep(), which
    // would hold another.
    node->retain();
    AutoreleasePool::getInstance().drain();
    scheduler_.scheduleUpdate(node, 0, false);
    // The second frame would call into a freed node if the entry were still there.
    frames(2);
    EXPECT_EQ(after, 1);
}

TEST_F(SchedulerTest, ANodesCallbackMayReleaseItsNode) {
    int after = 0;
    Node* node = Node::create();
    node->retain();
    AutoreleasePool::getInstance().drain();
    // The target is the node itself, so the scheduler can hold it during the call just as it does
    // for an update.
    scheduler_.schedule(
        [&, node](float) {
            scheduler_.unscheduleAllForTarget(node);
            node->release(); // the last reference
            node->setTag(7); // still alive until the callback returns
            ++after;
        },
        node, 0.1f, Scheduler::kRepeatForever, 0, false, "bye");
    scheduler_.update(1.0f); // would call ten times; the first one unschedules
    EXPECT_EQ(after, 1);
}

TEST_F(SchedulerTest, TimeScaleStretchesTheClock) {
    int calls = 0;
    // Each frame now counts as 1/120 s, so the one-second timer needs 120 frames: none at 119, one
    // at 120.
    scheduler_.setTimeScale(0.5f);
    scheduler_.schedule([&](float) { ++calls; }, &targets_[0], 1.0f, Scheduler::kRepeatForever, 0,
                        false, "slow");
    frames(119);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, FunctionsPostedFromAnotherThreadRunOnTheMainThreadInOrder) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            scheduler_.performInMainThread([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining first means the worker has finished posting, so the empty list shows that posting
    // just queues the functions and does not run them on the worker.
    worker.join();
    EXPECT_TRUE(order.empty());
    frames(1);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(threads[i], std::this_thread::get_id());
    }
}

TEST_F(SchedulerTest, FunctionsPostedWhilePostedOnesRunWaitForTheNextFrame) {
    int second = 0;
    // The inner post comes while posted functions are being run, so posting must work from inside
    // one. Leaving it to the next frame also means that a function which posts itself again cannot
    // keep a frame from ending.
    scheduler_.performInMainThread([&] { scheduler_.performInMainThread([&] { ++second; }); });
    frames(1);
    EXPECT_EQ(second, 0);
    frames(1);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, ManyThreadsPostingAtOnceLoseNothing) {
    std::atomic<int> posted{0};
    // A plain int is enough because the functions run inside update(), on the main thread; posted
    // is atomic because four threads add to it.
    int ran = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                scheduler_.performInMainThread([&] { ++ran; });
                // Counted after the post returns, so a count of 1000 means that all the functions
                // are already queued.
                ++posted;
            }
        });
    }
    while (posted < 1000) {
        scheduler_.update(kFrame); // the main thread keeps running frames meanwhile
    }
    for (auto& w : workers) {
        w.join();
    }
    // Functions queued after the loop's last update are still waiting, and this frame runs them.
    frames(1);
    EXPECT_EQ(ran, 1000);
}

TEST_F(SchedulerTest, NodesUnscheduleThemselvesThroughTheDirector) {
    // Node::schedule goes to the Director's scheduler; cleanup removes it all.
    auto& director = Director::getInstance();
    // The Director is one object for the whole process, unlike scheduler_, so the test starts it
    // from a clean state.
    director.reset();
    RefPtr<Node> node(Node::create());
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0, "n");
    // No scene holds this node, so the test makes the enter and exit calls itself. After onExit a
    // frame must not call the timer, and after cleanup the entry itself must be gone.
    node->onEnter();
    director.mainLoop(kFrame);
    EXPECT_EQ(calls, 1);
    node->onExit();
    director.mainLoop(kFrame);
    EXPECT_EQ(calls, 1);
    node->cleanup();
    EXPECT_FALSE(node->isScheduled("n"));
}

} // namespace
