#include "gameplay/FieldContacts.h"

#include "gameplay/Ball.h"
#include "gameplay/BlockObject.h"
#include "gameplay/Bursts.h"
#include "gameplay/FieldBounds.h"
#include "gameplay/FieldContactSides.h"
#include "gameplay/FireballPowerup.h"
#include "gameplay/Gun.h"
#include "gameplay/HitTick.h"
#include "gameplay/MultiplePowerup.h"
#include "gameplay/Pickups.h"
#include "gameplay/Volley.h"

#include "progress/SoundDirector.h"

namespace plinkzar {

void FieldContacts::collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point) {
    if (!a || !b || a->getIs_removed() || b->getIs_removed()) {
        return;
    }
    const FieldContactSides sides = FieldContactSides::sort_contact_sides(a, b);
    Ball* ball = sides.ball;
    if (!ball) {
        return;
    }
    if (sides.coin) {
        parts_.pickups.collect_coin(sides.coin);
    }
    if (sides.floor || sides.arc) {
        ball_came_down(ball, point);
    }
    if (sides.ballPickup) {
        parts_.pickups.collect_ball(sides.ballPickup);
    }
    if (sides.freeze) {
        parts_.pickups.collect_freeze(sides.freeze);
    }
    if (sides.fireball) {
        parts_.pickups.collect_fireball(sides.fireball, ball);
    }
    if (sides.multiple) {
        parts_.pickups.collect_multiple(sides.multiple);
    }
    if (sides.tile) {
        ball_hit_tile(sides.tile, ball);
    }
}

void FieldContacts::ball_came_down(Ball* ball, b2Vec2 point) {
    bool landed = true;
    if (ball->getIsPowerupBall()) {
        parts_.multiple.land_powerup_ball(ball, point, parts_.fireball.isFireballVolley());
    } else {
        landed = lead_ball_landed(ball, point);
    }
    if (landed && parts_.fireball.isFireballVolley()) {
        SoundDirector::playSound(SOUND_FIREBALL_TOUCHES_GUN);
    }
}

bool FieldContacts::lead_ball_landed(Ball* ball, b2Vec2 point) {
    if (!parts_.volley.land_lead_ball(ball, point, parts_.bounds.getArcCenter())) {
        return false;
    }
    parts_.fireball.put_out(ball);
    parts_.gun.setReloaded(false);
    parts_.bursts.do_floor_wall_hit_explode(parts_.volley.getLandingPoint(),
                                            parts_.fireball.isFireballVolley());
    return true;
}

void FieldContacts::ball_hit_tile(KVPhysicsSprite* tile, Ball* ball) {
    if (ball == parts_.volley.getLeadBall()) {
        parts_.volley.lead_ball_hit_tile();
    }
    if (auto* block = dynamic_cast<BlockObject*>(tile)) {
        HitTick::didHitObject(block, ball, parts_.volley.getVolleyBalls());
    }
}

} // namespace plinkzar
