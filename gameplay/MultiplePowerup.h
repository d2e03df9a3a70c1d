// The multiple powerup: a fan of 11 small cyan balls with white trails from
// where it was taken, from 50 degrees right of straight up to 50 degrees
// left of it, at ball speed. They hit tiles and take pickups like the lead
// ball, but they are not part of the volley: they do not delay the reload,
// and each one ends when it comes down.
//
// The balls and their trails are children of the field; nothing is kept
// here.
#pragma once

#include "gameplay/FieldGeometry.h"

#include "engine/core/Types.h"

#include <box2d/box2d.h>

namespace engine {
class Node;
}

namespace plinkzar {

class Ball;
class Bursts;
class FieldBodies;

class MultiplePowerup {
public:
    static constexpr int kPowerupBallCount = 11;

    MultiplePowerup(engine::Node& field, FieldBodies& bodies, Bursts& bursts,
                    const FieldGeometry& geometry);

    /// Launches the fan of powerup balls from position.
    void do_powerup_multiple(const engine::Vec2& position);
    /// A powerup ball came down at point (metres): it is finished at once,
    /// bursts, and goes with its trail half a second later.
    void landPowerupBall(Ball* ball, const b2Vec2& point, bool fireballVolley);

private:
    engine::Node& field_;
    FieldBodies& bodies_;
    Bursts& bursts_;
    FieldGeometry geometry_;
};

} // namespace plinkzar
