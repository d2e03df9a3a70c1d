// Waits: an action that lasts its duration and changes nothing. Used in
// sequences ("wait 0.5 s, then ...").
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);

    void update(float) override {}
    DelayTime* clone() const override;

private:
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
};

} // namespace engine
