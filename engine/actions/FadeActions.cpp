/*
 * Reads the node's opacity at the start and blends it towards a fixed end value on each update;
 * the in and out variants only fix that end value.
 */
#include "engine/actions/FadeActions.h"

#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

FadeTo* FadeTo::clone() const {
    // start_ is not passed on: the clone reads its own when started.
    return create(duration_, end_);
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) {
        start_ = target->getOpacity();
    }
}

void FadeTo::update(float t) {
    if (target_) {
        // From 255 to 0, t = 0.5 gives 127.5, set as 128.
        target_->setOpacity(lerp::channel(start_, end_, t));
    }
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

} // namespace engine
