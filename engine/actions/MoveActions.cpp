#include "engine/actions/MoveActions.h"

#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) {
        start_ = target->getPosition();
    }
}

void MoveTo::update(float t) {
    if (target_) {
        target_->setPosition(lerp::point(start_, end_, t));
    }
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) {
        start_ = target->getPosition();
        last_ = start_;
    }
}

void MoveBy::update(float t) {
    if (!target_) {
        return;
    }
    // Whatever moved the node since our last update moves our path too; when
    // nothing did, the difference is exactly zero and the end value exact.
    start_ += target_->getPosition() - last_;
    last_ = lerp::point(start_, start_ + delta_, t);
    target_->setPosition(last_);
}

} // namespace engine
