// The round: making the parts, building the field, the per-frame loop,
// firing a volley, the end of a volley and the reload, game over and
// continue.
#include "gameplay/Gameplayb2d.h"

#include "gameplay/Ball.h"
#include "gameplay/BallSkin.h"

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
    // The field hears its parts' events through listener bases that are
    // private: only the parts it made know them.
    Descent::Listener& descentEvents = *this;
    HitTick::Listener& hitEvents = *this;
    Pickups::Listener& pickupEvents = *this;
    parts_ = std::make_unique<FieldParts>(
        *this, *getWorld(), FieldGeometry(getContentSize(), getContainer()->getContentSize()),
        FieldParts::Listeners{descentEvents, hitEvents, pickupEvents});
    return true;
}

// --- building the field ----------------------------------------------------

void Gameplayb2d::game_prepare() {
    const float W = geometry().getFieldSize().width;
    const float H = geometry().getFieldSize().height;
    getWorld()->SetGravity(getNormalGravity());

    parts_->getVolley().add_lead_ball(engine::Vec2(W * 0.5f, H * 0.25f));
    add_gun_ball(engine::Vec2(W * 0.5f, H * 0.25f));
    parts_->getGun().stand_ready();

    add_side_walls();
    add_bottom_arc();
    parts_->getVolley().reset_lead_ball(getArcCenter());

    parts_->getBallsCount().add_label(getArcCenter().x);
    parts_->getGameoverLine().add_line();
    parts_->getTapToShootHint().add_hint();
}

void Gameplayb2d::add_bottom_arc() {
    FieldBounds& bounds = parts_->getBounds();
    bounds.add_bottom_arc();
    if (Ball* lead = parts_->getVolley().getLeadBall()) {
        lead->setArcPath(bounds.getArcPath());
    }
    parts_->getGun().set_arc_path(bounds.getArcPath());
}

void Gameplayb2d::refresh_ball_skin() {
    parts_->getVolley().refresh_ball_skin();
    parts_->getGun().refresh_ball_skin();
}

void Gameplayb2d::game_start() {
    is_started_ = true;
    engine::Trace::event("round_started", {{"balls", getBallsCount()}});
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
    Volley& volley = parts_->getVolley();
    volley.count_flight_time(kFrameTime);
    parts_->getFreeze().count_down(kFrameTime);

    // Each following ball that comes down raises the dust where the lead
    // ball did.
    for (int landed = volley.replay_following_balls(); landed > 0; --landed) {
        do_floor_wall_hit_explode(volley.getLandingPoint());
        if (isFireballVolley()) {
            SoundDirector::playSound(SOUND_FIREBALL_TOUCHES_GUN);
        }
    }
    end_volley_and_reload();
    volley.record_lead_position();
    volley.boost_gravity_if_stalled();
}

void Gameplayb2d::update_move_blocks(float) {
    if (waitingFirstTap_ || parts_->getFreeze().isActive()) {
        return;
    }
    parts_->getDescent().update_move_blocks(is_gameover_);
}

void Gameplayb2d::end_volley_and_reload() {
    Gun& gun = parts_->getGun();
    if (!parts_->getVolley().end_if_all_landed() || !gun.getBall() || gun.isReloaded()) {
        return;
    }
    if (parts_->getFireball().isArmed()) {
        activate_fireball_gun(true);
    }
    gun.reload();
    parts_->getBallsCount().set_opacity(255);
}

// --- firing ------------------------------------------------------------------

bool Gameplayb2d::isReadyToFire() const {
    return is_started_ && !is_gameover_ && !is_paused_ && parts_->getGun().isReady() &&
           parts_->getVolley().getBalls().size() == 1;
}

bool Gameplayb2d::onTouchBegan(engine::Touch*) {
    if (is_gameover_ || !is_started_) {
        return true;
    }
    if (waitingFirstTap_) {
        waitingFirstTap_ = false;
        parts_->getTapToShootHint().dismiss();
    }
    if (parts_->getGun().isReady() && parts_->getVolley().getBalls().size() == 1) {
        fire_volley();
    }
    return true;
}

void Gameplayb2d::onTouchEnded(engine::Touch*) {}

void Gameplayb2d::fire_volley() {
    Gun& gun = parts_->getGun();
    parts_->getFireball().start_volley();
    const int balls = getBallsCount();
    parts_->getVolley().fire(gun.getMuzzle(), gun.getAim(getArcCenter()), balls);
    gun.fire(balls, BallSkin::getSelectedFireSound());
    parts_->getBallsCount().set_opacity(BallsCount::kDimmed);
    engine::Trace::event("volley_fired", {{"balls", balls}, {"fireball", isFireballVolley()}});
}

// --- what the parts tell the round ---------------------------------------------

void Gameplayb2d::collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point,
                                           KVPhysicsContact) {
    if (!is_gameover_) {
        parts_->getContacts().collisionContactDidBegin(a, b, point);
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
    parts_->getGun().stop();
    parts_->getGameoverLine().stop();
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
    parts_->getBoard().do_field_objects_gameover_effect(get_gameover_line_pos_y());
}

void Gameplayb2d::continue_gameplay() {
    parts_->getBoard().remove_all_field_objects();
    parts_->getPatternFeed().restart_after_continue();
    is_gameover_ = false;
    engine::Trace::event("continue", {{"score", score_}});
    game_start();
    reset_gun_after_continue();
}

void Gameplayb2d::reset_gun_after_continue() {
    Volley& volley = parts_->getVolley();
    volley.remove_following_balls();
    parts_->getGun().reset_after_continue();
    parts_->getBallsCount().set_opacity(255);
    // A round that ended with the lead ball ablaze would otherwise hand the
    // next volley a fireball's hits without its flame being earned: it is
    // put out as its landing would have done.
    parts_->getFireball().put_out(volley.getLeadBall());
    volley.reset_lead_ball(getArcCenter());
    parts_->getGameoverLine().reset();
}

} // namespace plinkzar
