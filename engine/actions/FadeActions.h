// Changing a node's opacity (0 to 255) over a duration, from the opacity it
// has when the action starts. FadeIn goes to 255 and FadeOut to 0. The node's
// own opacity alone changes: opacity does not cascade to children.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <cstdint>

namespace engine {

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}

    uint8_t start_ = 255;
    uint8_t end_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace engine
