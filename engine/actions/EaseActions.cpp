/*
 * Each ease supplies a factory, a clone and one curve; the base's update() calls ease(t) and feeds
 * the result to the inner action. The factories test for null before constructing because the base
 * constructor reads the action's duration at once. Clones clone the inner action as well, so no
 * two eases drive the same one.
 */
#include "engine/actions/EaseActions.h"

#include "engine/actions/Easing.h"

namespace engine {

EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
    return action ? autoreleased(new EaseIn(action, rate)) : nullptr;
}
EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}
float EaseIn::ease(float t) const {
    // With rate 2, t = 0.5 gives 0.25.
    return easing::in(t, rate_);
}

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
    return action ? autoreleased(new EaseOut(action, rate)) : nullptr;
}
EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}
float EaseOut::ease(float t) const {
    return easing::out(t, rate_);
}

EaseInOut* EaseInOut::create(FiniteTimeAction* action, float rate) {
    return action ? autoreleased(new EaseInOut(action, rate)) : nullptr;
}
EaseInOut* EaseInOut::clone() const {
    return create(inner_->clone(), rate_);
}
float EaseInOut::ease(float t) const {
    // The lookup table is shared by every EaseInOut.
    return easing::inOutRemembered(t, rate_);
}

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period) {
    return action ? autoreleased(new EaseElasticOut(action, period)) : nullptr;
}
EaseElasticOut* EaseElasticOut::clone() const {
    return create(inner_->clone(), period_);
}
float EaseElasticOut::ease(float t) const {
    // Can pass 1: with period 0.3, t = 0.15 gives about 1.35.
    return easing::elasticOut(t, period_);
}

EaseBounceOut* EaseBounceOut::create(FiniteTimeAction* action) {
    return action ? autoreleased(new EaseBounceOut(action)) : nullptr;
}
EaseBounceOut* EaseBounceOut::clone() const {
    return create(inner_->clone());
}
float EaseBounceOut::ease(float t) const {
    return easing::bounceOut(t);
}

} // namespace engine
