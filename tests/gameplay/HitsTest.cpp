// Hits, coins and powerups: the hit tick, the contact handler, the freeze,
// the fan of powerup balls and the fireball.
#include "TilesFixture.h"

#include "gameplay/Ball.h"

#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class RecordingDelegate : public Gameplayb2dDelegate {
public:
    void gameplay_score_didchange(int score) override { scores.push_back(score); }
    void gameplay_coin_collect(engine::Vec2 position, float width) override {
        coins.push_back({position, width});
    }
    std::vector<int> scores;
    struct Coin {
        engine::Vec2 position;
        float width;
    };
    std::vector<Coin> coins;
};

class HitsTest : public TilesFieldTest {
protected:
    void SetUp() override {
        TilesFieldTest::SetUp();
        field_->delegate = &delegate_;
        field_->is_started = true;
    }
    void TearDown() override {
        field_->delegate = nullptr;
        TilesFieldTest::TearDown();
    }
    /// One frame of the hit tick alone.
    void tick() { field_->update_hit_blocks(Gameplayb2d::kFrameTime); }
    /// A ball of the multiple powerup, with a body.
    Ball* powerupBall() {
        size_t before = field_->getChildrenCount();
        field_->do_powerup_multiple({360, 300});
        Ball* ball = nullptr;
        for (size_t i = before; i < field_->getChildrenCount(); ++i) {
            if (auto* b = dynamic_cast<Ball*>(field_->getChildren()[i]);
                b && b->getIsPowerupBall()) {
                ball = b;
            }
        }
        return ball;
    }
    void contact(KVPhysicsSprite* a, KVPhysicsSprite* b) {
        field_->collisionContactDidBegin(a, b, b2Vec2(10, 5), KVPhysicsContact{});
    }
    RecordingDelegate delegate_;
};

TEST_F(HitsTest, EveryFourthFrameATileLosesOneUnitPerPendingHit) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 12, {360, 900});
    field_->volleyBalls = 5;
    field_->didHitObject(tile, field_->leadBall);
    field_->didHitObject(tile, field_->leadBall);
    std::vector<int> shown;
    std::vector<int> framesOfChange;
    for (int frame = 0; frame < 24; ++frame) {
        int before = tile->getValue();
        tick();
        if (tile->getValue() != before) {
            shown.push_back(tile->getValue());
            framesOfChange.push_back(frame);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 8, 6, 4, 2}));
    EXPECT_EQ(framesOfChange, (std::vector<int>{0, 4, 8, 12, 16}));
    EXPECT_EQ(field_->getScore(), 10);
    EXPECT_EQ(delegate_.scores, (std::vector<int>{2, 4, 6, 8, 10}));
}

TEST_F(HitsTest, ATileAtZeroBreaksBurstsAndIsTakenAwayAfterItsShrink) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 3, {360, 900});
    field_->volleyBalls = 3;
    field_->didHitObject(tile, field_->leadBall);
    const size_t children = field_->getChildrenCount();
    for (int i = 0; i < 9; ++i) {
        tick();
    }
    EXPECT_EQ(tile->getValue(), 0);
    EXPECT_EQ(tile->getTag(), FIELD_TAG_FINISHED);
    EXPECT_FALSE(tile->body->IsEnabled());
    EXPECT_EQ(field_->getChildrenCount(), children + 20) << "20 particles";
    EXPECT_EQ(TraceRecorder::events("sound").size() > 0, true);
    frames(30);
    EXPECT_TRUE(tile->getIs_removed());
}

struct PowerupHitCase {
    int volley;
    int taken;
};

class PowerupHitTest : public HitsTest, public ::testing::WithParamInterface<PowerupHitCase> {};

TEST_P(PowerupHitTest, APowerupBallTakesAThirdOfTheVolleyAtOnce) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 20, {360, 900});
    field_->volleyBalls = GetParam().volley;
    field_->didHitObject(tile, powerupBall());
    tick();
    EXPECT_EQ(tile->getValue(), 20 - GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Volleys, PowerupHitTest,
                         ::testing::Values(PowerupHitCase{7, 2}, PowerupHitCase{2, 1},
                                           PowerupHitCase{1, 1}, PowerupHitCase{30, 10}));

// --- the contact handler ---------------------------------------------------------

TEST_F(HitsTest, TheHandlerSortsTheSidesWhicheverWayTheyCome) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 20, {360, 900});
    field_->volleyBalls = 4;
    contact(tile, field_->leadBall);
    contact(field_->leadBall, tile);
    ASSERT_EQ(tile->getDecreasers().size(), 2u);
    EXPECT_EQ(tile->getDecreasers()[0]->getDecrease(), 4);
    EXPECT_FALSE(tile->getDecreasers()[0]->getIsPowerupBallHit());
}

TEST_F(HitsTest, FinishedRemovedOrBallLessContactsChangeNothing) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 20, {360, 900});
    BlockObject* other = place(BLOCK_TYPE_SQUARE, 20, {200, 900});
    BlockObject* coin = place(BLOCK_TYPE_COIN, 1, {100, 900});
    contact(tile, other);
    field_->leadBall->setIs_removed(true);
    contact(tile, field_->leadBall);
    field_->leadBall->setIs_removed(false);
    coin->removeBodyPending = true;
    contact(coin, field_->leadBall);
    coin->removeBodyPending = false;
    tile->setTag(FIELD_TAG_FINISHED);
    contact(tile, field_->leadBall);
    field_->is_gameover = true;
    contact(coin, field_->leadBall);
    EXPECT_FALSE(tile->hasPendingHits());
    EXPECT_TRUE(delegate_.coins.empty());
    EXPECT_EQ(field_->fieldObjects.size(), 3u);
}

TEST_F(HitsTest, ACoinIsReportedAtOnceAndLeavesWithoutItsBody) {
    BlockObject* coin = place(BLOCK_TYPE_COIN, 1, {100, 900});
    const float width = coin->getContentSize().width * coin->getScaleX();
    contact(field_->leadBall, coin);
    ASSERT_EQ(delegate_.coins.size(), 1u);
    EXPECT_EQ(delegate_.coins[0].position, field_->convertToWorldSpace({100, 900}));
    EXPECT_FLOAT_EQ(delegate_.coins[0].width, width);
    EXPECT_EQ(TraceRecorder::events("coin_collected").size(), 1u);
    EXPECT_TRUE(field_->fieldObjects.empty());
    EXPECT_EQ(coin->getTag(), FIELD_TAG_FINISHED);
    EXPECT_TRUE(coin->removeBodyPending);
    EXPECT_FALSE(coin->removeSpritePending) << "the sprite stays for its exit";
    // A second contact of the same coin in the same frame is ignored.
    contact(coin, field_->leadBall);
    EXPECT_EQ(delegate_.coins.size(), 1u);
}

TEST_F(HitsTest, ACoinTakenByAPowerupBallIsReportedLikeAnyCoin) {
    place(BLOCK_TYPE_COIN, 1, {100, 900});
    contact(field_->fieldObjects[0], powerupBall());
    EXPECT_EQ(delegate_.coins.size(), 1u);
}

TEST_F(HitsTest, ABallPickupAddsABallToTheGun) {
    BlockObject* pickup = place(BLOCK_TYPE_BALL, 1, {100, 900});
    const int balls = field_->ballsCount;
    contact(pickup, field_->leadBall);
    EXPECT_EQ(field_->ballsCount, balls + 1);
    EXPECT_TRUE(pickup->removeSpritePending);
    EXPECT_TRUE(field_->fieldObjects.empty());
}

TEST_F(HitsTest, TheLeadBallOnATileSpeedsUpThenRecordsTheHit) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 20, {360, 900});
    field_->volleyBalls = 3;
    field_->tileHitsThisVolley = 0;
    field_->flightTimer = 1.0f;
    field_->leadBall->body->SetEnabled(true);
    field_->leadBall->body->SetLinearVelocity(b2Vec2(0, 10));
    contact(field_->leadBall, tile);
    EXPECT_TRUE(field_->flightTimerRunning);
    EXPECT_FLOAT_EQ(field_->flightTimer, 0.0f);
    EXPECT_NEAR(field_->leadBall->body->GetLinearVelocity().y, 10.5f, 1e-4f);
    EXPECT_EQ(tile->getDecreasers().size(), 1u);
}

// --- powerups ---------------------------------------------------------------------

TEST_F(HitsTest, FreezesStackAndRestartTheOverlay) {
    BlockObject* freeze = place(BLOCK_TYPE_FREEZE, 1, {100, 900});
    contact(field_->leadBall, freeze);
    EXPECT_FLOAT_EQ(field_->freezeTime, 8.0f);
    ASSERT_NE(field_->freezeOverlay, nullptr);
    EXPECT_TRUE(field_->freezeOverlay->isVisible());
    EXPECT_EQ(field_->freezeOverlay->getNumberOfRunningActions(), 1u);
    EXPECT_NE(TraceRecorder::events("powerup")[0].find("\"type\":\"freeze\""), std::string::npos);

    field_->freezeTime = 3.0f;
    engine::Sprite* overlay = field_->freezeOverlay;
    field_->do_powerup_freeze();
    EXPECT_FLOAT_EQ(field_->freezeTime, 11.0f);
    EXPECT_EQ(field_->freezeOverlay, overlay) << "made once";
    EXPECT_EQ(overlay->getNumberOfRunningActions(), 1u) << "the old sequence stopped";
    field_->freezeTime = -0.5f;
    field_->do_powerup_freeze();
    EXPECT_FLOAT_EQ(field_->freezeTime, 8.0f);
}

TEST_F(HitsTest, TheOverlayIsGoneWhenTheFreezeEnds) {
    field_->do_powerup_freeze();
    frames(60 * 8 + 30);
    EXPECT_FALSE(field_->freezeOverlay->isVisible());
    EXPECT_EQ(field_->freezeOverlay->getOpacity(), 0);
}

TEST_F(HitsTest, TheMultiplePowerupFansElevenBallsAcross100Degrees) {
    BlockObject* multiple = place(BLOCK_TYPE_MULTIPLE, 1, {360, 700});
    const size_t before = field_->getChildrenCount();
    contact(multiple, field_->leadBall);
    std::vector<Ball*> fan;
    for (size_t i = before; i < field_->getChildrenCount(); ++i) {
        if (auto* b = dynamic_cast<Ball*>(field_->getChildren()[i])) {
            fan.push_back(b);
        }
    }
    ASSERT_EQ(fan.size(), 11u);
    const float speed = field_->getBallSpeed();
    std::vector<int> angles;
    for (Ball* b : fan) {
        EXPECT_TRUE(b->getIsPowerupBall());
        EXPECT_EQ(b->getTag(), FIELD_TAG_BALL);
        EXPECT_NEAR(b->getContentSize().width, 0.85f * field_->getBallWidth(), 1e-4f);
        ASSERT_NE(b->body, nullptr);
        b2Vec2 v = b->body->GetLinearVelocity();
        EXPECT_NEAR(v.Length(), speed, 1e-4f);
        EXPECT_EQ(b->body->GetFixtureList()->GetFilterData().categoryBits, 2);
        angles.push_back(int(std::lround(std::atan2(v.x, v.y) * 57.29578f)));
    }
    EXPECT_EQ(angles, (std::vector<int>{50, 40, 30, 20, 10, 0, -10, -20, -30, -40, -50}));
    EXPECT_EQ(field_->balls.size(), 1u) << "not part of the volley";
}

TEST_F(HitsTest, APowerupBallThatComesDownGoesAwayWithItsTrail) {
    Ball* ball = powerupBall();
    ASSERT_NE(ball->tail, nullptr);
    contact(ball, field_->floorRect);
    EXPECT_EQ(ball->getTag(), FIELD_TAG_FINISHED);
    EXPECT_FALSE(ball->isVisible());
    EXPECT_TRUE(ball->removeBodyPending);
    engine::RefPtr<Ball> held(ball);
    frames(40);
    EXPECT_EQ(ball->getParent(), nullptr);
    EXPECT_EQ(ball->tail, nullptr);
}

class FireballTest : public HitsTest {
protected:
    static bool allSensors(BlockObject* tile, bool sensor) {
        for (b2Fixture* f = tile->body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor() != sensor) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(FireballTest, TilesTurnToSensorsAndBackAndNewTilesStaySolid) {
    BlockObject* a = place(BLOCK_TYPE_SQUARE, 5, {200, 900});
    BlockObject* b = place(BLOCK_TYPE_TRIANGLE_R90, 5, {300, 900});
    BlockObject* fire = place(BLOCK_TYPE_FIREBALL, 1, {400, 900});
    contact(fire, field_->leadBall);
    EXPECT_TRUE(field_->fireballArmed);
    EXPECT_TRUE(field_->fireballVolley);
    EXPECT_TRUE(field_->leadBall->getIsPowerupFireball());
    EXPECT_TRUE(allSensors(a, true));
    EXPECT_TRUE(allSensors(b, true));
    EXPECT_NE(TraceRecorder::events("powerup")[0].find("fireball"), std::string::npos);

    BlockObject* late = place(BLOCK_TYPE_SQUARE, 5, {500, 900});
    EXPECT_TRUE(allSensors(late, false)) << "made during the fireball";

    field_->disable_powerup_fireball();
    EXPECT_TRUE(allSensors(a, false));
    EXPECT_TRUE(allSensors(b, false));
    EXPECT_EQ(field_->leadBall->fireballAnimation, nullptr);
}

TEST_F(FireballTest, AFireballBreaksEveryTileItPassesAtTheNextTick) {
    BlockObject* a = place(BLOCK_TYPE_SQUARE, 9, {200, 900});
    BlockObject* b = place(BLOCK_TYPE_SQUARE, 13, {300, 900});
    field_->volleyBalls = 2;
    field_->do_powerup_fireball();
    contact(field_->leadBall, a);
    contact(field_->leadBall, b);
    contact(field_->leadBall, b); // through the same tile twice before the tick
    tick();
    EXPECT_EQ(a->getValue(), 0);
    EXPECT_EQ(b->getValue(), 0);
    EXPECT_EQ(field_->getScore(), 22) << "each unit scored once";
    EXPECT_EQ(a->getTag(), FIELD_TAG_FINISHED);
}

TEST_F(FireballTest, TheArmedGunShowsItsFireBoxUntilFired) {
    field_->activate_fireball_gun(true);
    EXPECT_TRUE(field_->fireballArmed);
    if (field_->fireballBox) {
        EXPECT_EQ(field_->fireballBox->getParent(), field_->gunHolder);
    }
    field_->activate_fireball_gun(false);
    EXPECT_FALSE(field_->fireballArmed);
    EXPECT_EQ(field_->fireballBox, nullptr);
}

} // namespace
