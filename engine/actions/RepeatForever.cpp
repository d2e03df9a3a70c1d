#include "engine/actions/RepeatForever.h"

namespace engine {

namespace {
// Rounds one step may complete: a guard against a very short inner action
// and a very long frame (the rest of such a frame is dropped).
constexpr int kMaxRoundsPerStep = 1000;
} // namespace

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) {
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) {
        return;
    }
    inner_->step(dt);
    for (int rounds = 0; target_ && inner_->isDone() && rounds < kMaxRoundsPerStep; ++rounds) {
        const double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (!target_ || inner_->getDuration() <= 0 || over <= FiniteTimeAction::kTimeEpsilon) {
            return;
        }
        inner_->step(static_cast<float>(over));
    }
}

} // namespace engine
