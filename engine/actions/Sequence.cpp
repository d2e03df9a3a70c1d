#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) {
            kept.push_back(action);
        }
    }
    auto* sequence = new Sequence(std::move(kept));
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(std::vector<FiniteTimeAction*> actions)
    : FiniteTimeAction(0), actions_(std::move(actions)) {
    double total = 0;
    ends_.reserve(actions_.size());
    for (FiniteTimeAction* action : actions_) {
        action->retain();
        total += action->getDuration();
        ends_.push_back(total);
    }
    duration_ = static_cast<float>(total);
    started_.assign(actions_.size(), false);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) {
        action->release();
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const FiniteTimeAction* action : actions_) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    started_.assign(actions_.size(), false);
    current_ = 0;
}

void Sequence::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (started_[i] && actions_[i]->getTarget()) {
            actions_[i]->stop();
        }
    }
    FiniteTimeAction::stop();
}

void Sequence::startChild(size_t index) {
    if (!started_[index]) {
        started_[index] = true;
        actions_[index]->startWithTarget(target_);
    }
}

void Sequence::update(float t) {
    const size_t n = actions_.size();
    if (!target_ || n == 0) {
        return;
    }
    const double total = ends_.back();
    const double time = t == 1.0f ? total : static_cast<double>(t) * total;

    // The action that holds `time`: every action ending at or before it is
    // passed (actions of duration 0 at `time` included). The ends only grow,
    // so the search starts from the current action, which a frame rarely
    // moves by more than one: a long sequence costs no more per frame than
    // a short one.
    size_t index = std::min(current_, n - 1);
    while (index > 0 && !(time + kTimeEpsilon >= ends_[index - 1])) {
        --index;
    }
    while (index + 1 < n && time + kTimeEpsilon >= ends_[index]) {
        ++index;
    }

    if (index < current_) {
        // Swung back by an ease: put the passed-over actions back to their start.
        for (size_t i = current_; i > index; --i) {
            if (started_[i]) {
                actions_[i]->update(0.0f);
                if (!target_) {
                    return;
                }
            }
        }
        current_ = index;
    }
    while (current_ < index) {
        startChild(current_);
        if (!target_) {
            return;
        }
        actions_[current_]->update(1.0f);
        if (!target_) {
            return;
        }
        ++current_;
    }

    startChild(index);
    if (!target_) {
        return;
    }
    FiniteTimeAction* action = actions_[index];
    const double begin = index > 0 ? ends_[index - 1] : 0.0;
    const double length = action->getDuration();
    double local = 1.0;
    if (index == n - 1 && t == 1.0f) {
        local = 1.0;
    } else if (length > 0) {
        local = (time - begin) / length;
        if (index > 0) {
            local = std::max(local, 0.0);
        }
        if (index + 1 < n) {
            local = std::min(local, 1.0);
        }
    }
    action->update(static_cast<float>(local));
}

} // namespace engine
