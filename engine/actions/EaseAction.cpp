/*
 * Hands start, stop and progress on to one retained inner action, changing only the progress.
 */
#include "engine/actions/EaseAction.h"

namespace engine {

EaseAction::EaseAction(FiniteTimeAction* action)
    : FiniteTimeAction(action->getDuration()), inner_(action) {
    inner_->retain();
}

EaseAction::~EaseAction() {
    inner_->release();
}

void EaseAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    // The inner action is stopped only while it has a target of its own.
    if (inner_->getTarget()) {
        inner_->stop();
    }
    FiniteTimeAction::stop();
}

void EaseAction::update(float t) {
    if (target_) {
        inner_->update(ease(t));
    }
}

} // namespace engine
