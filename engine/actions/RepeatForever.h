// Runs a finite action over and over until it is stopped; never done.
//
// The inner action is stepped directly, and the time a round overshoots its
// end carries into the next round, so a loop keeps its cadence over any
// number of rounds (a 1.1 s loop at 60 frames per second does not drift by a
// frame per round). An inner action of duration 0 runs once per step.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class RepeatForever : public Action {
public:
    /// Returns null when action is null.
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    FiniteTimeAction* getInnerAction() const { return inner_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RepeatForever* clone() const override;

private:
    explicit RepeatForever(FiniteTimeAction* action);

    FiniteTimeAction* inner_; // retained
};

} // namespace engine
