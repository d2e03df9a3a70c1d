/*
 * Each action puts its one effect in perform(), which the shared update() calls on the first
 * update after a start, whatever the progress. Starting again re-arms it, so a repeated action
 * acts once in each round.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    performed_ = false;
}

void InstantAction::update(float) {
    if (target_ && !performed_) {
        // Set before perform(), so that an update arriving from inside it cannot run the effect
        // twice.
        performed_ = true;
        perform();
    }
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

CallFunc* CallFunc::clone() const {
    // The function object is copied, but anything it captured by pointer or reference is shared
    // with the original.
    return create(function_);
}

void CallFunc::perform() {
    // Safe even if the function stops this action: whoever steps an action
    // holds a reference to it until the step returns.
    if (function_) {
        function_();
    }
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

RemoveSelf* RemoveSelf::clone() const {
    return create();
}

void RemoveSelf::perform() {
    // Cleanup stops this action too, so nothing after this call uses target_.
    target_->removeFromParentAndCleanup(true);
}

Show* Show::create() {
    return autoreleased(new Show());
}

Show* Show::clone() const {
    return create();
}

void Show::perform() {
    target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

Hide* Hide::clone() const {
    return create();
}

void Hide::perform() {
    target_->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    return autoreleased(new Place(position));
}

Place* Place::clone() const {
    return create(position_);
}

void Place::perform() {
    target_->setPosition(position_);
}

} // namespace engine
