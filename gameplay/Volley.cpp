/*
 * Runs a volley as one physics ball plus a recorded trail that the other balls replay. fire resets
 * the state of the volley and adds the followers; after that recordLeadPosition extends the trail,
 * replayFollowingBalls places the followers on it, and endIfAllLanded removes them once all are
 * counted as landed. Path entries, ball indices and the landing index share one numbering, so code
 * that drops entries must shift all of them. addLeadBall has to come first, since balls_[0] is
 * treated as the lead ball and fire needs lead_ to be set.
 */
#include "gameplay/Volley.h"

#include "gameplay/Ball.h"
#include "gameplay/BallSkin.h"
#include "gameplay/FieldBodies.h"
#include "gameplay/FieldTag.h"

#include "engine/core/Trace.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace plinkzar {

Volley::Volley(engine::Node& field, FieldBodies& bodies, const FieldGeometry& geometry)
    : field_(field), bodies_(bodies), geometry_(geometry) {
    // The path never holds more than this (see recordLeadPosition), so it
    // is given its room once and never grows in flight.
    leadPath_.reserve(static_cast<size_t>(kPathMax) + 1);
}

Ball* Volley::add_ball(const engine::Vec2& position, bool withBody) {
    const float bw = geometry_.getBallWidth();
    Ball* ball = Ball::createWithSize(engine::Size(bw, bw));
    if (!ball) {
        return nullptr;
    }
    field_.addChild(ball, 4);
    setFieldTag(*ball, FieldTag::Ball);
    ball->setPosition(position);
    BallSkin::applyTo(ball->getBallSprite());
    if (withBody) {
        bodies_.addBallBody(*ball, position, bw);
    }
    balls_.push_back(ball);
    return ball;
}

Ball* Volley::addLeadBall(const engine::Vec2& position) {
    lead_ = add_ball(position, true);
    if (!lead_) {
        return nullptr;
    }
    lead_->setLocalZOrder(5);
    lead_->setAreaSize(geometry_.getContainerSize());
    lead_->setBodyFollowsSprite(true);
    // isLeadInFlight reads this same flag, so a waiting ball counts as not flying.
    lead_->getBody()->SetEnabled(false);
    return lead_;
}

bool Volley::isLeadInFlight() const {
    return lead_ && lead_->getBody() && lead_->getBody()->IsEnabled();
}

// Expects the followers of the previous volley to be gone, because new ones are appended to
// balls_. A count of 1 or less launches the lead ball alone.
void Volley::fire(const engine::Vec2& start, const engine::Vec2& aim, int balls) {
    volleyBalls_ = balls;
    flightTimer_ = 0;
    tileHitsThisVolley_ = 0;
    flightTimerRunning_ = false;

    // Undoes a gravity boost left over from the volley before.
    bodies_.getWorld().SetGravity(geometry_.getNormalGravity());
    leadPath_.clear();
    // Path and index restart together: the lead index equals the number of entries recorded, which
    // landLeadBall relies on.
    lead_->setPositionIndex(0);

    lead_->setBodyPosition(start);
    lead_->setBodyFollowsSprite(false);
    lead_->getBody()->SetEnabled(true);
    // -1 means not landed; landLeadBall refuses while any other value stands, so each firing has
    // to reset it.
    lead_->setLandingIndex(-1);
    lead_->getBallSprite()->setOpacity(255);
    const float speed = geometry_.getBallSpeed();
    lead_->getBody()->SetLinearVelocity(b2Vec2(aim.x * speed, aim.y * speed));

    for (int i = 1; i < balls; ++i) {
        if (Ball* follower = add_ball(start, false)) {
            follower->getBallSprite()->setOpacity(255);
        }
    }
}

// With the lead ball at index 12, ball 1 goes to entry 7 and ball 2 to entry 2; ball 3 would need
// entry -3 and stays where it is.
int Volley::replayFollowingBalls() {
    const int landing = lead_->getLandingIndex();
    const int pathSize = static_cast<int>(leadPath_.size());
    int landed = 0;
    // Each ball follows the one ahead of it by kFollowerLag entries of the
    // path; the place of the one ahead is carried along the pass (it was
    // set just before, or kept where it was).
    int ahead = balls_.empty() ? 0 : balls_[0]->getPositionIndex();
    for (size_t i = 1; i < balls_.size(); ++i) {
        Ball* ball = balls_[i];
        const int idx = ahead - kFollowerLag;
        if (idx < 0 || idx >= pathSize) {
            ahead = ball->getPositionIndex();
            continue;
        }
        ahead = idx;
        ball->setPositionIndex(idx);
        ball->setPosition(leadPath_[static_cast<size_t>(idx)]);
        // The hit flag makes a ball count only once, although its index stays at or past the
        // landing index in later frames.
        if (landing != -1 && idx >= landing && !ball->getDidHitFloorOrArc()) {
            ball->setDidHitFloorOrArc(true);
            ball->setVisible(false);
            ++landed;
        }
    }
    followersLanded_ += static_cast<size_t>(landed);
    return landed;
}

// A lone lead ball gives true at once, without a volley_ended event.
bool Volley::endIfAllLanded() {
    if (balls_.size() > 1 && followersLanded_ < balls_.size() - 1) {
        return false;
    }
    if (balls_.size() > 1) {
        engine::Trace::event("volley_ended", {{"balls", static_cast<int>(balls_.size())}});
    }
    removeFollowingBalls();
    return true;
}

void Volley::removeFollowingBalls() {
    for (size_t i = 1; i < balls_.size(); ++i) {
        balls_[i]->removeFromParentAndCleanup(true);
    }
    // The min keeps an empty list empty, where a plain resize to 1 would add a null ball.
    balls_.resize(std::min<size_t>(balls_.size(), 1));
    followersLanded_ = 0;
}

void Volley::trimLeadPath() {
    if (static_cast<int>(leadPath_.size()) <= kPathMax || balls_.size() >= 500) {
        return;
    }
    // The last ball of the volley replays entry (lead index - 5 x its place);
    // while that is still among the oldest entries, dropping them would make
    // it skip part of the path, so the trim waits.
    const int last = static_cast<int>(balls_.size()) - 1;
    // With 101 balls and the lead ball at index 1001, the last ball needs entry 501 and the trim
    // goes ahead; with 151 balls it needs entry 251 and the trim waits.
    if (last > 0 && lead_->getPositionIndex() - kFollowerLag * last < kPathTrim) {
        return;
    }
    leadPath_.erase(leadPath_.begin(), leadPath_.begin() + kPathTrim);
    for (Ball* ball : balls_) {
        ball->setPositionIndex(std::max(0, ball->getPositionIndex() - kPathTrim));
    }
    // The landing index points into the same path and moves with it, so
    // following balls still land where the lead ball did.
    if (lead_->getLandingIndex() != -1) {
        // Held at 0 or above, since a negative result could be read as -1, not landed.
        lead_->setLandingIndex(std::max(0, lead_->getLandingIndex() - kPathTrim));
    }
}

void Volley::recordLeadPosition() {
    trimLeadPath();
    leadPath_.push_back(lead_->getPosition());
    lead_->setPositionIndex(lead_->getPositionIndex() + 1);
}

void Volley::boostGravityIfStalled() {
    if (isLeadInFlight() && flightTimer_ >= kGravityBoostDelay) {
        flightTimer_ = 0;
        b2Vec2 g = geometry_.getNormalGravity();
        // Scaled from the normal gravity, not the current one, so a second boost in the same
        // flight again gives 20 times and not 400.
        bodies_.getWorld().SetGravity(b2Vec2(g.x * kGravityBoost, g.y * kGravityBoost));
        engine::Trace::event("gravity_boost");
    }
}

bool Volley::landLeadBall(Ball* ball, const b2Vec2& point, const engine::Vec2& waitAt) {
    if (!ball || ball != lead_ || lead_->getLandingIndex() != -1) {
        return false;
    }
    lead_->setBodyFollowsSprite(true);
    if (b2Body* body = lead_->getBody()) {
        body->SetEnabled(false);
        body->SetLinearVelocity(b2Vec2(0, 0));
    }
    // With 40 entries recorded this is 40, the entry that the next recordLeadPosition writes, by
    // which time the ball has been put on waitAt.
    lead_->setLandingIndex(lead_->getPositionIndex());
    lead_->setPosition(waitAt);
    landingPoint_ = engine::Vec2(point.x * KVPhysicsSprite::kPointsPerMetre,
                                 point.y * KVPhysicsSprite::kPointsPerMetre);
    engine::Trace::event("lead_landed", {{"x", landingPoint_.x}, {"y", landingPoint_.y}});
    return true;
}

void Volley::leadBallHitTile() {
    flightTimerRunning_ = true;
    tileHitsThisVolley_ += 1;
    // Three hits multiply the speed by 1.05 x 1.05 x 1.05, about 1.158; later hits only restart
    // the timer.
    if (tileHitsThisVolley_ <= kSpeedUpHits && lead_->getBody()) {
        b2Vec2 v = lead_->getBody()->GetLinearVelocity();
        lead_->getBody()->SetLinearVelocity(b2Vec2(v.x * kSpeedUpFactor, v.y * kSpeedUpFactor));
    }
    flightTimer_ = 0;
}

// Unlike landLeadBall, this leaves the landing index, the landing point and the path alone, so it
// does not count as a landing.
void Volley::resetLeadBall(const engine::Vec2& waitAt) {
    lead_->setBodyFollowsSprite(true);
    if (b2Body* body = lead_->getBody()) {
        body->SetEnabled(false);
        body->SetLinearVelocity(b2Vec2(0, 0));
    }
    lead_->setPosition(waitAt);
}

void Volley::refresh_ball_skin() {
    if (lead_) {
        BallSkin::applyTo(lead_->getBallSprite());
    }
}

} // namespace plinkzar
