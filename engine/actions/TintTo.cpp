/*
 * Blends a node's colour from the one read at the start to a fixed one.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color) {
    return autoreleased(new TintTo(duration, color));
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::clone() const {
    return create(duration_, end_);
}

void TintTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) {
        // Read at the start rather than in the factory, so a tint that follows another begins at
        // the colour the first one left.
        start_ = target->getColor();
    }
}

void TintTo::update(float t) {
    if (target_) {
        target_->setColor(lerp::color(start_, end_, t));
    }
}

} // namespace engine
