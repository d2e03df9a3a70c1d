// The base of every action: something that changes a node over time.
//
// An action is run by a node (Node::runAction), which hands it to the
// ActionManager; the manager calls step(dt) every frame until isDone().
// Timed actions derive from FiniteTimeAction and map elapsed time to a
// progress t in [0, 1] through update(t). Actions are reference counted; a
// composite (sequence, spawn, repeat, ease) retains its inner actions.
//
// An action runs on one node at a time: getTarget() is that node while the
// action runs and null once it is stopped, so a stopped action never points
// at a node that may be gone. To run the same animation on several nodes,
// run clones.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Called once when the action starts on target.
    virtual void startWithTarget(Node* target);
    /// Called when the action ends or is removed; forgets the target.
    virtual void stop();
    virtual bool isDone() const;
    /// Advances by dt seconds.
    virtual void step(float dt);
    /// Applies progress t in [0, 1].
    virtual void update(float t);
    /// A fresh, not yet started copy that can run on another node (the tag is
    /// not copied); handed to the autorelease pool like a factory's object.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    /// Hands a freshly made action to the autorelease pool; for factories.
    template <class T> static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }

    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

} // namespace engine
