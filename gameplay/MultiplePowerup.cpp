/*
 * Builds a volley of extra balls, sends them off, and retires one once it has landed. Each ball is
 * made in a fixed order: node into the field, tag and trail, look, and last the physics body,
 * which gets its velocity as soon as it exists. Retiring takes the body away first and leaves the
 * node hidden until a timed action removes it.
 */
#include "gameplay/MultiplePowerup.h"

#include "gameplay/Ball.h"
#include "gameplay/Bursts.h"
#include "gameplay/FieldBodies.h"
#include "gameplay/FieldLook.h"
#include "gameplay/FieldTag.h"
#include "gameplay/NodeSize.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "progress/Shop.h"

#include <cmath>

namespace plinkzar {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

} // namespace

MultiplePowerup::MultiplePowerup(engine::Node& field, FieldBodies& bodies, Bursts& bursts,
                                 const FieldGeometry& geometry)
    : field_(field), bodies_(bodies), bursts_(bursts), geometry_(geometry) {}

void MultiplePowerup::do_powerup_multiple(const engine::Vec2& position) {
    const float size = 0.85f * geometry_.getBallWidth();
    const float speed = geometry_.getBallSpeed();
    for (int i = 0; i < kPowerupBallCount; ++i) {
        const float angle = float(-50 + 10 * i);
        Ball* ball = Ball::createWithSize(engine::Size(size, size));
        if (!ball) {
            continue;
        }
        field_.addChild(ball, 4);
        setFieldTag(*ball, FieldTag::Ball);
        ball->setPosition(position);
        ball->setIsPowerupBall(true);
        ball->add_tail();
        if (engine::Sprite* look = ball->getBallSprite()) {
            look->setTexture(Shop::getItemImgPath(SHOP_ITEM_BALL_WHITE));
            scaleToWidth(*look, size);
            look->setColor(kCyan);
            look->setOpacity(255);
        }

        b2Body* body = bodies_.addBallBody(*ball, position, size);
        // The sign is flipped because the sine gives the sideways part: i = 0 has angle -50, so a
        // is +50 degrees and the ball leaves to the right; i = 5 goes straight up.
        const float a = -angle * kDegrees;
        body->SetLinearVelocity(b2Vec2(std::sin(a) * speed, std::cos(a) * speed));
    }
}

void MultiplePowerup::landPowerupBall(Ball* ball, const b2Vec2& point, bool fireballVolley) {
    setFieldTag(*ball, FieldTag::Finished);
    ball->removeBody();
    ball->setVisible(false);
    bursts_.do_floor_wall_hit_explode(engine::Vec2(point.x * KVPhysicsSprite::kPointsPerMetre,
                                                   point.y * KVPhysicsSprite::kPointsPerMetre),
                                      fireballVolley);
    // The ball itself runs this sequence, and the callback works on that same ball, so removeTail
    // has to come before RemoveSelf.
    ball->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([ball] { ball->removeTail(); }),
        engine::RemoveSelf::create()));
}

} // namespace plinkzar
