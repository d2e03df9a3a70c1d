// Runs a finite action a given number of times in a row.
//
// Each round restarts the inner action on the target (so a relative action
// such as MoveBy adds up over the rounds) after completing the previous
// round with update(1); a large step may complete several rounds at once.
// Repeat(action, 0) does nothing and lasts 0 s.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class Repeat : public FiniteTimeAction {
public:
    /// Returns null when action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned getTimes() const { return times_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* inner_; // retained
    unsigned times_;
    unsigned completed_ = 0; // rounds completed since the start
};

} // namespace engine
