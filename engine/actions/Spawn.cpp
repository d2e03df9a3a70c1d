/*
 * Drives several actions from one progress value. The spawn turns its progress into seconds and
 * gives each shorter action its own share of that time, while finished_ remembers which of them
 * have had their last update. Its children are retained from construction to destruction, and each
 * can end the spawn while it runs, so target_ is checked again between them.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) {
            kept.push_back(action);
        }
    }
    auto* spawn = new Spawn(std::move(kept));
    spawn->autorelease();
    return spawn;
}

Spawn::Spawn(std::vector<FiniteTimeAction*> actions)
    : FiniteTimeAction(0), actions_(std::move(actions)) {
    for (FiniteTimeAction* action : actions_) {
        action->retain();
        duration_ = std::max(duration_, action->getDuration());
    }
    finished_.assign(actions_.size(), false);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) {
        action->release();
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const FiniteTimeAction* action : actions_) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
        // Starting a child may stop the spawn, which clears the target; the remaining children
        // must then not start.
        if (!target_) {
            return;
        }
    }
}

void Spawn::stop() {
    for (FiniteTimeAction* action : actions_) {
        if (action->getTarget()) {
            action->stop();
        }
    }
    FiniteTimeAction::stop();
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        FiniteTimeAction* action = actions_[i];
        const float length = action->getDuration();
        if (length >= duration_) {
            // The longest actions follow the spawn's own progress, overshoot
            // included.
            action->update(t);
            continue;
        }
        // In a spawn of 4 s, an action of 1 s is at 0.4 when t is 0.1 and gets its final update
        // once t reaches 0.25.
        if (length <= 0 || time + kTimeEpsilon >= length) {
            if (!finished_[i]) {
                finished_[i] = true;
                action->update(1.0f);
            }
            continue;
        }
        // If the progress swings back before this action's end, it runs again and must be
        // completed again later.
        finished_[i] = false;
        action->update(static_cast<float>(time / length));
    }
}

} // namespace engine
