/*
 * Routes each new contact to the part of the field that answers for it. The pair is first filtered
 * and sorted, and nothing goes on without a ball. Landings then split by kind of ball, and tile
 * hits are passed to the volley's flight rules and the hit records. The handler keeps no state of
 * its own beyond its references to the parts.
 */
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
    const FieldContactSides sides = FieldContactSides::sortContactSides(a, b);
    Ball* ball = sides.ball;
    if (!ball) {
        return;
    }
    if (sides.coin) {
        parts_.pickups.collectCoin(sides.coin);
    }
    if (sides.floor || sides.arc) {
        ballCameDown(ball, point);
    }
    if (sides.ballPickup) {
        parts_.pickups.collectBall(sides.ballPickup);
    }
    if (sides.freeze) {
        parts_.pickups.collectFreeze(sides.freeze);
    }
    if (sides.fireball) {
        parts_.pickups.collectFireball(sides.fireball, ball);
    }
    if (sides.multiple) {
        parts_.pickups.collectMultiple(sides.multiple);
    }
    if (sides.tile) {
        ballHitTile(sides.tile, ball);
    }
}

// A powerup ball always counts as landed here, while the lead ball counts only when the volley
// accepts the landing; a repeated floor contact therefore makes no second sound.
void FieldContacts::ballCameDown(Ball* ball, b2Vec2 point) {
    bool landed = true;
    if (ball->getIsPowerupBall()) {
        parts_.multiple.landPowerupBall(ball, point, parts_.fireball.isFireballVolley());
    } else {
        landed = leadBallLanded(ball, point);
    }
    if (landed && parts_.fireball.isFireballVolley()) {
        SoundDirector::playSound(SOUND_FIREBALL_TOUCHES_GUN);
    }
}

bool FieldContacts::leadBallLanded(Ball* ball, b2Vec2 point) {
    // The volley decides whether this is a real landing and must be asked first: the steps below
    // run only if it accepts, and the burst uses its landing point.
    if (!parts_.volley.landLeadBall(ball, point, parts_.bounds.getArcCenter())) {
        return false;
    }
    parts_.fireball.putOut(ball);
    parts_.gun.setReloaded(false);
    parts_.bursts.do_floor_wall_hit_explode(parts_.volley.getLandingPoint(),
                                            parts_.fireball.isFireballVolley());
    return true;
}

void FieldContacts::ballHitTile(KVPhysicsSprite* tile, Ball* ball) {
    if (ball == parts_.volley.getLeadBall()) {
        parts_.volley.leadBallHitTile();
    }
    // A side tagged as a tile that is not a BlockObject gives null here, and no hit is recorded.
    if (auto* block = dynamic_cast<BlockObject*>(tile)) {
        HitTick::didHitObject(block, ball, parts_.volley.getVolleyBalls());
    }
}

} // namespace plinkzar
