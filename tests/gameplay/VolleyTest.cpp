// The volley on its own: the replay of the lead ball's path by the
// following balls and their landing, the flight rules, the gravity boost and
// the trimming of the path. A small rig holds the field's bounds and a
// volley and runs them as the round does, without tiles.
#include "FieldFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/FieldBodies.h"
#include "gameplay/FieldBounds.h"
#include "gameplay/FieldContactSides.h"
#include "gameplay/FieldGeometry.h"
#include "gameplay/Volley.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using namespace plinkzar;

namespace {

constexpr int kMaxFlightFrames = 1200;

// Walls, arc and floor with a volley; a ball that comes down on the floor or
// the arc lands, and every frame runs the volley's part of the round loop.
class VolleyRig : public KVPhysicsLayer {
public:
    static VolleyRig* create() { return engine::createAndInit<VolleyRig>(); }
    bool init() override {
        if (!KVPhysicsLayer::init()) {
            return false;
        }
        geometry = FieldGeometry(getContentSize(), getContainer()->getContentSize());
        bodies = std::make_unique<FieldBodies>(*getWorld());
        bounds = std::make_unique<FieldBounds>(*this, *bodies, geometry);
        volley = std::make_unique<Volley>(*this, *bodies, geometry);
        volley->addLeadBall(engine::Vec2(0, 0));
        bounds->add_side_walls();
        bounds->add_bottom_arc();
        volley->resetLeadBall(bounds->getArcCenter());
        return true;
    }
    void update(float) override {
        KVPhysicsLayer::update(1.0f / 60.0f);
        afterPhysics();
    }
    /// The volley's steps of a frame after the physics.
    void afterPhysics() {
        volley->countFlightTime(1.0f / 60.0f);
        volley->replayFollowingBalls();
        volley->endIfAllLanded();
        volley->recordLeadPosition();
        volley->boostGravityIfStalled();
    }
    void collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point,
                                  KVPhysicsContact) override {
        FieldContactSides sides = FieldContactSides::sortContactSides(a, b);
        if (sides.ball && (sides.floor || sides.arc)) {
            volley->landLeadBall(sides.ball, point, bounds->getArcCenter());
        }
    }
    /// Fires from just above the arc, by default 10 degrees right of
    /// straight up.
    void fire(int balls, float degreesAboveHorizontal = 80.0f) {
        const engine::Vec2 centre = bounds->getArcCenter();
        const float a = degreesAboveHorizontal * 3.14159265f / 180.0f;
        volley->fire(centre + engine::Vec2(0, geometry.getArcRadius() * 0.5f + 20.0f),
                     engine::Vec2(std::cos(a), std::sin(a)), balls);
    }
    Ball* lead() const { return volley->getLeadBall(); }

    FieldGeometry geometry;
    std::unique_ptr<FieldBodies> bodies;
    std::unique_ptr<FieldBounds> bounds;
    std::unique_ptr<Volley> volley;
};

class VolleyTest : public EngineWithData {
protected:
    void SetUp() override {
        EngineWithData::SetUp();
        scene_ = engine::Scene::create();
        rig_ = VolleyRig::create();
        ASSERT_NE(rig_, nullptr);
        scene_->addChild(rig_);
        engine::Director::getInstance().runWithScene(scene_);
        frames(1);
    }
    Volley& volley() { return *rig_->volley; }
    int runUntilVolleyEnds() {
        int n = 0;
        while (volley().isOut() && n < kMaxFlightFrames) {
            frames(1);
            ++n;
        }
        return n;
    }

    TraceRecorder trace_;
    engine::Scene* scene_ = nullptr;
    VolleyRig* rig_ = nullptr;
};

TEST_F(VolleyTest, FollowersReplayTheLeadPathFiveFramesApartAndLandOnItsIndex) {
    rig_->fire(3);
    ASSERT_EQ(volley().getBalls().size(), 3u);
    std::vector<engine::RefPtr<Ball>> balls(volley().getBalls().begin(), volley().getBalls().end());
    std::vector<engine::Vec2> lead; // the lead ball's position after frame k
    std::map<size_t, int> hiddenAt;
    int leadLanded = -1;
    lead.push_back(rig_->lead()->getPosition());
    for (int k = 1; k <= kMaxFlightFrames && volley().isOut(); ++k) {
        frames(1);
        if (leadLanded < 0 && rig_->lead()->getLandingIndex() != -1) {
            leadLanded = k;
        }
        lead.push_back(rig_->lead()->getPosition());
        for (size_t i = 1; i < balls.size(); ++i) {
            Ball* ball = balls[i].get();
            if (!ball->isVisible()) {
                hiddenAt.emplace(i, k);
                continue;
            }
            int source = k - Volley::kFollowerLag * static_cast<int>(i);
            if (source >= 1) {
                EXPECT_EQ(ball->getPosition(), lead[size_t(source)])
                    << "ball " << i << " frame " << k;
            }
        }
    }
    ASSERT_GT(leadLanded, 0) << "the lead ball never landed";
    ASSERT_EQ(hiddenAt.size(), 2u);
    EXPECT_EQ(hiddenAt[1], leadLanded + 5);
    EXPECT_EQ(hiddenAt[2], leadLanded + 10);
    EXPECT_FALSE(volley().isOut());
    for (size_t i = 1; i < balls.size(); ++i) {
        EXPECT_EQ(balls[i]->getParent(), nullptr) << "taken away at the end";
    }
    EXPECT_EQ(TraceRecorder::events("volley_ended").size(), 1u);
}

TEST_F(VolleyTest, AVolleyAfterFollowersWereTakenAwayEndsWithItsOwnLastLanding) {
    // The first volley is cut short (as a continue does) once a follower
    // has come down; the next one must still wait for all of its own.
    rig_->fire(3);
    std::vector<engine::RefPtr<Ball>> first(volley().getBalls().begin(), volley().getBalls().end());
    for (int k = 0; k < kMaxFlightFrames && first[1]->isVisible(); ++k) {
        frames(1);
    }
    ASSERT_FALSE(first[1]->isVisible()) << "the first follower never landed";
    ASSERT_TRUE(first[2]->isVisible());
    volley().removeFollowingBalls();
    volley().resetLeadBall(rig_->bounds->getArcCenter());
    frames(1);

    rig_->fire(4);
    std::vector<engine::RefPtr<Ball>> second(volley().getBalls().begin(),
                                             volley().getBalls().end());
    ASSERT_EQ(second.size(), 4u);
    for (int k = 0; k < kMaxFlightFrames && volley().isOut(); ++k) {
        frames(1);
        if (volley().isOut()) {
            EXPECT_TRUE(second[3]->isVisible()) << "the last follower landed, frame " << k;
        } else {
            EXPECT_FALSE(second[3]->isVisible()) << "ended before the last landing, frame " << k;
        }
    }
    EXPECT_FALSE(volley().isOut());
    const auto ended = TraceRecorder::events("volley_ended");
    ASSERT_EQ(ended.size(), 1u);
}

TEST_F(VolleyTest, ALoneLeadBallIsAVolleyThatHasEnded) {
    EXPECT_FALSE(volley().isOut());
    EXPECT_TRUE(volley().endIfAllLanded());
    EXPECT_TRUE(TraceRecorder::events("volley_ended").empty());
}

struct HitCase {
    int hits;
    float speedFactor;
};

class FlightRuleTest : public VolleyTest, public ::testing::WithParamInterface<HitCase> {};

// The lead ball speeds up by 5 % on each of its first three tile hits.
TEST_P(FlightRuleTest, TheFirstThreeTileHitsSpeedUp) {
    rig_->fire(3);
    const float before = rig_->lead()->getBody()->GetLinearVelocity().Length();
    EXPECT_FALSE(volley().isFlightTimerRunning());
    for (int i = 0; i < GetParam().hits; ++i) {
        volley().leadBallHitTile();
    }
    EXPECT_TRUE(volley().isFlightTimerRunning());
    EXPECT_FLOAT_EQ(volley().getFlightTimer(), 0.0f);
    EXPECT_NEAR(rig_->lead()->getBody()->GetLinearVelocity().Length(),
                before * GetParam().speedFactor, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Hits, FlightRuleTest,
                         ::testing::Values(HitCase{1, 1.05f}, HitCase{3, 1.05f * 1.05f * 1.05f},
                                           HitCase{5, 1.05f * 1.05f * 1.05f}));

TEST_F(VolleyTest, GravityBoostNinetyFramesAfterTheLastTileHit) {
    rig_->fire(1, 30.0f); // a long flight, from wall to wall
    volley().leadBallHitTile();
    const b2Vec2 normal = rig_->geometry.getNormalGravity();
    frames(89);
    EXPECT_FLOAT_EQ(rig_->getWorld()->GetGravity().y, normal.y);
    frames(2);
    ASSERT_TRUE(volley().isLeadInFlight());
    EXPECT_FLOAT_EQ(rig_->getWorld()->GetGravity().y, normal.y * 20.0f);
    EXPECT_EQ(TraceRecorder::events("gravity_boost").size(), 1u);
    rig_->fire(1);
    EXPECT_FLOAT_EQ(rig_->getWorld()->GetGravity().y, normal.y) << "every volley starts normal";
}

TEST_F(VolleyTest, WithoutATileHitTheGravityStaysNormal) {
    rig_->fire(3);
    runUntilVolleyEnds();
    EXPECT_FALSE(volley().isFlightTimerRunning());
    EXPECT_FLOAT_EQ(rig_->getWorld()->GetGravity().y, rig_->geometry.getNormalGravity().y);
}

TEST_F(VolleyTest, TheLeadBallWaitsOnTheArcCentreAfterItLands) {
    rig_->fire(1);
    for (int i = 0; i < kMaxFlightFrames && volley().isLeadInFlight(); ++i) {
        frames(1);
    }
    ASSERT_FALSE(volley().isLeadInFlight());
    frames(3);
    EXPECT_EQ(rig_->lead()->getPosition(), rig_->bounds->getArcCenter());
    EXPECT_EQ(TraceRecorder::events("lead_landed").size(), 1u);
}

// --- trimming the path: the volley driven frame by frame, the lead ball
// --- put on distinct points as if it flew for a long time ------------------

class PathTrimTest : public VolleyTest {
protected:
    void SetUp() override {
        VolleyTest::SetUp();
        // Driven by hand from here: the rig leaves the running scene.
        held_.reset(rig_);
        rig_->removeFromParent();
    }
    static engine::Vec2 point(int k) { return {0.25f * static_cast<float>(k), 2000.0f}; }
    /// One frame in which the physics put the lead ball on point(k).
    void flyTo(int k) {
        rig_->lead()->setPosition(point(k));
        rig_->afterPhysics();
    }
    /// One frame in which the lead ball came down.
    void landNow() {
        volley().landLeadBall(rig_->lead(), b2Vec2(1, 1), rig_->bounds->getArcCenter());
        rig_->afterPhysics();
    }
    engine::RefPtr<VolleyRig> held_;
};

// Each following ball stays on the point of the path it would be on without
// trimming, and lands where the lead ball did.
TEST_F(PathTrimTest, TrimmingKeepsEveryBallOnItsPointAndItsLanding) {
    rig_->fire(3);
    std::vector<engine::RefPtr<Ball>> balls(volley().getBalls().begin(), volley().getBalls().end());
    constexpr int kLanding = 1010;
    std::map<size_t, int> hiddenAt;
    for (int k = 1; k <= kLanding + 20 && volley().isOut(); ++k) {
        if (k < kLanding) {
            flyTo(k);
        } else if (k == kLanding) {
            landNow();
        } else {
            rig_->afterPhysics();
        }
        if (k == 1002) {
            EXPECT_EQ(volley().getLeadPath().size(), 502u) << "trimmed by 500, one appended";
        }
        for (size_t i = 1; i < balls.size(); ++i) {
            const int source = k - Volley::kFollowerLag * static_cast<int>(i);
            if (!balls[i]->isVisible()) {
                hiddenAt.emplace(i, k);
            } else if (source >= 1 && source < kLanding) {
                ASSERT_EQ(balls[i]->getPosition(), point(source)) << "ball " << i << " frame " << k;
            }
        }
    }
    EXPECT_EQ(hiddenAt[1], kLanding + 5);
    EXPECT_EQ(hiddenAt[2], kLanding + 10);
    EXPECT_FALSE(volley().isOut());
}

// A ball that still needs one of the oldest entries keeps the path untrimmed.
TEST_F(PathTrimTest, TheTrimWaitsWhileTheLastBallNeedsTheOldestEntries) {
    rig_->fire(151);
    for (int k = 1; k <= 1002; ++k) {
        flyTo(k);
    }
    EXPECT_EQ(volley().getLeadPath().size(), 1002u);
    EXPECT_EQ(volley().getBalls().back()->getPosition(), point(1002 - 5 * 150));
}

} // namespace
