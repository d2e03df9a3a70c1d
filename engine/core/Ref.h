// Intrusive reference counting for engine objects (nodes, actions, textures).
//
// A factory (`create...`) returns an object whose one reference belongs to the
// autorelease pool; the pool lets go of it at the end of the frame. Whoever
// keeps the object longer takes a reference: a parent retains its children, a
// node retains its running actions. So an object made and attached to the
// tree in the same frame lives as long as its parent, and one made and never
// attached is freed at the end of the frame. Game code keeps plain,
// non-owning pointers to children.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    /// Drops one reference; the object deletes itself when none is left.
    void release();
    /// Hands one reference to the autorelease pool, released at frame end.
    Ref* autorelease();
    uint32_t getReferenceCount() const { return refCount_; }
    /// A number no other object of this process has had, in order of
    /// construction. Code that remembers an object without keeping it alive
    /// compares serials: a new object may be given a freed one's address.
    uint64_t getSerial() const { return serial_; }

protected:
    Ref();

private:
    uint32_t refCount_ = 1;
    uint64_t serial_;
};

/// Objects whose release is deferred to the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void add(Ref* object) { objects_.push_back(object); }
    /// Releases every object added so far (also those added while draining).
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> batch_; // being released
    bool draining_ = false;
};

/// Allocates T, initialises it with `init(args...)` and autoreleases it; on a
/// failed initialisation the object is deleted and null is returned.
template <class T, class... Args> T* createAndInit(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// A retaining pointer, for the few places outside the node tree that keep
/// an engine object alive (caches, the running scene).
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_)
            p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr& operator=(const RefPtr& o) {
        reset(o.p_);
        return *this;
    }
    ~RefPtr() {
        if (p_)
            p_->release();
    }
    void reset(T* p = nullptr) {
        if (p)
            p->retain();
        if (p_)
            p_->release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

} // namespace engine
