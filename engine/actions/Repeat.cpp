/*
 * Plays one retained inner action several times by mapping overall progress to a round and a
 * position within it. update() first finishes the rounds that are due, restarting the inner action
 * between them, then updates the open round. completed_ carries the count from one update to the
 * next and only grows until the next start.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() {
    inner_->release();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (inner_->getTarget()) {
        inner_->stop();
    }
    FiniteTimeAction::stop();
}

void Repeat::update(float t) {
    if (!target_ || times_ == 0) {
        return;
    }
    const double round = inner_->getDuration();
    const double time = static_cast<double>(t) * round * times_;

    // Rounds that are complete at this time; at t > 1 (an overshooting ease)
    // the last round stays open so that it can extrapolate.
    unsigned due = times_;
    // A zero-length round cannot be divided by, and t = 1 must finish every round regardless of
    // rounding, so both keep all rounds due.
    if (round > 0 && t != 1.0f) {
        // Three rounds of 0.5 s at t = 0.5: time is 0.75, one round is complete and local becomes
        // 0.5.
        double whole = std::floor((time + kTimeEpsilon) / round);
        due = static_cast<unsigned>(std::clamp(whole, 0.0, static_cast<double>(times_)));
        if (t > 1.0f) {
            due = std::min(due, times_ - 1);
        }
    }

    while (completed_ < due) {
        inner_->update(1.0f);
        // The inner update may have stopped this action, for instance through a called function.
        if (!target_) {
            return;
        }
        ++completed_;
        // The last round is not restarted, so its end values stay.
        if (completed_ < times_) {
            inner_->stop();
            inner_->startWithTarget(target_);
            if (!target_) {
                return;
            }
        }
    }
    if (completed_ < times_ && round > 0) {
        double local = (time - completed_ * round) / round;
        if (completed_ > 0) {
            // The tolerance can close a round slightly early, leaving local just below 0; the
            // first round keeps negative values so it can extrapolate.
            local = std::max(local, 0.0);
        }
        inner_->update(static_cast<float>(local));
    }
}

} // namespace engine
