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

    // The lead ball and the gun are set up before add_bottom_arc, which hands both the arc's path;
    // a lead ball added later would not get it.
    parts_->getVolley().addLeadBall(engine::Vec2(W * 0.5f, H * 0.25f));
    add_gun_ball(engine::Vec2(W * 0.5f, H * 0.25f));
    parts_->getGun().standReady();

    add_side_walls();
    add_bottom_arc();
    parts_->getVolley().resetLeadBall(getArcCenter());

    parts_->getBallsCount().addLabel(getArcCenter().x);
    parts_->getGameoverLine().addLine();
    parts_->getTapToShootHint().addHint();
}

void Gameplayb2d::add_bottom_arc() {
    FieldBounds& bounds = parts_->getBounds();
    bounds.add_bottom_arc();
    if (Ball* lead = parts_->getVolley().getLeadBall()) {
        lead->setArcPath(bounds.getArcPath());
    }
    parts_->getGun().setArcPath(bounds.getArcPath());
}

void Gameplayb2d::refresh_ball_skin() {
    parts_->getVolley().refresh_ball_skin();
    parts_->getGun().refresh_ball_skin();
}

void Gameplayb2d::game_start() {
    // Opens the gates in update and onTouchBegan. continue_gameplay comes through here as well, so
    // this method must stay fit to run more than once on the same field.
    is_started_ = true;
    engine::Trace::event("round_started", {{"balls", getBallsCount()}});
    add_pattern_blocks(true);
    add_pattern_blocks(true);
}

// --- the loop ----------------------------------------------------------------

void Gameplayb2d::update(float) {
    // Tested at entry alone: a game over raised further down still lets this frame finish, and the
    // next one stops here.
    if (is_gameover_ || !is_started_ || is_paused_) {
        return;
    }
    // The real frame length is ignored and the round advances by the fixed kFrameTime, so the
    // steps stay equal; a low frame rate slows the game instead of stretching a step.
    KVPhysicsLayer::update(kFrameTime);
    update_hit_blocks(kFrameTime);
    update_move_blocks(kFrameTime);
    update_ball_in_arc(kFrameTime);
    Volley& volley = parts_->getVolley();
    volley.countFlightTime(kFrameTime);
    // Counted after the tiles' move, so the frame in which the freeze runs out still holds them;
    // they move again from the next one.
    parts_->getFreeze().countDown(kFrameTime);

    // Each following ball that comes down raises the dust where the lead
    // ball did.
    for (int landed = volley.replayFollowingBalls(); landed > 0; --landed) {
        do_floor_wall_hit_explode(volley.getLandingPoint());
        if (isFireballVolley()) {
            SoundDirector::playSound(SOUND_FIREBALL_TOUCHES_GUN);
        }
    }
    endVolleyAndReload();
    volley.recordLeadPosition();
    volley.boostGravityIfStalled();
}

void Gameplayb2d::update_move_blocks(float) {
    if (waitingFirstTap_ || parts_->getFreeze().isActive()) {
        return;
    }
    parts_->getDescent().update_move_blocks(is_gameover_);
}

void Gameplayb2d::endVolleyAndReload() {
    Gun& gun = parts_->getGun();
    // endIfAllLanded stands first so that it is called in each frame, whatever state the gun is
    // in. The isReloaded test keeps a gun that is already reloaded from being reloaded again in
    // the frames that follow.
    if (!parts_->getVolley().endIfAllLanded() || !gun.getBall() || gun.isReloaded()) {
        return;
    }
    // Taking the pickup only marked the gun as armed; its fire box appears here, with the reload.
    if (parts_->getFireball().isArmed()) {
        activate_fireball_gun(true);
    }
    gun.reload();
    parts_->getBallsCount().setOpacity(255);
}

// --- firing ------------------------------------------------------------------

bool Gameplayb2d::isReadyToFire() const {
    // A count of 1 means that just the lead ball is left; while following balls are still listed,
    // no new volley may start.
    return is_started_ && !is_gameover_ && !is_paused_ && parts_->getGun().isReady() &&
           parts_->getVolley().getBalls().size() == 1;
}

bool Gameplayb2d::onTouchBegan(engine::Touch*) {
    if (is_gameover_ || !is_started_) {
        return true;
    }
    // The first tap releases the tiles, which update_move_blocks holds until then, and goes on to
    // fire in the same touch if the gun is ready.
    if (waitingFirstTap_) {
        waitingFirstTap_ = false;
        parts_->getTapToShootHint().dismiss();
    }
    if (parts_->getGun().isReady() && parts_->getVolley().getBalls().size() == 1) {
        fireVolley();
    }
    return true;
}

void Gameplayb2d::onTouchEnded(engine::Touch*) {}

void Gameplayb2d::fireVolley() {
    Gun& gun = parts_->getGun();
    // Must precede the firing: it renews the fireball mark, sets the lead ball ablaze if the gun
    // is armed, and takes the fire box away. The trace at the end reads the new mark.
    parts_->getFireball().startVolley();
    // Read once, so that the volley, the gun and the trace work with the same number.
    const int balls = getBallsCount();
    parts_->getVolley().fire(gun.getMuzzle(), gun.getAim(getArcCenter()), balls);
    gun.fire(balls, BallSkin::getSelectedFireSound());
    parts_->getBallsCount().setOpacity(BallsCount::kDimmed);
    engine::Trace::event("volley_fired", {{"balls", balls}, {"fireball", isFireballVolley()}});
}

// --- what the parts tell the round ---------------------------------------------

void Gameplayb2d::collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point,
                                           KVPhysicsContact) {
    if (!is_gameover_) {
        parts_->getContacts().collisionContactDidBegin(a, b, point);
    }
}

void Gameplayb2d::hitTickBroke(BlockObject* tile) {
    do_effect_block_explode(tile->getPosition(), tile);
}

void Gameplayb2d::pickupsCoinCollected(const engine::Vec2& worldPosition, float width) {
    if (delegate_) {
        delegate_->gameplay_coin_collect(worldPosition, width);
    }
}

// --- score, game over, continue ------------------------------------------------

void Gameplayb2d::addScore(int amount) {
    // Zero and negative amounts are ignored, so the score cannot fall here and the delegate hears
    // of real gains only.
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
    // Set first: from now on update, contacts and touches do nothing for the round.
    is_gameover_ = true;
    parts_->getGun().stop();
    // Removes a slow blink that may be running; the line would otherwise keep it and not start the
    // fast one of type 3.
    parts_->getGameoverLine().stop();
    do_gameover_line_effect(true, 3);
    SoundDirector::playSound(SOUND_GAME_OVER);
    engine::Trace::event("game_over", {{"score", score_}});
    // The delegate is told after kGameoverDelay. The lambda reads delegate_ and score_ when the
    // delay is over, not now, and captures the node that runs the action.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kGameoverDelay), engine::CallFunc::create([this] {
            engine::Trace::event("gameplay_gameover", {{"score", score_}});
            if (delegate_) {
                delegate_->gameplay_gameover();
            }
        })));
    parts_->getBoard().doFieldObjectsGameoverEffect(get_gameover_line_pos_y());
}

void Gameplayb2d::continue_gameplay() {
    // The old objects go before game_start adds new tiles, which would otherwise be removed with
    // them. is_gameover_ is cleared so that update runs again; score_ is kept.
    parts_->getBoard().removeAllFieldObjects();
    parts_->getPatternFeed().restartAfterContinue();
    is_gameover_ = false;
    engine::Trace::event("continue", {{"score", score_}});
    game_start();
    reset_gun_after_continue();
}

void Gameplayb2d::reset_gun_after_continue() {
    Volley& volley = parts_->getVolley();
    // Firing requires the lead ball to be alone in the list, so balls left from the interrupted
    // volley have to go.
    volley.removeFollowingBalls();
    parts_->getGun().resetAfterContinue();
    parts_->getBallsCount().setOpacity(255);
    // A round that ended with the lead ball ablaze would otherwise hand the
    // next volley a fireball's hits without its flame being earned: it is
    // put out as its landing would have done.
    parts_->getFireball().putOut(volley.getLeadBall());
    volley.resetLeadBall(getArcCenter());
    parts_->getGameoverLine().reset();
}

} // namespace plinkzar
