#include "engine/core/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {

namespace {
// Objects are made on the main thread and, for textures loaded in the
// background, on a loader thread.
std::atomic<uint64_t> nextSerial{1};
} // namespace

Ref::Ref() : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

Ref::~Ref() = default;

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing one object may destroy others that autorelease in their
    // destructors; take the list first so that those land in the next round.
    // The two lists trade places and keep their room, so a frame's releases
    // allocate nothing. A drain from inside a release (a destructor that
    // drains) gets lists of its own.
    if (draining_) {
        std::vector<Ref*> batch;
        while (!objects_.empty()) {
            batch.clear();
            batch.swap(objects_);
            for (Ref* object : batch) {
                object->release();
            }
        }
        return;
    }
    draining_ = true;
    while (!objects_.empty()) {
        batch_.swap(objects_);
        for (size_t i = 0; i < batch_.size(); ++i) {
            batch_[i]->release();
        }
        batch_.clear();
    }
    draining_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
