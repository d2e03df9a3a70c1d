// Moving a node's position (in its parent's points) over a duration.
//
// MoveTo goes from wherever the node is when the action starts to an
// absolute point and ends exactly on it. MoveBy goes by a displacement from
// the start; if something else moves the node meanwhile (another MoveBy, a
// physics body), MoveBy keeps that movement and adds its own on top, so two
// MoveBy actions run at once add up.
#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/core/Types.h"

namespace engine {

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

private:
    MoveTo(float duration, const Vec2& position) : FiniteTimeAction(duration), end_(position) {}

    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

private:
    MoveBy(float duration, const Vec2& delta) : FiniteTimeAction(duration), delta_(delta) {}

    Vec2 delta_;
    Vec2 start_; // moved along with any outside movement
    Vec2 last_;  // the position this action set last
};

} // namespace engine
