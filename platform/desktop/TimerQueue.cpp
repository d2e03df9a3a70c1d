/*
 * Holds delayed calls in an unsorted list and runs the due ones when advance() moves the clock.
 * Each pass searches the list afresh, because the call just run may have added or cancelled
 * timers.
 */
#include "platform/desktop/TimerQueue.h"

#include <algorithm>
#include <utility>

namespace plinkzar::platform::desktop {

TimerQueue::Id TimerQueue::after(float seconds, std::function<void()> fn, const void* owner) {
    Id id = nextId_++;
    timers_.push_back(Timer{id, now_ + std::max(0.0f, seconds), std::move(fn), owner});
    return id;
}

void TimerQueue::cancel(Id id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void TimerQueue::cancelAll(const void* owner) {
    // Timers queued without an owner hold null, so a null owner must not match them.
    if (owner != nullptr) {
        std::erase_if(timers_, [owner](const Timer& t) { return t.owner == owner; });
    }
}

void TimerQueue::advance(float dt) {
    now_ += std::max(0.0f, dt);
    // Calls queued while this advance runs wait for the next one.
    const Id limit = nextId_;
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->id >= limit || it->due > now_) {
                continue;
            }
            if (next == timers_.end() || it->due < next->due ||
                (it->due == next->due && it->id < next->id)) {
                next = it;
            }
        }
        if (next == timers_.end()) {
            return;
        }
        // The function is moved out and its timer erased before the call, since the call may
        // change timers_ and invalidate the iterator.
        std::function<void()> fn = std::move(next->fn);
        timers_.erase(next);
        fn();
    }
}

} // namespace plinkzar::platform::desktop
