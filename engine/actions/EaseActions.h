// The eases the game uses, each wrapping an inner finite action (see
// EaseAction): in, out and in-out with a rate (the exponent of the curve;
// rate 1 is linear), elastic-out with a period (the oscillation's period as
// a fraction of the duration; 0.3 by default) and bounce-out. Every factory
// returns null when the inner action is null. The curves are in Easing.h.
#pragma once

#include "engine/actions/EaseAction.h"

namespace engine {

class EaseIn : public EaseAction {
public:
    static EaseIn* create(FiniteTimeAction* action, float rate);
    float getRate() const { return rate_; }
    EaseIn* clone() const override;

protected:
    EaseIn(FiniteTimeAction* action, float rate) : EaseAction(action), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseOut : public EaseAction {
public:
    static EaseOut* create(FiniteTimeAction* action, float rate);
    float getRate() const { return rate_; }
    EaseOut* clone() const override;

protected:
    EaseOut(FiniteTimeAction* action, float rate) : EaseAction(action), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseInOut : public EaseAction {
public:
    static EaseInOut* create(FiniteTimeAction* action, float rate);
    float getRate() const { return rate_; }
    EaseInOut* clone() const override;

protected:
    EaseInOut(FiniteTimeAction* action, float rate) : EaseAction(action), rate_(rate) {}
    float ease(float t) const override;
    float rate_;
};

class EaseElasticOut : public EaseAction {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    static EaseElasticOut* create(FiniteTimeAction* action, float period = kDefaultPeriod);
    float getPeriod() const { return period_; }
    EaseElasticOut* clone() const override;

protected:
    EaseElasticOut(FiniteTimeAction* action, float period) : EaseAction(action), period_(period) {}
    float ease(float t) const override;
    float period_;
};

class EaseBounceOut : public EaseAction {
public:
    static EaseBounceOut* create(FiniteTimeAction* action);
    EaseBounceOut* clone() const override;

protected:
    explicit EaseBounceOut(FiniteTimeAction* action) : EaseAction(action) {}
    float ease(float t) const override;
};

} // namespace engine
