// One volley of balls. Only its first ball, the lead ball, is simulated by
// Box2D; every frame its position is appended to the lead path, and
// following ball i replays that path 5 x i frames behind the lead ball
// (each ball trails the one before it by 5 frames). When the lead ball comes
// down on the floor or the arc, its path index is fixed as the landing
// index; each following ball lands when its replay reaches it. The volley
// is over when every following ball has landed.
//
// Flight rules of the lead ball: each of its first three tile hits speeds
// it up by 5 %; 1.5 s (90 frames) after its last tile hit, a lead ball
// still in the air falls under twenty times the normal gravity.
//
// The path is trimmed by 500 entries once it holds more than 1000 (and
// fewer than 500 balls are out), which bounds it; the trim waits while the
// last ball of the volley still needs one of the oldest entries, and the
// landing index moves with the path.
//
// The lead ball lives as long as the field; following balls from firing to
// the end of their volley. All are children of the field; the pointers kept
// here are non-owning.
#pragma once

#include "gameplay/FieldGeometry.h"

#include "engine/core/Types.h"

#include <box2d/box2d.h>

#include <vector>

namespace engine {
class Node;
}

namespace plinkzar {

class Ball;
class FieldBodies;

class Volley {
public:
    /// Frames between two balls of a volley.
    static constexpr int kFollowerLag = 5;
    /// The lead path is trimmed by kPathTrim entries once it exceeds kPathMax.
    static constexpr int kPathMax = 1000;
    static constexpr int kPathTrim = 500;
    static constexpr float kGravityBoostDelay = 1.5f;
    static constexpr float kGravityBoost = 20.0f;
    static constexpr float kSpeedUpFactor = 1.05f;
    static constexpr int kSpeedUpHits = 3;

    Volley(engine::Node& field, FieldBodies& bodies, const FieldGeometry& geometry);

    /// A ball of the volley with the selected skin, invisible until fired,
    /// with or without a body; it joins the volley's balls.
    Ball* add_ball(const engine::Vec2& position, bool withBody);
    /// The lead ball of a new field, waiting (body off) at position.
    Ball* addLeadBall(const engine::Vec2& position);

    /// Launches the lead ball from start along the unit vector aim at ball
    /// speed under normal gravity, and queues balls - 1 following balls at
    /// start. The path starts afresh.
    void fire(const engine::Vec2& start, const engine::Vec2& aim, int balls);
    /// Counts the time since the lead ball's last tile hit, once it hit one.
    void countFlightTime(float dt) {
        if (flightTimerRunning_) {
            flightTimer_ += dt;
        }
    }
    /// Moves each following ball to its entry of the path; returns how many
    /// of them reached the landing index (and were hidden) in this frame.
    int replayFollowingBalls();
    /// True when every following ball has landed (also when there are none);
    /// the following balls are then taken away.
    bool endIfAllLanded();
    /// Trims the path if due, then appends the lead ball's position.
    void recordLeadPosition();
    /// The gravity boost of a lead ball that stalls in the air.
    void boostGravityIfStalled();

    /// The lead ball in flight came down at point (metres): it stops, waits
    /// on waitAt (the arc centre), and the landing index and point are
    /// fixed. False, changing nothing, for any other ball or a second
    /// contact of the same landing.
    bool landLeadBall(Ball* ball, const b2Vec2& point, const engine::Vec2& waitAt);
    /// The lead ball touched a tile: the flight timer starts over, and the
    /// first three hits of the volley speed the ball up.
    void leadBallHitTile();
    /// Takes the following balls away at once.
    void removeFollowingBalls();
    /// Stops the lead ball where it is and puts it on waitAt.
    void resetLeadBall(const engine::Vec2& waitAt);
    /// The lead ball takes the selected skin; following balls take it when
    /// they are made, so those already out keep theirs.
    void refresh_ball_skin();

    Ball* getLeadBall() const { return lead_; }
    /// The lead ball first, then the following balls in firing order.
    const std::vector<Ball*>& getBalls() const { return balls_; }
    /// A volley is out: following balls have not all landed yet.
    bool isOut() const { return balls_.size() > 1; }
    /// The lead ball flies (its body is active).
    bool isLeadInFlight() const;
    /// The lead ball's position, one entry per frame since the firing.
    const std::vector<engine::Vec2>& getLeadPath() const { return leadPath_; }
    /// Where the lead ball came down in this volley.
    const engine::Vec2& getLandingPoint() const { return landingPoint_; }
    /// Balls of the current volley (the gun's count when it fired).
    int getVolleyBalls() const { return volleyBalls_; }
    float getFlightTimer() const { return flightTimer_; }
    bool isFlightTimerRunning() const { return flightTimerRunning_; }
    int getTileHitsThisVolley() const { return tileHitsThisVolley_; }

private:
    void trimLeadPath();

    engine::Node& field_;
    FieldBodies& bodies_;
    FieldGeometry geometry_;
    Ball* lead_ = nullptr;
    std::vector<Ball*> balls_;
    // Following balls of balls_ that have come down: only the replay lands
    // them, so the end of a volley is a comparison, not a walk over them.
    size_t followersLanded_ = 0;
    std::vector<engine::Vec2> leadPath_;
    engine::Vec2 landingPoint_;
    float flightTimer_ = 0;
    bool flightTimerRunning_ = false;
    int tileHitsThisVolley_ = 1;
    int volleyBalls_ = 0;
};

} // namespace plinkzar
