/*
 * Turns a node by reading its rotation at the start and setting an angle from it on each update.
 * One class derives the turn from a given end angle, the other is given the turn.
 */
#include "engine/actions/RotateActions.h"

#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (!target) {
        return;
    }
    start_ = target->getRotation();
    // fmod keeps the sign of the difference and leaves it within 360 either way, so one correction
    // is enough: from 350 to 10, -340 becomes 20.
    float turn = std::fmod(end_ - start_, 360.0f);
    if (turn > 180) {
        turn -= 360;
    } else if (turn <= -180) {
        turn += 360;
    }
    turn_ = turn;
}

void RotateTo::update(float t) {
    if (target_) {
        // start_ + turn_ can be whole turns away from end_, as with 350 + 20 = 370.
        target_->setRotation(t == 1.0f ? end_ : start_ + turn_ * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

RotateBy* RotateBy::clone() const {
    return create(duration_, angle_);
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) {
        start_ = target->getRotation();
    }
}

void RotateBy::update(float t) {
    if (target_) {
        target_->setRotation(lerp::value(start_, start_ + angle_, t));
    }
}

} // namespace engine
