// The round: building the field, the per-frame loop, firing a volley, the
// landing of the lead ball, the end of a volley and the reload, game over
// and continue, and the dispatch of ball contacts by tag.
#include "gameplay/Gameplayb2d.h"

#include "gameplay/Math.h"

#include "engine/actions/Actions.h"
#include "engine/core/Trace.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progress/ShopManager.h"
#include "progress/SoundDirector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace plinkzar;

namespace {

constexpr float kMetres = KVPhysicsSprite::kMetresPerPoint;
constexpr engine::Color3B kLineColor{251, 178, 43};
constexpr uint8_t kCountDimmed = 75;

} // namespace

Gameplayb2d* Gameplayb2d::create() {
    return engine::createAndInit<Gameplayb2d>();
}

Gameplayb2d::~Gameplayb2d() = default;

bool Gameplayb2d::init() {
    return KVPhysicsLayer::init();
}

// --- geometry --------------------------------------------------------------

float Gameplayb2d::getBallWidth() {
    return getContainer()->getContentSize().width * 0.04f;
}
float Gameplayb2d::getBallSpeed() {
    return getContainer()->getContentSize().width * 0.0275f;
}
float Gameplayb2d::getArcRadius() {
    return getContainer()->getContentSize().width * 0.45f;
}
float Gameplayb2d::get_blocks_line_height() {
    return getContainer()->getContentSize().width / 7.0f;
}
b2Vec2 Gameplayb2d::getNormalGravity() {
    return b2Vec2(0.0f, -getContainer()->getContentSize().height * 0.00025f);
}
float Gameplayb2d::get_defauls_blocks_move_speed() {
    return getContentSize().height * 0.000243f;
}
float Gameplayb2d::get_gameover_line_pos_y() {
    return getContentSize().height * 0.275f;
}

// --- building the field ----------------------------------------------------

void Gameplayb2d::game_prepare() {
    const float W = getContentSize().width;
    const float H = getContentSize().height;
    const engine::Size area = getContainer()->getContentSize();

    world->SetGravity(getNormalGravity());

    leadBall = add_ball(engine::Vec2(W * 0.5f, H * 0.25f), true);
    leadBall->setLocalZOrder(5);
    leadBall->areaSize = area;
    leadBall->bodyFollowsSprite = true;
    leadBall->body->SetEnabled(false);
    ballsCount = kStartBalls;

    gunBall = add_gun_ball(engine::Vec2(W * 0.5f, H * 0.25f));
    gunBall->setLocalZOrder(5);
    gunBall->areaSize = area;
    gunBall->ready = true;
    gunBall->ballSprite->setVisible(false);
    gunBall->ballSprite->setOpacity(0);

    add_side_walls();
    add_bottom_arc();

    if (!gunBall->arcPath.empty()) {
        int middle = static_cast<int>(gunBall->arcPath.size()) / 2;
        gunBall->setPosition(gunBall->arcPath[middle]);
        gunBall->setPathStepIndex(middle);
    }
    leadBall->setPosition(getArcCenter());

    const engine::Vec2 countPos(getArcCenter().x, H * 0.15f);
    ballsCountLabel = engine::Label::createWithTTF("x1", kFontFile, H * 0.03f);
    ballsCountLabel->setColor(engine::Color3B{164, 165, 166});
    ballsCountLabel->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    ballsCountLabel->setPosition(countPos);
    addChild(ballsCountLabel, 5);
    ballsCountIcon = engine::Sprite::create("circle_0.png");
    ballsCountIcon->setColor(engine::Color3B::white());
    if (ballsCountIcon->getContentSize().width > 0) {
        ballsCountIcon->setScale(H * 0.02f / ballsCountIcon->getContentSize().width);
    }
    ballsCountIcon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    ballsCountIcon->setPosition(countPos);
    addChild(ballsCountIcon, 5);
    refresh_ballscount_label(ballsCount);

    const float lineY = get_gameover_line_pos_y();
    gameoverLine = engine::Sprite::create("line_0.png");
    if (gameoverLine->getContentSize().width > 0) {
        gameoverLine->setScale(area.width / gameoverLine->getContentSize().width);
    }
    gameoverLine->setColor(kLineColor);
    gameoverLine->setPosition(W * 0.5f, lineY);
    gameoverLine->setOpacity(0);
    addChild(gameoverLine, 4);

    tapToShootLabel = engine::Label::createWithTTF("TAP TO SHOOT", kFontFile, H * 0.035f);
    tapToShootLabel->setColor(engine::Color3B::white());
    tapToShootLabel->setOpacity(255);
    tapToShootLabel->setPosition(W * 0.5f, lineY + tapToShootLabel->getContentSize().height);
    addChild(tapToShootLabel);
    tapToShootLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.5f, 50), engine::FadeTo::create(0.5f, 255),
        engine::DelayTime::create(0.1f))));
}

void Gameplayb2d::add_side_walls() {
    const float W = getContentSize().width;
    const float H = getContentSize().height;
    const float Wc = getContainer()->getContentSize().width;
    const float t = Wc * 0.01f;
    struct WallPlace {
        engine::Size size;
        engine::Vec2 centre;
    };
    const WallPlace walls[] = {
        {{t, H}, {W / 2 - Wc / 2 - t, H / 2}},
        {{t, H}, {W / 2 + Wc / 2 + t, H / 2}},
        {{Wc, t}, {W / 2, H - H * 0.08f + t}},
    };
    for (const WallPlace& place : walls) {
        KVPhysicsSprite* wall = KVPhysicsSprite::create();
        wall->setTextureRect(engine::Rect(0, 0, place.size.width, place.size.height));
        wall->setColor(engine::Color3B{255, 0, 0});
        wall->setOpacity(0);
        wall->setTag(FIELD_TAG_WALL);
        wall->setPosition(place.centre);
        addChild(wall);

        b2PolygonShape box;
        box.SetAsBox(place.size.width / 2 * kMetres, place.size.height / 2 * kMetres);
        add_static_body(wall, box, 1);
    }
}

void Gameplayb2d::refresh_ballscount_label(int n) {
    if (!ballsCountLabel || !ballsCountIcon) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%i", n);
    ballsCountLabel->setString(text);
    float iconWidth = ballsCountIcon->getContentSize().width * ballsCountIcon->getScaleX();
    float labelWidth = ballsCountLabel->getContentSize().width * ballsCountLabel->getScaleX();
    float half = (iconWidth + labelWidth + getContainer()->getContentSize().width * 0.01f) * 0.5f;
    float x = getArcCenter().x;
    ballsCountIcon->setPositionX(x - half);
    ballsCountLabel->setPositionX(x + half);
}

void Gameplayb2d::set_ballscount_opacity(uint8_t opacity) {
    if (ballsCountLabel) {
        ballsCountLabel->setOpacity(opacity);
    }
    if (ballsCountIcon) {
        ballsCountIcon->setOpacity(opacity);
    }
}

void Gameplayb2d::game_start() {
    is_started = true;
    engine::Trace::event("round_started", {{"balls", ballsCount}});
    add_pattern_blocks(true);
    add_pattern_blocks(true);
}

// --- the loop ----------------------------------------------------------------

void Gameplayb2d::update(float) {
    if (is_gameover || !is_started || is_paused) {
        return;
    }
    KVPhysicsLayer::update(kFrameTime);
    update_hit_blocks(kFrameTime);
    update_move_blocks(kFrameTime);
    update_ball_in_arc(kFrameTime);

    if (flightTimerRunning) {
        flightTimer += kFrameTime;
    }
    if (freezeTime > 0) {
        freezeTime -= kFrameTime;
    }
    replay_following_balls();
    end_volley_and_reload();

    trim_lead_path();
    leadPath.push_back(leadBall->getPosition());
    leadBall->setPositionIndex(leadBall->getPositionIndex() + 1);

    if (leadBall->body && leadBall->body->IsEnabled() && flightTimer >= kGravityBoostDelay) {
        flightTimer = 0;
        b2Vec2 g = getNormalGravity();
        world->SetGravity(b2Vec2(g.x * kGravityBoost, g.y * kGravityBoost));
        engine::Trace::event("gravity_boost");
    }
}

void Gameplayb2d::replay_following_balls() {
    const int landing = leadBall->landingIndex;
    for (size_t i = 1; i < balls.size(); ++i) {
        int idx = balls[i - 1]->getPositionIndex() - kFollowerLag;
        if (idx < 0 || idx >= static_cast<int>(leadPath.size())) {
            continue;
        }
        Ball* ball = balls[i];
        ball->setPositionIndex(idx);
        ball->setPosition(leadPath[idx]);
        if (!ball->getDidHitFloorOrArc() && landing != -1 && idx >= landing) {
            ball->setDidHitFloorOrArc(true);
            ball->setVisible(false);
            do_floor_wall_hit_explode(landingPoint);
            if (fireballVolley) {
                SoundDirector::playSound(SOUND_FIREBALL_TOUCHES_GUN);
            }
        }
    }
}

void Gameplayb2d::end_volley_and_reload() {
    for (size_t i = 1; i < balls.size(); ++i) {
        if (!balls[i]->getDidHitFloorOrArc()) {
            return;
        }
    }
    if (balls.size() > 1) {
        engine::Trace::event("volley_ended", {{"balls", static_cast<int>(balls.size())}});
    }
    remove_following_balls();
    if (!gunBall || gunBall->reloaded) {
        return;
    }
    if (fireballArmed) {
        activate_fireball_gun(true);
    }
    play_gun_reload();
    gunBall->ready = true;
    if (gunBall->innerBall) {
        gunBall->innerBall->setVisible(true);
    }
    set_ballscount_opacity(255);
    gunBall->reloaded = true;
    engine::Trace::event("reloaded", {{"fireball", fireballBox != nullptr}});
}

void Gameplayb2d::play_gun_reload() {
    if (fireballBox) {
        fireballBox->setAnimation(0, "box_fire_bum", false);
        fireballBox->addAnimation(0, "box_fire", true);
        SoundDirector::playSound(SOUND_FIREBALL_GUN_LOADED);
    } else {
        SoundDirector::playSound(SOUND_RELOAD_GUN);
    }
}

void Gameplayb2d::remove_following_balls() {
    for (size_t i = 1; i < balls.size(); ++i) {
        balls[i]->removeFromParentAndCleanup(true);
    }
    balls.resize(std::min<size_t>(balls.size(), 1));
}

void Gameplayb2d::trim_lead_path() {
    if (static_cast<int>(leadPath.size()) <= kPathMax || balls.size() >= 500) {
        return;
    }
    // The last ball of the volley replays entry (lead index - 5 x its place);
    // while that is still among the oldest entries, dropping them would make
    // it skip part of the path, so the trim waits.
    const int last = static_cast<int>(balls.size()) - 1;
    if (last > 0 && leadBall->getPositionIndex() - kFollowerLag * last < kPathTrim) {
        return;
    }
    leadPath.erase(leadPath.begin(), leadPath.begin() + kPathTrim);
    for (Ball* ball : balls) {
        ball->setPositionIndex(std::max(0, ball->getPositionIndex() - kPathTrim));
    }
    // The landing index points into the same path and moves with it, so
    // following balls still land where the lead ball did.
    if (leadBall->landingIndex != -1) {
        leadBall->landingIndex = std::max(0, leadBall->landingIndex - kPathTrim);
    }
}

// --- firing ------------------------------------------------------------------

bool Gameplayb2d::isReadyToFire() const {
    return is_started && !is_gameover && !is_paused && gunBall && gunBall->ready &&
           balls.size() == 1;
}

bool Gameplayb2d::onTouchBegan(engine::Touch*) {
    if (is_gameover || !is_started) {
        return true;
    }
    if (waitingFirstTap) {
        waitingFirstTap = false;
        if (tapToShootLabel) {
            tapToShootLabel->stopAllActions();
            tapToShootLabel->runAction(engine::Sequence::create(engine::FadeOut::create(0.25f),
                                                                engine::RemoveSelf::create()));
            tapToShootLabel = nullptr;
        }
    }
    if (!gunBall || !gunBall->ready || balls.size() != 1) {
        return true;
    }
    fire_volley();
    return true;
}

void Gameplayb2d::onTouchEnded(engine::Touch*) {}

void Gameplayb2d::fire_volley() {
    fireballVolley = false;
    if (fireballArmed) {
        do_powerup_fireball();
        activate_fireball_gun(false);
        SoundDirector::playSound(SOUND_FIREBALL_COLLIDE);
        fireballVolley = true;
    }
    volleyBalls = ballsCount;
    flightTimer = 0;
    gunBall->ready = false;
    if (gunBall->innerBall) {
        gunBall->innerBall->setVisible(false);
    }
    tileHitsThisVolley = 0;
    flightTimerRunning = false;
    set_ballscount_opacity(kCountDimmed);

    world->SetGravity(getNormalGravity());
    leadPath.clear();
    leadBall->setPositionIndex(0);

    engine::Vec2 start = gunBall->getPosition();
    if (gunBall->innerBall && gunBall->innerBall->getParent()) {
        engine::Vec2 worldStart =
            gunBall->innerBall->getParent()->convertToWorldSpace(gunBall->innerBall->getPosition());
        start = convertToNodeSpace(worldStart);
    }
    leadBall->setBodyPosition(start);
    leadBall->bodyFollowsSprite = false;
    leadBall->body->SetEnabled(true);
    leadBall->landingIndex = -1;
    leadBall->ballSprite->setOpacity(255);

    const float Wc = getContainer()->getContentSize().width;
    double e = Math::pointPairToBearingDegrees(getArcCenter(), gunBall->getPosition());
    double m = (90.0 - e) * M_PI / 180.0;
    engine::Vec2 d =
        engine::Vec2(static_cast<float>(std::sin(m)) * Wc, static_cast<float>(std::cos(m)) * Wc)
            .normalized();
    const float speed = getBallSpeed();
    leadBall->body->SetLinearVelocity(b2Vec2(d.x * speed, d.y * speed));

    for (int i = 1; i < ballsCount; ++i) {
        if (Ball* follower = add_ball(start, false)) {
            follower->ballSprite->setOpacity(255);
        }
    }

    const int sound =
        fire_sound(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS));
    std::vector<engine::FiniteTimeAction*> steps;
    steps.reserve(static_cast<size_t>(ballsCount) * 3 + 1);
    engine::Sprite* holder = gunHolder;
    for (int i = 0; i < ballsCount; ++i) {
        steps.push_back(engine::CallFunc::create([sound] { SoundDirector::playSound(sound); }));
        steps.push_back(engine::CallFunc::create([holder] { holder->setScale(1.0f, 1.75f); }));
        steps.push_back(engine::ScaleTo::create(0.075f, 1.0f, 1.0f));
    }
    Ball* gun = gunBall;
    steps.push_back(engine::CallFunc::create([gun] { gun->ready = true; }));
    if (holder) {
        holder->runAction(engine::Sequence::create(steps));
    }
    engine::Trace::event("volley_fired", {{"balls", ballsCount}, {"fireball", fireballVolley}});
}

// --- contacts ------------------------------------------------------------------

FieldContactSides Gameplayb2d::sort_contact_sides(KVPhysicsSprite* a, KVPhysicsSprite* b) {
    FieldContactSides sides;
    for (KVPhysicsSprite* side : {a, b}) {
        if (!side || side->removeBodyPending) {
            continue;
        }
        switch (side->getTag()) {
        case FIELD_TAG_BALL:
            sides.ball = static_cast<Ball*>(side);
            break;
        case FIELD_TAG_FLOOR:
            sides.floor = side;
            break;
        case FIELD_TAG_ARC:
            sides.arc = side;
            break;
        case FIELD_TAG_TILE:
            sides.tile = side;
            break;
        case FIELD_TAG_PICKUP_BALL:
            sides.ballPickup = side;
            break;
        case FIELD_TAG_PICKUP_COIN:
            sides.coin = side;
            break;
        case FIELD_TAG_PICKUP_FREEZE:
            sides.freeze = side;
            break;
        case FIELD_TAG_PICKUP_MULTIPLE:
            sides.multiple = side;
            break;
        case FIELD_TAG_PICKUP_FIREBALL:
            sides.fireball = side;
            break;
        default:
            break;
        }
    }
    return sides;
}

void Gameplayb2d::collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point,
                                           KVPhysicsContact) {
    if (is_gameover || !a || !b || a->getIs_removed() || b->getIs_removed()) {
        return;
    }
    FieldContactSides sides = sort_contact_sides(a, b);
    Ball* ball = sides.ball;
    if (!ball) {
        return;
    }
    if (sides.coin) {
        contact_collect_coin(sides.coin, ball);
    }
    if (sides.floor || sides.arc) {
        bool landed = true;
        if (ball->getIsPowerupBall()) {
            contact_powerup_ball_landed(ball, point);
        } else {
            landed = lead_ball_landed(ball, point);
        }
        if (landed && fireballVolley) {
            SoundDirector::playSound(SOUND_FIREBALL_TOUCHES_GUN);
        }
    }
    if (sides.ballPickup) {
        contact_collect_ball_pickup(sides.ballPickup, ball);
    }
    if (sides.freeze) {
        contact_collect_freeze(sides.freeze, ball);
    }
    if (sides.fireball) {
        contact_collect_fireball(sides.fireball, ball);
    }
    if (sides.multiple) {
        contact_collect_multiple(sides.multiple, ball);
    }
    if (sides.tile) {
        const bool lead = ball == leadBall;
        if (lead) {
            lead_ball_hit_tile(ball);
        }
        contact_hit_tile(sides.tile, ball);
        if (lead) {
            flightTimer = 0;
        }
    }
}

void Gameplayb2d::collisionContactDidEnd(KVPhysicsSprite*, KVPhysicsSprite*, b2Vec2,
                                         KVPhysicsContact) {}

bool Gameplayb2d::lead_ball_landed(Ball* ball, b2Vec2 point) {
    if (ball != leadBall || leadBall->landingIndex != -1) {
        return false;
    }
    if (ball->getIsPowerupFireball()) {
        ball->setIsPowerupFireball(false);
        disable_powerup_fireball();
    }
    if (gunBall) {
        gunBall->reloaded = false;
    }
    ball->bodyFollowsSprite = true;
    if (ball->body) {
        ball->body->SetEnabled(false);
        ball->body->SetLinearVelocity(b2Vec2(0, 0));
    }
    ball->landingIndex = ball->getPositionIndex();
    ball->setPosition(getArcCenter());
    landingPoint = engine::Vec2(point.x * KVPhysicsSprite::kPointsPerMetre,
                                point.y * KVPhysicsSprite::kPointsPerMetre);
    do_floor_wall_hit_explode(landingPoint);
    engine::Trace::event("lead_landed", {{"x", landingPoint.x}, {"y", landingPoint.y}});
    return true;
}

void Gameplayb2d::lead_ball_hit_tile(Ball* ball) {
    flightTimerRunning = true;
    tileHitsThisVolley += 1;
    if (tileHitsThisVolley <= kSpeedUpHits && ball->body) {
        b2Vec2 v = ball->body->GetLinearVelocity();
        ball->body->SetLinearVelocity(b2Vec2(v.x * kSpeedUpFactor, v.y * kSpeedUpFactor));
    }
}

// --- score, game over, continue ------------------------------------------------

void Gameplayb2d::add_score(int amount) {
    if (amount <= 0) {
        return;
    }
    score += amount;
    engine::Trace::event("score", {{"score", score}});
    if (delegate) {
        delegate->gameplay_score_didchange(score);
    }
}

void Gameplayb2d::game_over() {
    is_gameover = true;
    if (gunHolder) {
        gunHolder->stopAllActions();
    }
    if (gameoverLine) {
        gameoverLine->stopAllActions();
    }
    do_gameover_line_effect(true, 3);
    SoundDirector::playSound(SOUND_GAME_OVER);
    engine::Trace::event("game_over", {{"score", score}});
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kGameoverDelay), engine::CallFunc::create([this] {
            engine::Trace::event("gameplay_gameover", {{"score", score}});
            if (delegate) {
                delegate->gameplay_gameover();
            }
        })));
    do_field_objects_gameover_effect();
}

void Gameplayb2d::continue_gameplay() {
    remove_all_field_objects();
    fieldObjects.clear();
    patternSequence.clear();
    patternIndex = -1;
    patternsAdded = 0;
    powerupAfterContinue = true;
    easierAfterContinue = true;
    is_gameover = false;
    engine::Trace::event("continue", {{"score", score}});
    game_start();
    reset_gun_after_continue();
}

void Gameplayb2d::reset_gun_after_continue() {
    remove_following_balls();
    if (gunBall) {
        gunBall->ready = true;
        if (gunBall->innerBall) {
            gunBall->innerBall->setVisible(true);
        }
        // Left not reloaded: the next frame reloads again (a second sound).
        gunBall->reloaded = false;
    }
    SoundDirector::playSound(SOUND_RELOAD_GUN);
    set_ballscount_opacity(255);
    if (leadBall) {
        // A round that ended with the lead ball ablaze would otherwise hand
        // the next volley a fireball's hits without its flame being earned:
        // it is put out as its landing would have done.
        if (leadBall->getIsPowerupFireball()) {
            leadBall->setIsPowerupFireball(false);
            disable_powerup_fireball();
        }
        leadBall->bodyFollowsSprite = true;
        if (leadBall->body) {
            leadBall->body->SetEnabled(false);
            leadBall->body->SetLinearVelocity(b2Vec2(0, 0));
        }
        leadBall->setPosition(getArcCenter());
    }
    if (gameoverLine) {
        gameoverLine->setColor(kLineColor);
        gameoverLine->setOpacity(0);
    }
}

void Gameplayb2d::removeFieldObjectFromList(BlockObject* object) {
    auto it = std::find(fieldObjects.begin(), fieldObjects.end(), object);
    if (it != fieldObjects.end()) {
        fieldObjects.erase(it);
    }
}
