// Changing a node's colour over a duration, channel by channel, from the
// colour it has when the action starts to the given one. Only the node's own
// colour changes: colour does not cascade to children.
#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Types.h"

namespace engine {

class TintTo : public FiniteTimeAction {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    TintTo(float duration, const Color3B& color) : FiniteTimeAction(duration), end_(color) {}

    Color3B start_;
    Color3B end_;
};

} // namespace engine
