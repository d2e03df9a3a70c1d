// Rotating a node (degrees, clockwise) over a duration.
//
// RotateTo turns the short way round (at most 180 degrees either way) and
// ends on the given angle exactly, as written (a node at 350 told to go to
// 10 turns 20 degrees and then reads 10). RotateBy turns by the given angle
// from the start, any number of turns.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    RotateTo(float duration, float degrees) : FiniteTimeAction(duration), end_(degrees) {}

    float start_ = 0;
    float end_;
    float turn_ = 0; // the signed turn from start to end, in (-180, 180]
};

class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

private:
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), angle_(degrees) {}

    float start_ = 0;
    float angle_;
};

} // namespace engine
