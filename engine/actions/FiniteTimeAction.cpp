/*
 * Turns frame times into progress: step() adds up the time, asks isDone(), then calls update()
 * with either exactly 1 or the fraction elapsed.
 */
#include "engine/actions/FiniteTimeAction.h"

#include <cmath>

namespace engine {

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(sanitizeDuration(duration)) {}

float FiniteTimeAction::sanitizeDuration(float duration) {
    return std::isfinite(duration) && duration > 0 ? duration : 0.0f;
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

bool FiniteTimeAction::isDone() const {
    return stepped_ && elapsed_ + kTimeEpsilon >= duration_;
}

void FiniteTimeAction::step(float dt) {
    if (std::isfinite(dt) && dt > 0) {
        elapsed_ += dt;
    }
    stepped_ = true;
    if (isDone()) {
        update(1.0f);
        return;
    }
    // duration_ is above 0 here, because a zero duration already counted as done.
    update(static_cast<float>(elapsed_ / duration_));
}

} // namespace engine
