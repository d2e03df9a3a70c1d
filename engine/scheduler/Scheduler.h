// Per-frame updates and timed callbacks, driven once per frame by the
// Director with the frame time.
//
// Order within a frame: per-frame updates by priority (lower first; equal
// priorities in the order scheduled), then timed callbacks in the order they
// were scheduled, then the functions posted with performInMainThread.
// Everything may be scheduled or unscheduled from inside a callback; a
// callback unscheduled during the frame is not called again in it, and one
// scheduled during the frame starts counting time in the next frame.
// Targets are not retained: whoever schedules must unschedule before the
// target dies (Node does so in cleanup and in its destructor). A node is
// retained while its own update or callback runs, so it may remove itself
// there and go on using itself until it returns.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    /// Repeat count meaning "until unscheduled".
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback` every `interval` seconds (0: every frame), `repeat` + 1
    /// times in all (kRepeatForever: until unscheduled). The first call comes
    /// `delay` seconds after scheduling when delay > 0, else one interval
    /// after it (every-frame callbacks: at the next update). Time carries
    /// over between calls, so the cadence does not drift with the frame
    /// rate, and a long frame makes up the calls it spans (at most 100 per
    /// frame). The dt passed is the time since the last call on that clock:
    /// the delay, then the interval; for every-frame callbacks the frame's
    /// dt. `paused`: the entry starts paused (as the target's others are
    /// while it is off the running scene). Scheduling an existing (target,
    /// key) pair only changes its interval.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    /// As above, for a node: the node is retained while the callback runs.
    void schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    /// Calls target->update(dt) every frame. Scheduling it again only
    /// changes its priority.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);

    /// Removes the update and every timed callback of target.
    void unscheduleAllForTarget(void* target);
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    /// Multiplies the dt of every frame (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    /// Queues fn to run on the main thread at the end of the next update.
    /// The only thread-safe call of this class.
    void performInMainThread(std::function<void()> fn);

    /// True where performInBackground starts a thread; false in a browser
    /// build without shared memory, which has no threads.
    static constexpr bool hasWorkerThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return false;
#else
        return true;
#endif
    }
    /// Runs work on a detached thread of its own, or, without threads, in
    /// the main-thread queue (on the next update). Work written for a thread
    /// (owning what it touches, posting its result with
    /// performInMainThread) behaves the same either way.
    void performInBackground(std::function<void()> work);

    void update(float dt);

    /// Scheduled per-frame updates and timed callbacks (for tests).
    size_t getNumberOfUpdates() const;
    size_t getNumberOfTimers() const;

private:
    struct UpdateEntry;
    struct Timer;

    UpdateEntry* findUpdate(const void* target) const;
    Timer* findTimer(const std::string& key, const void* target) const;
    void addTimer(Callback callback, void* target, Node* node, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void tick(Timer& timer, float dt);
    void prune();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;        // by priority, then order
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_; // scheduled while updating
    std::vector<std::unique_ptr<Timer>> timers_;               // in order scheduled
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
    bool dirty_ = false; // some entry is dead
};

} // namespace engine
