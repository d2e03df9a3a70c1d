/*
 * Carries out what happens when a pickup is collected. Each collect method starts with take,
 * directly or through takePowerup, which drops the object from the board's list, removes its body
 * and tags it finished; a null result ends the method with no effect. After that the gain is
 * passed on: to the ball count, to one of the powerups, or to the listener for a coin. The flashes
 * and labels made on the way are children of the field and remove themselves.
 */
#include "gameplay/Pickups.h"

#include "gameplay/BallsCount.h"
#include "gameplay/BlockObject.h"
#include "gameplay/Board.h"
#include "gameplay/Bursts.h"
#include "gameplay/FieldLook.h"
#include "gameplay/FieldTag.h"
#include "gameplay/FireballPowerup.h"
#include "gameplay/FreezePowerup.h"
#include "gameplay/MultiplePowerup.h"
#include "gameplay/NodeSize.h"

#include "engine/actions/Actions.h"
#include "engine/core/Trace.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "progress/SoundDirector.h"

namespace plinkzar {

using namespace engine;

Pickups::Pickups(Node& field, Board& board, Bursts& bursts, BallsCount& ballsCount,
                 Powerups powerups, Listener& listener)
    : field_(field), board_(board), bursts_(bursts), ballsCount_(ballsCount), powerups_(powerups),
      listener_(listener) {}

BlockObject* Pickups::take(KVPhysicsSprite* sprite, bool keepSprite) {
    // dynamic_cast yields null both for a null sprite and for one that is not a BlockObject, so
    // either leaves the board untouched.
    BlockObject* pickup = dynamic_cast<BlockObject*>(sprite);
    if (!pickup) {
        return nullptr;
    }
    board_.removeFieldObjectFromList(pickup);
    if (keepSprite) {
        pickup->removeBody();
    } else {
        pickup->removeBodyAndSprite();
    }
    setFieldTag(*pickup, FieldTag::Finished);
    return pickup;
}

// The position is read before take acts on the sprite, and the trace is written only when
// something was really taken.
BlockObject* Pickups::takePowerup(KVPhysicsSprite* sprite, const char* type) {
    // Where it was taken, in world points: what its collect effect shows
    // there can be found in a screenshot.
    const Vec2 world = sprite ? field_.convertToWorldSpace(sprite->getPosition()) : Vec2();
    BlockObject* pickup = take(sprite);
    if (pickup) {
        Trace::event("powerup", {{"type", type}, {"x", world.x}, {"y", world.y}});
    }
    return pickup;
}

void Pickups::collectCoin(KVPhysicsSprite* sprite) {
    // The coin keeps its node, because the node itself plays the collect animation below and then
    // removes itself.
    BlockObject* coin = take(sprite, true);
    if (!coin) {
        return;
    }
    const Vec2 position = coin->getPosition();
    const Vec2 world = field_.convertToWorldSpace(position);
    // Measured before the animation enlarges the coin, so the listener gets the width it had when
    // taken.
    const float width = getOnScreenWidth(*coin);
    // The intro pop from PatternFeed may still be running, and its ScaleTo would work against the
    // ScaleBy below.
    coin->stopAllActions();
    coin->runAction(
        Sequence::create(Spawn::create(ScaleBy::create(0.35f, 2.0f), FadeTo::create(0.35f, 0)),
                         RemoveSelf::create()));
    bursts_.do_coin_collect_effect_block_explode(position, coin);
    Trace::event("coin_collected", {{"x", world.x}, {"y", world.y}});
    listener_.pickupsCoinCollected(world, width);
}

void Pickups::collectBall(KVPhysicsSprite* sprite) {
    BlockObject* pickup = take(sprite);
    if (!pickup) {
        return;
    }
    const Vec2 position = pickup->getPosition();
    const float width = getOnScreenWidth(*pickup);
    // Adding the ball first lets the trace at the end report the new total.
    ballsCount_.addOne();
    bursts_.do_ball_collect_effect_block_explode(position, pickup);

    Sprite* flash = Sprite::create("circle_0.png");
    scaleToWidth(*flash, width);
    flash->setColor(Color3B::white());
    flash->setPosition(position);
    field_.addChild(flash, 1);
    flash->runAction(Sequence::create(ScaleTo::create(0.15f, 0.0f), RemoveSelf::create()));

    Label* plusOne = Label::createWithTTF("+1", kFieldFont, 1.25f * width);
    plusOne->setColor(Color3B::white());
    plusOne->setPosition(position);
    field_.addChild(plusOne, 1);
    // The label holds for 0.5 s and fades over 0.275 s, so it is gone after 0.775 s, long after
    // the flash has shrunk away in 0.15 s.
    plusOne->runAction(
        Sequence::create(DelayTime::create(0.5f), FadeTo::create(0.275f, 0), RemoveSelf::create()));
    Trace::event("ball_collected", {{"balls", ballsCount_.getCount()}});
}

void Pickups::collectFreeze(KVPhysicsSprite* sprite) {
    BlockObject* pickup = takePowerup(sprite, "freeze");
    if (!pickup) {
        return;
    }
    bursts_.do_powerup_collect_effect(pickup->getPosition());
    powerups_.freeze.do_powerup_freeze();
    SoundDirector::playSound(SOUND_POWERUP_FREEZE);
}

// The ball is handed on to the powerup; unlike the other two powerups, no burst or sound is
// started here.
void Pickups::collectFireball(KVPhysicsSprite* sprite, Ball* ball) {
    if (takePowerup(sprite, "fireball")) {
        powerups_.fireball.collect(ball);
    }
}

void Pickups::collectMultiple(KVPhysicsSprite* sprite) {
    BlockObject* pickup = takePowerup(sprite, "multiple");
    if (!pickup) {
        return;
    }
    // The burst and the fan share this point, so the new balls start where the pickup was.
    const Vec2 position = pickup->getPosition();
    bursts_.do_powerup_collect_effect(position);
    powerups_.multiple.do_powerup_multiple(position);
    SoundDirector::playSound(SOUND_POWERUP_MULTIPLE);
}

} // namespace plinkzar
