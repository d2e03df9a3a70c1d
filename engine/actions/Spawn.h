// Runs finite actions at the same time on the same target.
//
// The spawn lasts as long as its longest action; all actions start together
// and each ends after its own duration, completed with update(1) once and
// then left alone (so a short fade does not keep re-applying its end value
// while a long move goes on). Actions of duration 0 run at the first step.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <cstddef>
#include <vector>

namespace engine {

class Spawn : public FiniteTimeAction {
public:
    /// Null entries are skipped; an empty spawn lasts 0 s and does nothing.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions> static Spawn* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Spawn() override;

    size_t getActionCount() const { return actions_.size(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;

private:
    explicit Spawn(std::vector<FiniteTimeAction*> actions);

    std::vector<FiniteTimeAction*> actions_; // retained
    std::vector<bool> finished_;
};

} // namespace engine
