// A node's scale swinging forever between two scales, eased in and out: the
// motion of a repeat-forever of a sequence of two eased scale-tos (to the
// far scale, then back to the near one), frame for frame and to the bit, as
// one action with no inner actions to step.
//
// It keeps the state those actions kept and works each step out with the
// same operations in the same order: the round's elapsed time in double,
// the sequence's split of it between the two halves, each half's start
// scale read from the node when the half begins, the in-out curve at the
// half's progress and the scale-to's interpolation. A round that ends
// within a step starts the next with what was left of the step, as the
// repeat did (at most kMaxRoundsPerStep rounds in one step). The pulses of
// a field (a ring behind each pickup) step in every frame, so the saving of
// the six virtual calls and the sequence's search per step shows.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ScalePulse : public Action {
public:
    static constexpr int kMaxRoundsPerStep = 1000;

    /// Each half lasts half seconds (a duration that is not positive and
    /// finite counts as none, as an action's does: the node then stands at
    /// near, where each round ends); rate is the in-out curve's.
    static ScalePulse* create(float half, float far, float near, float rate);

    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    ScalePulse* clone() const override;

private:
    ScalePulse(float half, float far, float near, float rate);

    void startRound();
    void stepRound(float dt);
    void updateRound(float t);
    void startHalf(int half);
    void updateHalf(int half, float t);

    float half_;     // seconds, sanitised
    float duration_; // of a round: both halves
    double ends_[2]; // where each half ends in the round, seconds
    float to_[2];    // the scale each half goes to: far, near
    float rate_;

    double elapsed_ = 0; // in the round
    bool stepped_ = false;
    int current_ = 0;
    bool started_[2] = {false, false};
    float startX_[2] = {1, 1};
    float startY_[2] = {1, 1};
};

} // namespace engine
