// Per-frame updates and timed callbacks, driven once per frame by the
// Director with the frame time.
//
// Order within a frame: per-frame updates by priority (lower first; equal
// priorities in the order scheduled), then timed callbacks in the order they
// were scheduled, then the functions posted with performInMainThread.
// Everything may be scheduled or unscheduled from inside a callback; a
// callback unscheduled during the frame is not called again in it.
// Targets are not retained: whoever schedules must unschedule before the
// target dies (Node does so in cleanup and in its destructor).
#pragma once

#include <functional>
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

    /// Calls `callback` every `interval` seconds (0: every frame), first
    /// after `delay` (+ interval), `repeat` + 1 times in all (kRepeatForever:
    /// until unscheduled). The dt passed is the time since the last call.
    /// Scheduling an existing (target, key) pair only changes its interval.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    /// Calls target->update(dt) every frame.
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

    void update(float dt);

private:
    struct UpdateEntry;
    struct Timer;

    std::vector<UpdateEntry*> updates_;
    std::vector<Timer*> timers_;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
};

} // namespace engine
