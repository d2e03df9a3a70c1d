/*
 * Interpolates a node's two scale axes from the values read at the start to an end fixed at the
 * same moment. ScaleBy reuses all of this and replaces just the end.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, argX_, argY_);
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
    endX_ = argX_;
    endY_ = argY_;
}

void ScaleTo::update(float t) {
    if (target_) {
        target_->setScale(lerp::value(startX_, endX_, t), lerp::value(startY_, endY_, t));
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const {
    // Passes the factors, not the end worked out from them, so the copy multiplies its own
    // target's scale.
    return create(duration_, argX_, argY_);
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call must come first, because it reads the start scale and sets the ends to the
    // bare factors: scale 2 with factor 3 then ends at 6.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * argX_;
    endY_ = startY_ * argY_;
}

} // namespace engine
