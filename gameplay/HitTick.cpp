#include "gameplay/HitTick.h"

#include "gameplay/Ball.h"
#include "gameplay/BlockObject.h"
#include "gameplay/Board.h"
#include "gameplay/FieldTag.h"

#include "progress/SoundDirector.h"

#include <algorithm>

namespace plinkzar {

void HitTick::didHitObject(BlockObject* tile, KVPhysicsSprite* ballSprite, int volleyBalls) {
    Ball* ball = dynamic_cast<Ball*>(ballSprite);
    if (!tile || !ball) {
        return;
    }
    if (ball->getIsPowerupFireball()) {
        // A fireball takes what is left of the tile at once. A fireball can
        // pass through a tile more than once before the tick; what is already
        // pending is not taken (nor scored) twice.
        int pending = 0;
        for (const auto& d : tile->getDecreasers()) {
            pending += d->getIsPowerupBallHit() ? d->getDecrease() : 0;
        }
        const int rest = tile->getValue() - pending;
        if (rest > 0) {
            tile->add_value_to_decrease(rest, true);
        }
    } else if (ball->getIsPowerupBall()) {
        tile->add_value_to_decrease(std::max(1, volleyBalls / 3), true);
    } else {
        // The lead ball stands for every ball of its volley.
        tile->add_value_to_decrease(volleyBalls, false);
    }
}

void HitTick::update_hit_blocks(float dt) {
    hitTickTimer_ -= dt;
    hitSoundCooldown_ -= dt;
    // Four subtractions of a float 1/60 from 4/60 need not land exactly on
    // zero; the small tolerance keeps the tick on every fourth frame.
    if (hitTickTimer_ > dt * 0.01f) {
        return;
    }
    const std::vector<BlockObject*>& objects = board_.getFieldObjects();
    for (size_t i = 0; i < objects.size(); ++i) {
        BlockObject* object = objects[i];
        if (object->getIs_removed()) {
            continue;
        }
        if (object->hasPendingHits() && object->getValue() > 0) {
            if (hitSoundCooldown_ <= 0) {
                hitSoundCooldown_ = 2 * dt;
                SoundDirector::playSound(SOUND_GUN_FIRE);
            }
            const int taken = object->update_value_dicreases();
            if (taken > 0) {
                listener_.hitTickTook(taken);
            }
        }
        if (object->getValue() < 1 && getFieldTag(*object) != FieldTag::Finished) {
            setFieldTag(*object, FieldTag::Finished);
            if (object->getBody()) {
                object->getBody()->SetEnabled(false);
            }
            listener_.hitTickBroke(object);
        }
    }
    hitTickTimer_ = 4 * dt;
}

} // namespace plinkzar
