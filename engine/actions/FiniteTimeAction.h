// An action with a duration: it maps the time since its start to a progress
// t in [0, 1] and applies it through update(t).
//
// Timing: starting sets the elapsed time to 0 and applies nothing; every
// step(dt) first advances the elapsed time by dt and then applies
// t = elapsed / duration. So an action of duration d stepped at a fixed dt
// ends on the first step at which the elapsed time reaches d (0.5 s at 1/60 s:
// the 30th step), and that step applies t = 1 exactly, so end values are
// exact. An action of duration 0 completes at its first step. The elapsed
// time is kept in double precision and compared with a tolerance of a
// microsecond, so that float frame times that sum to the duration only up to
// rounding do not cost an extra frame.
//
// Composites (Sequence, Spawn, Repeat, the eases) drive their inner actions
// through update(t) alone, so only the outermost finite action is stepped
// (RepeatForever steps the action it repeats). update(t)
// may receive t outside [0, 1] from an overshooting ease (elastic), and
// actions that interpolate extrapolate then.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    /// Time differences below this (seconds) count as none.
    static constexpr double kTimeEpsilon = 1e-6;

    /// Seconds; never negative.
    float getDuration() const { return duration_; }
    /// Seconds since the start, as advanced by step().
    double getElapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

    FiniteTimeAction* clone() const override = 0;

protected:
    explicit FiniteTimeAction(float duration);
    /// Negative and non-finite durations become 0.
    static float sanitizeDuration(float duration);

    float duration_ = 0;
    double elapsed_ = 0;
    /// True once step() ran since the start (a 0 s action is done only then).
    bool stepped_ = false;
};

} // namespace engine
