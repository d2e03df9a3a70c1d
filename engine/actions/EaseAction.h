// The base of the eases: wraps an inner finite action and passes it an eased
// progress, ease(t), instead of t. The duration is the inner action's. The
// curves themselves are in Easing.h; the concrete eases in EaseActions.h.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class EaseAction : public FiniteTimeAction {
public:
    ~EaseAction() override;

    FiniteTimeAction* getInnerAction() const { return inner_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    EaseAction* clone() const override = 0;

protected:
    /// action must not be null (the factories check); it is retained.
    explicit EaseAction(FiniteTimeAction* action);
    virtual float ease(float t) const = 0;

    FiniteTimeAction* inner_;
};

} // namespace engine
