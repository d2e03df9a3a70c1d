// Actions of duration 0 that do one thing once: call a function, remove the
// node, show or hide it, place it. Run alone, they act at the first step; in
// a sequence, when the sequence reaches them. Each acts at most once per
// start, however often an enclosing action updates it.
#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Types.h"

#include <functional>

namespace engine {

class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    InstantAction* clone() const override = 0;

protected:
    InstantAction() : FiniteTimeAction(0) {}
    /// Does the action's one thing; target_ is set.
    virtual void perform() = 0;

private:
    bool performed_ = false;
};

/// Calls a function. The function may stop this action, run other actions
/// or remove the node.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    void perform() override;

    std::function<void()> function_;
};

/// Removes the node from its parent with cleanup (its actions and schedules
/// stop, this one included).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override;

private:
    RemoveSelf() = default;
    void perform() override;
};

class Show : public InstantAction {
public:
    static Show* create();
    Show* clone() const override;

private:
    Show() = default;
    void perform() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    Hide* clone() const override;

private:
    Hide() = default;
    void perform() override;
};

/// Sets the node's position.
class Place : public InstantAction {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;

private:
    explicit Place(const Vec2& position) : position_(position) {}
    void perform() override;

    Vec2 position_;
};

} // namespace engine
