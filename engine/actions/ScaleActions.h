// Scaling a node over a duration, uniformly or per axis. ScaleTo ends on the
// given scale exactly; ScaleBy multiplies the scale the node has when the
// action starts.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : FiniteTimeAction(duration), argX_(scaleX), argY_(scaleY) {}

    float argX_, argY_; // as given to the factory
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;

private:
    ScaleBy(float duration, float factorX, float factorY) : ScaleTo(duration, factorX, factorY) {}
};

} // namespace engine
