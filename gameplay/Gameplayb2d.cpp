// The round: making and wiring the parts, building the field, the
// per-frame loop, firing a volley, the contact handler with the landing of
// the lead ball, the end of a volley and the reload, game over and
// continue.
#include "gameplay/Gameplayb2d.h"

#include "gameplay/Ball.h"
#include "gameplay/BallSkin.h"
#include "gameplay/FieldContactSides.h"

#include "engine/actions/Actions.h"
#include "engine/core/Trace.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "progress/SoundDirector.h"

namespace plinkzar {

Gameplayb2d* Gameplayb2d::create() {
    return engine::createAndInit<Gameplayb2d>();
}

Gameplayb2d::~Gameplayb2d() = default;

bool Gameplayb2d::init() {
    if (!KVPhysicsLayer::init()) {
        return false;
    }
    geometry_ = FieldGeometry(getContentSize(), getContainer()->getContentSize());
    // The field hears its parts' events through listener bases that are
    // private: only the parts it made know them.
    Descent::Listener& descentEvents = *this;
    HitTick::Listener& hitEvents = *this;
    Pickups::Listener& pickupEvents = *this;
    bodies_ = std::make_unique<FieldBodies>(*getWorld());
    bounds_ = std::make_unique<FieldBounds>(*this, *bodies_, geometry_);
    bursts_ = std::make_unique<Bursts>(*this, geometry_);
    board_ = std::make_unique<Board>(*this, *bodies_, geometry_);
    line_ = std::make_unique<GameoverLine>(*this, geometry_);
    feed_ = std::make_unique<PatternFeed>(*board_, geometry_);
    descent_ = std::make_unique<Descent>(*board_, *line_, geometry_, descentEvents);
    hits_ = std::make_unique<HitTick>(*board_, hitEvents);
    volley_ = std::make_unique<Volley>(*this, *bodies_, geometry_);
    gun_ = std::make_unique<Gun>(*this, geometry_);
    ballsCount_ = std::make_unique<BallsCount>(*this, geometry_);
    hint_ = std::make_unique<TapToShootHint>(*this, geometry_);
    freeze_ = std::make_unique<FreezePowerup>(*this, geometry_);
    multiple_ = std::make_unique<MultiplePowerup>(*this, *bodies_, *bursts_, geometry_);
    fireball_ = std::make_unique<FireballPowerup>(*volley_, *board_, *gun_);
    pickups_ = std::make_unique<Pickups>(*this, *board_, *bursts_, *ballsCount_,
                                         Pickups::Powerups{*freeze_, *fireball_, *multiple_},
                                         pickupEvents);
    return true;
}

// --- building the field ----------------------------------------------------

void Gameplayb2d::game_prepare() {
    const float W = geometry_.getFieldSize().width;
    const float H = geometry_.getFieldSize().height;
    getWorld()->SetGravity(getNormalGravity());

    volley_->add_lead_ball(engine::Vec2(W * 0.5f, H * 0.25f));
    add_gun_ball(engine::Vec2(W * 0.5f, H * 0.25f));
    gun_->stand_ready();

    add_side_walls();
    add_bottom_arc();
    volley_->reset_lead_ball(getArcCenter());

    ballsCount_->add_label(getArcCenter().x);
    line_->add_line();
    hint_->add_hint();
}

void Gameplayb2d::add_bottom_arc() {
    bounds_->add_bottom_arc();
    if (Ball* lead = volley_->getLeadBall()) {
        lead->setArcPath(bounds_->getArcPath());
    }
    gun_->set_arc_path(bounds_->getArcPath());
}

void Gameplayb2d::refresh_ball_skin() {
    volley_->refresh_ball_skin();
    gun_->refresh_ball_skin();
}

void Gameplayb2d::game_start() {
    is_started_ = true;
    engine::Trace::event("round_started", {{"balls", ballsCount_->getCount()}});
    add_pattern_blocks(true);
    add_pattern_blocks(true);
}

// --- the loop ----------------------------------------------------------------

void Gameplayb2d::update(float) {
    if (is_gameover_ || !is_started_ || is_paused_) {
        return;
    }
    KVPhysicsLayer::update(kFrameTime);
    update_hit_blocks(kFrameTime);
    update_move_blocks(kFrameTime);
    update_ball_in_arc(kFrameTime);
    volley_->count_flight_time(kFrameTime);
    freeze_->count_down(kFrameTime);

    for (int landed = volley_->replay_following_balls(); landed > 0; --landed) {
        follower_landed();
    }
    end_volley_and_reload();
    volley_->record_lead_position();
    volley_->boost_gravity_if_stalled();
}

void Gameplayb2d::update_move_blocks(float) {
    if (waitingFirstTap_ || freeze_->isActive()) {
        return;
    }
    descent_->update_move_blocks(is_gameover_);
}

void Gameplayb2d::follower_landed() {
    do_floor_wall_hit_explode(volley_->getLandingPoint());
    if (fireball_->isFireballVolley()) {
        SoundDirector::playSound(SOUND_FIREBALL_TOUCHES_GUN);
    }
}

void Gameplayb2d::end_volley_and_reload() {
    if (!volley_->end_if_all_landed() || !gun_->getBall() || gun_->isReloaded()) {
        return;
    }
    if (fireball_->isArmed()) {
        activate_fireball_gun(true);
    }
    gun_->reload();
    ballsCount_->set_opacity(255);
}

// --- firing ------------------------------------------------------------------

bool Gameplayb2d::isReadyToFire() const {
    return is_started_ && !is_gameover_ && !is_paused_ && gun_->isReady() &&
           volley_->getBalls().size() == 1;
}

bool Gameplayb2d::onTouchBegan(engine::Touch*) {
    if (is_gameover_ || !is_started_) {
        return true;
    }
    if (waitingFirstTap_) {
        waitingFirstTap_ = false;
        hint_->dismiss();
    }
    if (gun_->isReady() && volley_->getBalls().size() == 1) {
        fire_volley();
    }
    return true;
}

void Gameplayb2d::onTouchEnded(engine::Touch*) {}

void Gameplayb2d::fire_volley() {
    fireball_->start_volley();
    const int balls = ballsCount_->getCount();
    volley_->fire(gun_->getMuzzle(), gun_->getAim(getArcCenter()), balls);
    gun_->fire(balls, BallSkin::getSelectedFireSound());
    ballsCount_->set_opacity(BallsCount::kDimmed);
    engine::Trace::event("volley_fired",
                         {{"balls", balls}, {"fireball", fireball_->isFireballVolley()}});
}

// --- contacts ------------------------------------------------------------------

void Gameplayb2d::collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point,
                                           KVPhysicsContact) {
    if (is_gameover_ || !a || !b || a->getIs_removed() || b->getIs_removed()) {
        return;
    }
    const FieldContactSides sides = FieldContactSides::sort_contact_sides(a, b);
    Ball* ball = sides.ball;
    if (!ball) {
        return;
    }
    if (sides.coin) {
        pickups_->collect_coin(sides.coin);
    }
    if (sides.floor || sides.arc) {
        ball_came_down(ball, point);
    }
    if (sides.ballPickup) {
        pickups_->collect_ball(sides.ballPickup);
    }
    if (sides.freeze) {
        pickups_->collect_freeze(sides.freeze);
    }
    if (sides.fireball) {
        pickups_->collect_fireball(sides.fireball, ball);
    }
    if (sides.multiple) {
        pickups_->collect_multiple(sides.multiple);
    }
    if (sides.tile) {
        ball_hit_tile(sides.tile, ball);
    }
}

void Gameplayb2d::collisionContactDidEnd(KVPhysicsSprite*, KVPhysicsSprite*, b2Vec2,
                                         KVPhysicsContact) {}

void Gameplayb2d::ball_came_down(Ball* ball, b2Vec2 point) {
    bool landed = true;
    if (ball->getIsPowerupBall()) {
        multiple_->land_powerup_ball(ball, point, fireball_->isFireballVolley());
    } else {
        landed = lead_ball_landed(ball, point);
    }
    if (landed && fireball_->isFireballVolley()) {
        SoundDirector::playSound(SOUND_FIREBALL_TOUCHES_GUN);
    }
}

bool Gameplayb2d::lead_ball_landed(Ball* ball, b2Vec2 point) {
    if (!volley_->land_lead_ball(ball, point, getArcCenter())) {
        return false;
    }
    fireball_->put_out(ball);
    gun_->setReloaded(false);
    do_floor_wall_hit_explode(volley_->getLandingPoint());
    return true;
}

void Gameplayb2d::ball_hit_tile(KVPhysicsSprite* tile, Ball* ball) {
    if (ball == volley_->getLeadBall()) {
        volley_->lead_ball_hit_tile();
    }
    if (auto* block = dynamic_cast<BlockObject*>(tile)) {
        didHitObject(block, ball);
    }
}

void Gameplayb2d::hit_tick_broke(BlockObject* tile) {
    do_effect_block_explode(tile->getPosition(), tile);
}

void Gameplayb2d::pickups_coin_collected(const engine::Vec2& worldPosition, float width) {
    if (delegate_) {
        delegate_->gameplay_coin_collect(worldPosition, width);
    }
}

// --- score, game over, continue ------------------------------------------------

void Gameplayb2d::add_score(int amount) {
    if (amount <= 0) {
        return;
    }
    score_ += amount;
    engine::Trace::event("score", {{"score", score_}});
    if (delegate_) {
        delegate_->gameplay_score_didchange(score_);
    }
}

void Gameplayb2d::game_over() {
    is_gameover_ = true;
    gun_->stop();
    line_->stop();
    do_gameover_line_effect(true, 3);
    SoundDirector::playSound(SOUND_GAME_OVER);
    engine::Trace::event("game_over", {{"score", score_}});
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kGameoverDelay), engine::CallFunc::create([this] {
            engine::Trace::event("gameplay_gameover", {{"score", score_}});
            if (delegate_) {
                delegate_->gameplay_gameover();
            }
        })));
    board_->do_field_objects_gameover_effect(line_->getY());
}

void Gameplayb2d::continue_gameplay() {
    board_->remove_all_field_objects();
    feed_->restart_after_continue();
    is_gameover_ = false;
    engine::Trace::event("continue", {{"score", score_}});
    game_start();
    reset_gun_after_continue();
}

void Gameplayb2d::reset_gun_after_continue() {
    volley_->remove_following_balls();
    gun_->reset_after_continue();
    ballsCount_->set_opacity(255);
    // A round that ended with the lead ball ablaze would otherwise hand the
    // next volley a fireball's hits without its flame being earned: it is
    // put out as its landing would have done.
    fireball_->put_out(volley_->getLeadBall());
    volley_->reset_lead_ball(getArcCenter());
    line_->reset();
}

} // namespace plinkzar
