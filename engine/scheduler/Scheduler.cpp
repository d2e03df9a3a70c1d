#include "engine/scheduler/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace engine {

namespace {
// Time differences below this (seconds) count as none, so that frame times
// which add up to an interval only up to float rounding still reach it.
constexpr double kTimeEpsilon = 1e-6;
// Calls one timer may make up in a single long frame; the rest is dropped.
constexpr int kMaxCallsPerFrame = 100;

float sanitizeTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}
} // namespace

struct Scheduler::UpdateEntry {
    Node* target;
    int priority;
    bool paused;
    bool dead = false;
};

struct Scheduler::Timer {
    Callback callback;
    void* target;
    Node* node; // the target when it is a node (retained during calls), else null
    std::string key;
    float interval;
    unsigned repeat;
    float delay;
    bool paused;
    bool waitingForDelay;
    bool dead = false;
    double elapsed = 0; // since the last call (or the scheduling)
    unsigned calls = 0;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Destroyed outside the containers: a callback's captures may hold the
    // last reference to a node, whose destructor unschedules itself here.
    auto updates = std::move(updates_);
    auto pending = std::move(pendingUpdates_);
    auto timers = std::move(timers_);
    updates_.clear();
    pendingUpdates_.clear();
    timers_.clear();
}

// --- timed callbacks ------------------------------------------------------

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& timer : timers_) {
        if (!timer->dead && timer->target == target && timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    addTimer(std::move(callback), target, nullptr, interval, repeat, delay, paused, key);
}

void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    addTimer(std::move(callback), target, target, interval, repeat, delay, paused, key);
}

void Scheduler::addTimer(Callback callback, void* target, Node* node, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
    if (!callback) {
        return;
    }
    interval = sanitizeTime(interval);
    delay = sanitizeTime(delay);
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = interval;
        return;
    }
    // Appended: a timer made during an update is not ticked until the next.
    timers_.push_back(std::make_unique<Timer>(
        Timer{std::move(callback), target, node, key, interval, repeat, delay, paused, delay > 0}));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(key, target)) {
        timer->dead = true;
        dirty_ = true;
        if (!updating_) {
            prune();
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::tick(Timer& timer, float dt) {
    auto fire = [&timer](float passed) {
        ++timer.calls;
        if (timer.repeat != kRepeatForever && timer.calls > timer.repeat) {
            // The last call: gone already while it runs, so that the callback
            // may schedule the same key again.
            timer.dead = true;
        }
        if (timer.node) {
            // The callback may remove the node; it lives until the call returns.
            Node* node = timer.node;
            node->retain();
            timer.callback(passed);
            node->release();
        } else {
            timer.callback(passed);
        }
    };

    if (timer.waitingForDelay) {
        timer.elapsed += dt;
        if (timer.elapsed + kTimeEpsilon < timer.delay) {
            return;
        }
        timer.elapsed -= timer.delay;
        timer.waitingForDelay = false;
        fire(timer.delay);
        if (timer.interval <= 0) {
            return; // every frame from the next one on
        }
    } else if (timer.interval <= 0) {
        fire(dt);
        return;
    } else {
        timer.elapsed += dt;
    }

    for (int calls = 0;
         !timer.dead && !timer.paused && timer.elapsed + kTimeEpsilon >= timer.interval; ++calls) {
        if (calls == kMaxCallsPerFrame) {
            timer.elapsed = std::fmod(timer.elapsed, static_cast<double>(timer.interval));
            break;
        }
        timer.elapsed -= timer.interval;
        fire(timer.interval);
    }
}

// --- per-frame updates -----------------------------------------------------

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) {
            if (!entry->dead && entry->target == target) {
                return entry.get();
            }
        }
    }
    return nullptr;
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    auto at = std::upper_bound(
        updates_.begin(), updates_.end(), entry->priority,
        [](int priority, const std::unique_ptr<UpdateEntry>& e) { return priority < e->priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) {
        return;
    }
    if (UpdateEntry* existing = findUpdate(target)) {
        if (existing->priority == priority) {
            return;
        }
        existing->dead = true;
        dirty_ = true;
    }
    auto entry = std::make_unique<UpdateEntry>(UpdateEntry{target, priority, paused});
    if (updating_) {
        // Takes its place (and first call) after this frame's updates.
        pendingUpdates_.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
        prune();
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->dead = true;
        dirty_ = true;
        if (!updating_) {
            prune();
        }
    }
}

// --- targets ----------------------------------------------------------------

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry->target == target && !entry->dead) {
                entry->dead = true;
                dirty_ = true;
            }
        }
    }
    for (auto& timer : timers_) {
        if (timer->target == target && !timer->dead) {
            timer->dead = true;
            dirty_ = true;
        }
    }
    if (!updating_) {
        prune();
    }
}

void Scheduler::pauseTarget(void* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry->target == target) {
                entry->paused = true;
            }
        }
    }
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->paused = true;
        }
    }
}

void Scheduler::resumeTarget(void* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry->target == target) {
                entry->paused = false;
            }
        }
    }
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    if (const UpdateEntry* entry = findUpdate(target)) {
        return entry->paused;
    }
    for (const auto& timer : timers_) {
        if (!timer->dead && timer->target == target) {
            return timer->paused;
        }
    }
    return false;
}

size_t Scheduler::getNumberOfUpdates() const {
    size_t count = 0;
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        count += std::count_if(list->begin(), list->end(), [](const auto& e) { return !e->dead; });
    }
    return count;
}

size_t Scheduler::getNumberOfTimers() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; });
}

// --- the frame ----------------------------------------------------------------

void Scheduler::performInBackground(std::function<void()> work) {
    if constexpr (hasWorkerThreads()) {
        std::thread(std::move(work)).detach();
    } else {
        performInMainThread(std::move(work));
    }
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    if (!fn) {
        return;
    }
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Scheduler::prune() {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    // Dead entries leave the lists first and are destroyed afterwards, when
    // the lists are whole again (see the destructor).
    std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
    std::vector<std::unique_ptr<Timer>> deadTimers;
    auto split = [](auto& list, auto& dead) {
        size_t kept = 0;
        for (auto& item : list) {
            if (item->dead) {
                dead.push_back(std::move(item));
            } else {
                list[kept++] = std::move(item);
            }
        }
        list.resize(kept);
    };
    split(updates_, deadUpdates);
    split(pendingUpdates_, deadUpdates);
    split(timers_, deadTimers);
}

void Scheduler::update(float dt) {
    if (updating_) {
        return; // called from inside a callback: the frame is already running
    }
    dt = sanitizeTime(dt * timeScale_);
    updating_ = true;

    // The list keeps its length during the loop: new entries wait in
    // pendingUpdates_, removed ones are only marked dead.
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* entry = updates_[i].get();
        if (entry->dead || entry->paused) {
            continue;
        }
        Node* target = entry->target;
        target->retain();
        target->update(dt);
        target->release();
    }

    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* timer = timers_[i].get();
        if (!timer->dead && !timer->paused) {
            tick(*timer, dt);
        }
    }

    updating_ = false;
    auto pending = std::move(pendingUpdates_);
    pendingUpdates_.clear();
    for (auto& entry : pending) {
        if (!entry->dead) {
            insertUpdate(std::move(entry));
        }
    }
    prune();

    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        posted.swap(queue_);
    }
    for (auto& fn : posted) {
        fn();
    }
}

} // namespace engine
