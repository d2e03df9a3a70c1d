/*
 * Swings a node's scale back and forth using plain numbers held in one object. step() adds time to
 * the round and hands its progress to updateRound(), which finds the half that holds that time,
 * starts it if needed and passes on the half's own progress for updateHalf() to ease and apply.
 * startRound() resets the bookkeeping but not the node, so a round begins at the scale the last
 * one left.
 */
#include "engine/actions/ScalePulse.h"

#include "engine/actions/Easing.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTimeEpsilon = FiniteTimeAction::kTimeEpsilon;

// Seconds as an action takes them: negative or not finite is none.
float sanitised(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}
} // namespace

ScalePulse* ScalePulse::create(float half, float far, float near, float rate) {
    return autoreleased(new ScalePulse(half, far, near, rate));
}

ScalePulse::ScalePulse(float half, float far, float near, float rate)
    : half_(sanitised(half)), rate_(rate) {
    // As the sequence sums its actions' durations.
    double total = 0;
    total += half_;
    ends_[0] = total;
    total += half_;
    ends_[1] = total;
    duration_ = static_cast<float>(total);
    to_[0] = far;
    to_[1] = near;
}

ScalePulse* ScalePulse::clone() const {
    return create(half_, to_[0], to_[1], rate_);
}

void ScalePulse::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    startRound();
}

void ScalePulse::startRound() {
    elapsed_ = 0;
    stepped_ = false;
    current_ = 0;
    started_[0] = started_[1] = false;
}

void ScalePulse::step(float dt) {
    if (!target_) {
        return;
    }
    stepRound(dt);
    auto roundDone = [this] { return stepped_ && elapsed_ + kTimeEpsilon >= duration_; };
    for (int rounds = 0; target_ && roundDone() && rounds < kMaxRoundsPerStep; ++rounds) {
        // A round of 1 s that has reached 1.2 s carries 0.2 s into the next.
        const double over = elapsed_ - duration_;
        startRound();
        // Without the duration test, a round of 0 s would repeat up to kMaxRoundsPerStep times in
        // one step.
        if (!target_ || duration_ <= 0 || over <= kTimeEpsilon) {
            return;
        }
        stepRound(static_cast<float>(over));
    }
}

void ScalePulse::stepRound(float dt) {
    if (std::isfinite(dt) && dt > 0) {
        elapsed_ += dt;
    }
    // Set even when no time was added, so a round of 0 s is done only after a step has applied it.
    stepped_ = true;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        updateRound(1.0f);
        return;
    }
    updateRound(static_cast<float>(elapsed_ / duration_));
}

void ScalePulse::updateRound(float t) {
    const double total = ends_[1];
    const double time = t == 1.0f ? total : static_cast<double>(t) * total;
    int index = current_;
    while (index > 0 && !(time + kTimeEpsilon >= ends_[index - 1])) {
        --index;
    }
    while (index + 1 < 2 && time + kTimeEpsilon >= ends_[index]) {
        ++index;
    }
    if (index < current_) {
        for (int i = current_; i > index; --i) {
            if (started_[i]) {
                updateHalf(i, 0.0f);
            }
        }
        current_ = index;
    }
    // A step that jumps past the first half still starts and completes it, because the second half
    // reads its start scale from the node.
    while (current_ < index) {
        startHalf(current_);
        updateHalf(current_, 1.0f);
        ++current_;
    }
    startHalf(index);
    const double begin = index > 0 ? ends_[index - 1] : 0.0;
    const double length = half_;
    double local = 1.0;
    if (index == 1 && t == 1.0f) {
        local = 1.0;
    } else if (length > 0) {
        // With halves of 0.5 s, 0.75 s into the round is (0.75 - 0.5) / 0.5 = 0.5 of the second
        // half.
        local = (time - begin) / length;
        if (index > 0) {
            local = std::max(local, 0.0);
        }
        if (index + 1 < 2) {
            local = std::min(local, 1.0);
        }
    }
    updateHalf(index, static_cast<float>(local));
}

void ScalePulse::startHalf(int half) {
    if (!started_[half]) {
        started_[half] = true;
        startX_[half] = target_->getScaleX();
        startY_[half] = target_->getScaleY();
    }
}

void ScalePulse::updateHalf(int half, float t) {
    const float eased = easing::inOutRemembered(t, rate_);
    const float to = to_[half];
    target_->setScale(lerp::value(startX_[half], to, eased), lerp::value(startY_[half], to, eased));
}

} // namespace engine
