// Runs finite actions one after another on the same target.
//
// The sequence lasts the sum of its actions. Each action starts when the
// sequence reaches it (so a relative action starts from where the previous
// ones left the node) and is completed with update(1) before the next one
// begins, however large the frame step: time left over by one action flows
// into the next within the same step, and actions of duration 0 (callbacks)
// run exactly once when the sequence passes them. An ease that swings the
// sequence back (elastic) rewinds the interval actions it passes backwards;
// callbacks never run twice.
//
// If an action of the sequence stops the sequence (a callback that stops the
// node's actions or removes the node), the rest of that step is skipped.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <cstddef>
#include <vector>

namespace engine {

class Sequence : public FiniteTimeAction {
public:
    /// Null entries are skipped; an empty sequence lasts 0 s and does nothing.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions> static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Sequence() override;

    size_t getActionCount() const { return actions_.size(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;

private:
    explicit Sequence(std::vector<FiniteTimeAction*> actions);
    void startChild(size_t index);

    std::vector<FiniteTimeAction*> actions_; // retained
    std::vector<double> ends_;               // end time of each action, from the start
    std::vector<char> started_;              // bytes, not bits: read and set every frame
    size_t current_ = 0;                     // the action the last update ran
};

} // namespace engine
