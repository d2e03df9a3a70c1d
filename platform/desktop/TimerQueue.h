// Delayed calls on the engine's clock, for the desktop stand-ins of host
// services: a video that loads for a second, a report that arrives on the
// next frame rather than inside the call that caused it (as a real host
// posts its reports to the engine's thread).
//
// advance(dt) runs every call that is due, in the order they fall due (ties
// in the order they were queued). A call may queue or cancel others; one
// queued with delay 0 from inside advance runs on the next advance, never in
// the same one. The installed desktop platform advances its queue once per
// frame from the engine's scheduler, so timers stop with the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace plinkzar::platform::desktop {

class TimerQueue {
public:
    using Id = uint64_t;

    /// Runs fn after `seconds` of advance (0: at the next advance). owner:
    /// whose call it is, for cancelAll.
    Id after(float seconds, std::function<void()> fn, const void* owner = nullptr);
    /// Drops a queued call; unknown or finished ids are ignored.
    void cancel(Id id);
    /// Drops every queued call of owner (an object going away).
    void cancelAll(const void* owner);
    void advance(float dt);
    size_t pending() const { return timers_.size(); }

private:
    struct Timer {
        Id id;
        double due;
        std::function<void()> fn;
        const void* owner;
    };
    std::vector<Timer> timers_;
    double now_ = 0;
    Id nextId_ = 1;
};

} // namespace plinkzar::platform::desktop
