/*
 * Looks up the node's ProgressTarget side once at the start and then sets an interpolated
 * percentage on each update. The two actions share update() and differ in where the first value
 * comes from.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTarget.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    // The 0 is a placeholder: starting on a ProgressTarget overwrites it.
    return autoreleased(new ProgressTo(duration, 0, percentage));
}

ProgressTo* ProgressTo::clone() const {
    return create(duration_, to_);
}

void ProgressTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Gives null for a null node or one of another kind, which update() then skips.
    progress_ = dynamic_cast<ProgressTarget*>(target);
    if (progress_) {
        from_ = progress_->getPercentage();
    }
}

void ProgressTo::update(float t) {
    // Stopping does not reset progress_, so target_ is tested too.
    if (target_ && progress_) {
        progress_->setPercentage(lerp::value(from_, to_, t));
    }
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return autoreleased(new ProgressFromTo(duration, fromPercentage, toPercentage));
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}

void ProgressFromTo::startWithTarget(Node* target) {
    // Keeps from_ as given instead of reading the target's percentage.
    FiniteTimeAction::startWithTarget(target);
    progress_ = dynamic_cast<ProgressTarget*>(target);
}

} // namespace engine
