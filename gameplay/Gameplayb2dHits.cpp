// What happens when a ball touches something: pickups collected, hits
// recorded on tiles and counted down by the hit tick, the three powerups,
// and the particle bursts that go with all of it. The dispatch of a contact
// to these handlers, and the volley's own landing, live in Gameplayb2d.cpp.
#include "gameplay/Gameplayb2d.h"

#include "gameplay/BlockObject.h"

#include "progress/Shop.h"
#include "progress/SoundDirector.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/scene/Label.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace plinkzar;

using namespace engine;

namespace {

// Turns contacts into effects by two routes. A pickup or coin acts at once: its handler takes it
// off the field's list, drops its body, tags it finished and starts the matching powerup, count or
// burst. A hit on a tile only queues an amount in didHitObject; update_hit_blocks, which counts
// frames by its dt, takes the queued amounts off on every fourth call, scores them and bursts
// tiles that reach zero. The flag fireballVolley links the fireball pickup to the bursts, which
// read it for colour and size. Burst particles are children of the field that remove themselves
// when their actions end.
constexpr float kPoints = KVPhysicsSprite::kPointsPerMetre;
constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.0f;

constexpr Color3B kGold{252, 178, 0};
constexpr Color3B kCyan{55, 233, 220};
constexpr Color3B kDustGrey{150, 150, 150};
constexpr std::array<Color3B, 3> kFireballColors = {{{255, 0, 0}, {255, 154, 0}, {255, 89, 0}}};

constexpr float kFreezeSeconds = 8.0f;
constexpr int kFreezeActionTag = 100;
// Three blinks of two halves last 2.5 s, the same 2.5 that do_powerup_freeze takes off the hold;
// change the two together.
constexpr float kFreezeBlinkHalf = 0.41666666f;
// Eleven balls 10 degrees apart fill the fan from -50 to 50 degrees. Another count makes it
// lopsided unless the start angle in do_powerup_multiple changes too.
constexpr int kPowerupBallCount = 11;
// Ball.cpp schedules a ball's trail under this key.
constexpr const char* kTailUpdateKey = "update_tail";
constexpr float kEaseRate = 2.2f;

// A uniform number between lo and hi, drawn anew for each use.
float r(float lo, float hi) {
    return lo + (hi - lo) * Random::getInstance().unit();
}

Color3B fireballColor() {
    return kFireballColors[static_cast<size_t>(Random::getInstance().intInRange(0, 2))];
}

float onScreenWidth(const Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

// Null for a sprite that is no BlockObject; the contact handlers then return without doing
// anything.
BlockObject* asBlock(KVPhysicsSprite* sprite) {
    return dynamic_cast<BlockObject*>(sprite);
}

// A burst target: from the centre along theta (degrees from straight up),
// with the target's height stretched a little.
Vec2 burstTarget(Vec2 centre, float thetaDegrees, float distance) {
    Vec2 t = centre +
             Vec2(std::sin(thetaDegrees * kDegrees), std::cos(thetaDegrees * kDegrees)) * distance;
    // Scales the whole y coordinate, not just the offset from the centre: a target at y = 400
    // moves to 410, one at 800 to 820.
    t.y *= 1.025f;
    return t;
}

// Sends a particle out to target while it shrinks to nothing, then removes it.
void flyAndShrink(Node* particle, Vec2 target, float moveTime, float shrinkTime,
                  float fadeTime = 0.0f) {
    std::vector<FiniteTimeAction*> parts = {
        EaseOut::create(MoveTo::create(moveTime, target), kEaseRate),
        EaseInOut::create(ScaleTo::create(shrinkTime, 0.0f), kEaseRate)};
    if (fadeTime > 0.0f) {
        parts.push_back(FadeTo::create(fadeTime, 0));
    }
    // A Spawn lasts as long as its longest part, so the particle is removed only after move,
    // shrink and fade have all ended.
    particle->runAction(Sequence::create(Spawn::create(parts), RemoveSelf::create()));
}

// A "circle_0.png" dot of that width and colour.
Sprite* makeDot(float width, Color3B color) {
    Sprite* dot = Sprite::create("circle_0.png");
    float own = dot->getContentSize().width;
    if (own > 0.0f) {
        dot->setScale(width / own);
    }
    dot->setColor(color);
    return dot;
}

} // namespace

// --- contacts -----------------------------------------------------------------

void Gameplayb2d::contact_collect_coin(KVPhysicsSprite* coinSprite, Ball*) {
    BlockObject* coin = asBlock(coinSprite);
    if (!coin) {
        return;
    }
    // Position and width are read before the coin starts to grow, so the delegate gets the size it
    // had when it was touched.
    const Vec2 position = coin->getPosition();
    const Vec2 world = convertToWorldSpace(position);
    const float width = onScreenWidth(coin);
    removeFieldObjectFromList(coin);
    // Only the body goes now. The sprite stays to swell to twice its size and fade over 0.35 s,
    // and then removes itself, so the coin can still be handed to the burst below.
    coin->removeBody();
    coin->setTag(FIELD_TAG_FINISHED);
    coin->stopAllActions();
    coin->runAction(
        Sequence::create(Spawn::create(ScaleBy::create(0.35f, 2.0f), FadeTo::create(0.35f, 0)),
                         RemoveSelf::create()));
    do_coin_collect_effect_block_explode(position, coin);
    Trace::event("coin_collected", {{"x", world.x}, {"y", world.y}});
    if (delegate) {
        delegate->gameplay_coin_collect(world, width);
    }
}

void Gameplayb2d::contact_powerup_ball_landed(Ball* ball, b2Vec2 point) {
    ball->setTag(FIELD_TAG_FINISHED);
    ball->removeBody();
    ball->setVisible(false);
    // Box2D reports the contact point in metres, while nodes are placed in points.
    do_floor_wall_hit_explode(Vec2(point.x * kPoints, point.y * kPoints));
    // The hidden ball stays for half a second so that its trail does not vanish with it. The
    // trail's update is unscheduled before the trail is removed, so it cannot run on a node that
    // is gone; the ball itself goes last.
    ball->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([ball] {
                                         ball->unschedule(kTailUpdateKey);
                                         if (ball->tail) {
                                             ball->tail->removeFromParent();
                                             ball->tail = nullptr;
                                         }
                                     }),
                                     RemoveSelf::create()));
}

void Gameplayb2d::contact_collect_ball_pickup(KVPhysicsSprite* sprite, Ball*) {
    BlockObject* pickup = asBlock(sprite);
    if (!pickup) {
        return;
    }
    const Vec2 position = pickup->getPosition();
    const float width = onScreenWidth(pickup);
    removeFieldObjectFromList(pickup);
    pickup->removeBodyAndSprite();
    pickup->setTag(FIELD_TAG_FINISHED);
    // Only the stock of balls grows here. Hits are worth volleyBalls, which this handler leaves
    // alone, so a volley of 10 already in flight still hits for 10.
    ballsCount += 1;
    refresh_ballscount_label(ballsCount);
    do_ball_collect_effect_block_explode(position, pickup);

    Sprite* flash = makeDot(width, Color3B::white());
    flash->setPosition(position);
    addChild(flash, 1);
    flash->runAction(Sequence::create(ScaleTo::create(0.15f, 0.0f), RemoveSelf::create()));

    Label* plusOne = Label::createWithTTF("+1", kFontFile, 1.25f * width);
    plusOne->setColor(Color3B::white());
    plusOne->setPosition(position);
    addChild(plusOne, 1);
    plusOne->runAction(
        Sequence::create(DelayTime::create(0.5f), FadeTo::create(0.275f, 0), RemoveSelf::create()));
    Trace::event("ball_collected", {{"balls", ballsCount}});
}

void Gameplayb2d::contact_collect_freeze(KVPhysicsSprite* sprite, Ball*) {
    BlockObject* pickup = asBlock(sprite);
    if (!pickup) {
        return;
    }
    do_powerup_collect_effect(pickup->getPosition());
    removeFieldObjectFromList(pickup);
    pickup->removeBodyAndSprite();
    pickup->setTag(FIELD_TAG_FINISHED);
    Trace::event("powerup", {{"type", "freeze"}});
    do_powerup_freeze();
    SoundDirector::playSound(SOUND_POWERUP_FREEZE);
}

void Gameplayb2d::contact_collect_fireball(KVPhysicsSprite* sprite, Ball* ball) {
    BlockObject* pickup = asBlock(sprite);
    if (!pickup) {
        return;
    }
    fireballArmed = true;
    fireballVolley = true;
    // The ball must not be null. If it is one of the small powerup balls, it hits as a fireball
    // from now on, because didHitObject tests the fireball flag first; do_powerup_fireball below
    // marks the lead ball as well.
    ball->setIsPowerupFireball(true);
    removeFieldObjectFromList(pickup);
    pickup->removeBodyAndSprite();
    pickup->setTag(FIELD_TAG_FINISHED);
    Trace::event("powerup", {{"type", "fireball"}});
    do_powerup_fireball();
    SoundDirector::playSound(SOUND_FIREBALL_COLLIDE);
}

void Gameplayb2d::contact_collect_multiple(KVPhysicsSprite* sprite, Ball*) {
    BlockObject* pickup = asBlock(sprite);
    if (!pickup) {
        return;
    }
    // Copied before the pickup is taken apart, as the new balls start from this point.
    const Vec2 position = pickup->getPosition();
    do_powerup_collect_effect(position);
    removeFieldObjectFromList(pickup);
    pickup->removeBodyAndSprite();
    pickup->setTag(FIELD_TAG_FINISHED);
    Trace::event("powerup", {{"type", "multiple"}});
    do_powerup_multiple(position);
    SoundDirector::playSound(SOUND_POWERUP_MULTIPLE);
}

void Gameplayb2d::contact_hit_tile(KVPhysicsSprite* sprite, Ball* ball) {
    if (BlockObject* tile = asBlock(sprite)) {
        didHitObject(tile, ball);
    }
}

// --- hits ---------------------------------------------------------------------

void Gameplayb2d::didHitObject(BlockObject* tile, KVPhysicsSprite* ballSprite) {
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
        // With a value of 20 and 5 pending, 15 are queued. If the fireball touches the tile again
        // before the tick, 20 are pending, the rest is 0 and nothing is added. Only entries with
        // getIsPowerupBallHit set count as pending.
        const int rest = tile->getValue() - pending;
        if (rest > 0) {
            tile->add_value_to_decrease(rest, true);
        }
    } else if (ball->getIsPowerupBall()) {
        // A small ball is worth a third of the volley, rounded down but at least 1: a volley of 10
        // gives 3, a volley of 2 gives 1.
        tile->add_value_to_decrease(std::max(1, volleyBalls / 3), true);
    } else {
        // The lead ball stands for every ball of its volley.
        tile->add_value_to_decrease(volleyBalls, false);
    }
}

void Gameplayb2d::update_hit_blocks(float dt) {
    hitTickTimer -= dt;
    hitSoundCooldown -= dt;
    // Four subtractions of a float 1/60 from 4/60 need not land exactly on
    // zero; the small tolerance keeps the tick on every fourth frame.
    if (hitTickTimer > dt * 0.01f) {
        return;
    }
    // The size is read afresh on each pass, so an object added to the list during the loop does
    // not upset it.
    for (size_t i = 0; i < fieldObjects.size(); ++i) {
        BlockObject* object = fieldObjects[i];
        if (object->getIs_removed()) {
            continue;
        }
        if (object->hasPendingHits() && object->getValue() > 0) {
            // The first tile hit in a tick sets the cooldown above zero, which silences the other
            // tiles of that tick. It runs out after two frames, well before the next tick, so each
            // tick with hits makes one sound.
            if (hitSoundCooldown <= 0) {
                hitSoundCooldown = 2 * dt;
                SoundDirector::playSound(SOUND_GUN_FIRE);
            }
            do_tile_hit_effect(object->getPosition(), object);
            // The score grows by what the tile reports as taken, which is why the call's result is
            // used and not the queued amounts.
            const int taken = object->update_value_dicreases();
            if (taken > 0) {
                add_score(taken);
            }
        }
        // Checked for objects without pending hits too. The finished tag is set first and guards
        // the burst, so an object that stays in the list on later ticks does not explode again.
        if (object->getValue() < 1 && object->getTag() != FIELD_TAG_FINISHED) {
            object->setTag(FIELD_TAG_FINISHED);
            if (object->body) {
                // Disabling takes the body out of collisions without destroying it. Box2D forbids
                // this while the world is stepping, so the tick must not be run from inside a
                // contact callback.
                object->body->SetEnabled(false);
            }
            do_effect_block_explode(object->getPosition(), object);
        }
    }
    // Set anew rather than added to, so a small rounding rest does not carry over into the next
    // four frames.
    hitTickTimer = 4 * dt;
}

void Gameplayb2d::do_tile_hit_effect(Vec2, BlockObject*) {}

// --- powerups -------------------------------------------------------------------

void Gameplayb2d::do_powerup_freeze() {
    // Freezes add up: one collected with 3 s left gives 11 s. A time that has run out, even below
    // zero, starts again at exactly 8.
    freezeTime = freezeTime <= 0 ? kFreezeSeconds : freezeTime + kFreezeSeconds;
    const float W = getContentSize().width;
    const float H = getContentSize().height;
    // Made on the first freeze and kept; afterwards it is only hidden and shown again.
    if (!freezeOverlay) {
        freezeOverlay = Sprite::create("powerups/freeze.png");
        const float own = freezeOverlay->getContentSize().width;
        if (own > 0.0f) {
            freezeOverlay->setScale(getContainer()->getContentSize().width / own);
        }
        freezeOverlay->setAnchorPoint(Vec2(0.5f, 1.0f));
        freezeOverlay->setPosition(Vec2(W * 0.5f, H - H * 0.08f));
        freezeOverlay->setOpacity(0);
        addChild(freezeOverlay, 3);
    }
    // A show still running from an earlier freeze is stopped first, or both would drive the
    // opacity and the old one would hide the overlay too soon.
    freezeOverlay->stopActionByTag(kFreezeActionTag);
    freezeOverlay->setVisible(true);
    // Full for most of the freeze, then three slow blinks and a fade that
    // end with it.
    const float hold = std::max(0.0f, freezeTime - 0.1f - 2.5f - 0.3f);
    Action* show =
        Sequence::create(FadeTo::create(0.1f, 255), DelayTime::create(hold),
                         Repeat::create(Sequence::create(FadeTo::create(kFreezeBlinkHalf, 150),
                                                         FadeTo::create(kFreezeBlinkHalf, 255)),
                                        3),
                         FadeTo::create(0.3f, 0), Hide::create());
    show->setTag(kFreezeActionTag);
    freezeOverlay->runAction(show);
}

void Gameplayb2d::do_powerup_multiple(Vec2 position) {
    const float size = 0.85f * getBallWidth();
    const float speed = getBallSpeed();
    for (int i = 0; i < kPowerupBallCount; ++i) {
        const float angle = float(-50 + 10 * i);
        Ball* ball = Ball::createWithSize(Size(size, size));
        if (!ball) {
            continue;
        }
        // These balls become children of the field but, unlike those from add_ball, are not
        // entered in the balls list.
        addChild(ball, 4);
        ball->setTag(FIELD_TAG_BALL);
        ball->setPosition(position);
        ball->setIsPowerupBall(true);
        ball->add_tail();
        if (ball->ballSprite) {
            ball->ballSprite->setTexture(Shop::getItemImgPath(SHOP_ITEM_BALL_WHITE));
            // Read after the change of picture, so the scale fits the new picture's width.
            const float own = ball->ballSprite->getContentSize().width;
            if (own > 0.0f) {
                ball->ballSprite->setScale(size / own);
            }
            ball->ballSprite->setColor(kCyan);
            ball->ballSprite->setOpacity(255);
        }

        b2Body* body = add_ball_body(ball, position, size);
        const float a = -angle * kDegrees;
        // The sign is turned, so the first ball leaves 50 degrees to the right of straight up, the
        // sixth straight up and the last 50 degrees to the left. Sine and cosine of one angle give
        // every ball the same speed.
        body->SetLinearVelocity(b2Vec2(std::sin(a) * speed, std::cos(a) * speed));
    }
}

namespace {

// Touches tiles only, so pickups keep their fixtures as they are. A sensor still reports that a
// contact began but does not push the ball back, so a fireball flies through a tile and its hit is
// still counted.
void setTileSensors(const std::vector<BlockObject*>& objects, bool sensor) {
    for (BlockObject* object : objects) {
        if (!object->is_a_tile_block() || object->getIs_removed() || !object->body) {
            continue;
        }
        for (b2Fixture* f = object->body->GetFixtureList(); f; f = f->GetNext()) {
            f->SetSensor(sensor);
        }
    }
}

} // namespace

void Gameplayb2d::do_powerup_fireball() {
    SoundDirector::playSound(SOUND_POWERUP_FIREBALL);
    // A lead ball that already has a flame or a trail gets no second one when another fireball is
    // collected in the same volley.
    if (leadBall && !leadBall->fireballAnimation && !leadBall->tail) {
        leadBall->add_fireball_tail(true);
    }
    // Balls now pass through every tile on the field; tiles made from now on
    // stay solid.
    setTileSensors(fieldObjects, true);
    if (leadBall) {
        leadBall->setIsPowerupFireball(true);
    }
}

// Undoes the look of the lead ball and makes the tiles solid again. It leaves fireballArmed,
// fireballVolley and the ball's own fireball flag untouched.
void Gameplayb2d::disable_powerup_fireball() {
    if (leadBall) {
        if (leadBall->fireballAnimation) {
            leadBall->fireballAnimation->removeFromParent();
            leadBall->fireballAnimation = nullptr;
        }
        if (MotionStreak* trail = leadBall->tail) {
            // The ball lets go of the trail at once, while the streak stays on screen for one more
            // second before it removes itself.
            leadBall->tail = nullptr;
            Ball* lead = leadBall;
            lead->scheduleOnce(
                [lead](float) {
                    // By the time this runs the ball may have been given a new tail; the update is
                    // stopped only if it has not.
                    if (!lead->tail) {
                        lead->unschedule(kTailUpdateKey);
                    }
                },
                0.01f, "fireball_tail_stop");
            trail->runAction(Sequence::create(DelayTime::create(1.0f), RemoveSelf::create()));
        }
    }
    setTileSensors(fieldObjects, false);
}

void Gameplayb2d::activate_fireball_gun(bool on) {
    // Recorded even while there is no gun holder; the box itself can only be shown once the holder
    // exists. Calling it twice with the same value adds or removes nothing more.
    fireballArmed = on;
    if (!gunHolder) {
        return;
    }
    if (!on) {
        if (fireballBox) {
            fireballBox->removeFromParent();
            fireballBox = nullptr;
        }
        return;
    }
    if (fireballBox) {
        return;
    }
    SkeletonAnimation* box = Ball::makeSkeleton("fireball_box");
    if (!box) {
        return;
    }
    box->clearTracks();
    box->advance(0);
    const Size holder = gunHolder->getContentSize();
    float own = box->getContentSize().width;
    // Where the content size is empty, the bounding box supplies the width. If that is empty too,
    // the box keeps its own scale.
    if (own <= 0) {
        own = box->getBoundingBox().size.width;
    }
    if (own > 0) {
        box->setScale(holder.width / own);
    }
    box->setPosition(holder.width * 0.5f, holder.height * 1.2f);
    gunHolder->addChild(box, -1);
    box->setTimeScale(1);
    box->setAnimation(0, "box_fire_no_ball", true);
    // Stored only once the box is complete, so a skeleton that could not be made leaves this null
    // and the next call tries again.
    fireballBox = box;
}

// --- bursts -----------------------------------------------------------------------

void Gameplayb2d::do_effect_block_explode(Vec2 centre, BlockObject* tile) {
    SoundDirector::playSound(SOUND_TILE_POP);
    const float Wc = getContainer()->getContentSize().width;
    // Without a tile the burst is white and sized from the height of a line of blocks.
    const float w = tile ? onScreenWidth(tile) : get_blocks_line_height();
    const Color3B tileColor = tile ? tile->getColor() : Color3B::white();
    // Twenty squares 18 degrees apart make a full circle. For a tile 100 wide their sides are 5 to
    // 20, or 8 to 25 in a fireball volley.
    for (int i = 0; i < 20; ++i) {
        const float side = fireballVolley ? w * 0.1f * r(0.8f, 2.5f) : w * 0.1f * r(0.5f, 2.0f);
        Sprite* square = Sprite::create();
        square->setTextureRect(Rect(0, 0, side, side));
        square->setColor(fireballVolley ? fireballColor() : tileColor);
        square->setPosition(centre);
        addChild(square, 1);
        // The move takes 1.5 to 2 s but the shrink at most about 1.17 s, so a square is gone from
        // sight before it reaches its target.
        flyAndShrink(square, burstTarget(centre, float(i) * 18.0f, Wc * 0.25f * r(0.65f, 1.0f)),
                     r(1.5f, 2.0f), r(0.4f, 1.0f) * 1.75f / 1.5f);
    }
}

namespace {

// Four dots leave up, right, down and left, each 0.75 to 2 times the base width: a base of 8 gives
// 6 to 16. The ball, coin and powerup bursts share it and differ in colour and base width.
void dotBurst(Node* field, Vec2 centre, float Wc, float baseWidth, Color3B color) {
    for (int i = 0; i < 4; ++i) {
        Sprite* dot = makeDot(baseWidth * r(0.75f, 2.0f), color);
        dot->setPosition(centre);
        field->addChild(dot, 1);
        flyAndShrink(dot, burstTarget(centre, float(i) * 90.0f, Wc * 0.1f * r(0.5f, 1.0f)),
                     r(0.75f, 2.0f), r(0.4f, 1.0f) * 0.5f);
    }
}

} // namespace

void Gameplayb2d::do_ball_collect_effect_block_explode(Vec2 centre, BlockObject* pickup) {
    SoundDirector::playSound(SOUND_COL_BALL);
    // The ball width stands in when no pickup is given, so the burst can be shown without one.
    const float width = pickup ? onScreenWidth(pickup) : getBallWidth();
    dotBurst(this, centre, getContainer()->getContentSize().width, 0.2f * width, Color3B::white());
}

void Gameplayb2d::do_coin_collect_effect_block_explode(Vec2 centre, BlockObject* coin) {
    SoundDirector::playSound(SOUND_COIN);
    const float width = coin ? onScreenWidth(coin) : getBallWidth();
    dotBurst(this, centre, getContainer()->getContentSize().width, 0.2f * width, kGold);
}

void Gameplayb2d::do_powerup_collect_effect(Vec2 centre) {
    const float bw = getBallWidth();
    dotBurst(this, centre, getContainer()->getContentSize().width, 0.5f * bw, kCyan);
    // The rings start 0.05 s apart and each takes 0.35 s to double in size and fade, so the last
    // is gone after 0.45 s.
    for (int i = 0; i < 3; ++i) {
        Sprite* ring = Sprite::create("coins/coin.png");
        const float own = ring->getContentSize().width;
        const float scale = own > 0.0f ? bw / own : 1.0f;
        ring->setScale(scale);
        ring->setColor(kCyan);
        ring->setOpacity(150);
        ring->setPosition(centre);
        addChild(ring, 1);
        ring->runAction(Sequence::create(
            DelayTime::create(float(i) * 0.05f),
            Spawn::create(ScaleTo::create(0.35f, 2.0f * scale), FadeTo::create(0.35f, 0)),
            RemoveSelf::create()));
    }
}

void Gameplayb2d::do_floor_wall_hit_explode(Vec2 centre) {
    const float Wc = getContainer()->getContentSize().width;
    const float bw = getBallWidth();
    for (int i = 0; i < 2; ++i) {
        const float g = 0.5f * bw * r(0.25f, 1.0f);
        Sprite* dot = fireballVolley ? makeDot(1.5f * g, fireballColor()) : makeDot(g, kDustGrey);
        dot->setPosition(centre);
        addChild(dot, 10);
        // The first dot goes straight up; the second takes a random direction from 36 to 360
        // degrees.
        const float theta = i == 0 ? 0.0f : 180.0f * r(0.2f, 2.0f);
        const float travel = r(1.5f, 2.0f);
        // The fade is the longest part at 1.5 to 2 s, so it decides when the node is removed. The
        // dot has shrunk to nothing by 0.67 s at the latest.
        flyAndShrink(dot, burstTarget(centre, theta, Wc * 0.15f * r(0.5f, 1.0f)), travel / 1.5f,
                     r(0.4f, 1.0f) / 1.5f, travel);
    }
}
