// Running a ProgressTarget's percentage (0 to 100) over a duration:
// ProgressTo from the percentage it shows when the action starts,
// ProgressFromTo between two given percentages. On a node that is not a
// ProgressTarget they change nothing (and still last their duration, so a
// sequence around them keeps its timing).
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ProgressTarget;

class ProgressTo : public FiniteTimeAction {
public:
    static ProgressTo* create(float duration, float percentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

protected:
    ProgressTo(float duration, float from, float to)
        : FiniteTimeAction(duration), from_(from), to_(to) {}

    ProgressTarget* progress_ = nullptr; // the target, when it is a ProgressTarget
    float from_;
    float to_;
};

class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    ProgressFromTo* clone() const override;

private:
    ProgressFromTo(float duration, float from, float to) : ProgressTo(duration, from, to) {}
};

} // namespace engine
