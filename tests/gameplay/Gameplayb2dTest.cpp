// The round as the scene drives it: touches that fire or are ignored, the
// trace of a volley, landing contacts, pausing, game over and continue.
#include "FieldFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/Gameplayb2d.h"

#include "engine/scene/Label.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "progress/Shop.h"
#include "progress/ShopManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace plinkzar;

namespace {

// Plays whole rounds through the field's public calls and the getters of its parts, without
// touching its data members. A test starts the round, lets one frame reload the gun and taps, or
// has startAndFire() bring it to a volley in flight; then it steps frames or reports contacts
// itself. Results come from the parts, the delegate and the trace, where soundsNamed counts the
// sound lines that hold the name in quotes, so a longer name does not match. Since the trace keeps
// growing, tests that count events after a certain moment clear it first.
int soundsNamed(const std::string& name) {
    int n = 0;
    for (const std::string& line : TraceRecorder::events("sound")) {
        n += line.find("\"" + name + "\"") != std::string::npos;
    }
    return n;
}

// A touch before the start is claimed, which the return value shows, yet it must neither fire nor
// use up the first tap. onTouchBegan is called directly to get at that value.
TEST_F(FieldTest, TouchesBeforeTheStartAreClaimedAndIgnored) {
    engine::Touch touch;
    EXPECT_TRUE(field_->onTouchBegan(&touch));
    EXPECT_TRUE(TraceRecorder::events("volley_fired").empty());
    EXPECT_TRUE(field_->getWaitingFirstTap());
    EXPECT_FALSE(field_->isReadyToFire());
}

TEST_F(FieldTest, TheFirstTouchRemovesTheHintAndFiresTheGunsBalls) {
    start();
    // The gun is loaded in the first frame of the round; the assertion on isReadyToFire() below
    // guards the tap against firing too early.
    frames(1);
    ASSERT_NE(field_->getParts().getTapToShootHint().getLabel(), nullptr);
    ASSERT_TRUE(field_->isReadyToFire());
    tap();
    EXPECT_FALSE(field_->getWaitingFirstTap());
    EXPECT_EQ(field_->getParts().getTapToShootHint().getLabel(), nullptr);
    ASSERT_EQ(TraceRecorder::events("volley_fired").size(), 1u);
    EXPECT_NE(TraceRecorder::events("volley_fired")[0].find("\"balls\":3"), std::string::npos);
    EXPECT_EQ(field_->getParts().getVolley().getVolleyBalls(), 3);
    EXPECT_EQ(field_->getParts().getVolley().getBalls().size(), 3u);
    EXPECT_TRUE(field_->getParts().getVolley().isLeadInFlight());
    // The ball count is dimmed while a volley is out and back at full opacity, 255, after the
    // reload.
    EXPECT_EQ(field_->getParts().getBallsCount().getLabel()->getOpacity(), BallsCount::kDimmed);
}

TEST_F(FieldTest, TheLeadBallFliesAtBallSpeedAwayFromTheArcCentre) {
    startAndFire();
    b2Vec2 v = lead()->getBody()->GetLinearVelocity();
    EXPECT_NEAR(v.Length(), field_->getBallSpeed(), 1e-3f);
    // The sign of the dot product with the outward direction is enough to tell a shot up the field
    // from one back into the arc; the exact angle is left open.
    engine::Vec2 out = gunBall()->getPosition() - field_->getArcCenter();
    EXPECT_GT(v.x * out.x + v.y * out.y, 0.0f);
}

// Reload events stay one ahead of the volleys, because the first frame of the round reloads
// without a shot: 2 after the first volley, 3 after the second.
TEST_F(FieldTest, AVolleyTracesFiredLandedReloadedOnce) {
    start();
    frames(1);
    EXPECT_EQ(TraceRecorder::events("reloaded").size(), 1u) << "the round's first frame";
    for (int volley = 1; volley <= 2; ++volley) {
        tap();
        runUntilVolleyEnds();
        // The volley ends before the gun is loaded again, so a few frames pass before the reload
        // and the label are checked.
        frames(3);
        EXPECT_EQ(TraceRecorder::events("volley_fired").size(), size_t(volley));
        EXPECT_EQ(TraceRecorder::events("lead_landed").size(), size_t(volley));
        EXPECT_EQ(TraceRecorder::events("reloaded").size(), size_t(volley) + 1);
        EXPECT_TRUE(field_->getParts().getGun().isReloaded());
        EXPECT_TRUE(field_->isReadyToFire());
        EXPECT_EQ(field_->getParts().getBallsCount().getLabel()->getOpacity(), 255);
    }
}

TEST_F(FieldTest, TouchesDuringAVolleyFireNothing) {
    startAndFire();
    // The firing pulse ends after 3 x 0.075 s: the gun swings again while
    // the followers are still out.
    frames(20);
    // The gun must be swinging again here. If it were still in its pulse, the refused tap would
    // say nothing about the volley.
    ASSERT_TRUE(field_->getParts().getGun().isReady());
    ASSERT_TRUE(field_->getParts().getVolley().isOut());
    const size_t out = field_->getParts().getVolley().getBalls().size();
    EXPECT_FALSE(field_->isReadyToFire());
    tap();
    EXPECT_EQ(field_->getParts().getVolley().getBalls().size(), out);
    EXPECT_EQ(TraceRecorder::events("volley_fired").size(), 1u);

    runUntilVolleyEnds();
    frames(1);
    tap();
    EXPECT_EQ(TraceRecorder::events("volley_fired").size(), 2u);
}

TEST_F(FieldTest, AVolleyPlaysTheSelectedSkinsSoundOncePerBall) {
    auto shop = ShopManager::getInstance();
    const SHOP_ITEM before = shop->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS);
    shop->set_item_selected(SHOP_ITEM_BALL_STAR);
    start();
    frames(1);
    // Drops the lines of the start and the first reload, leaving those of the volley itself.
    TraceRecorder::lines().clear();
    tap();
    frames(30);
    // Restored before the check, because the selection lives in a singleton that other tests
    // share.
    shop->set_item_selected(before);
    EXPECT_EQ(soundsNamed("gunfire/star_ammo"), 3);
}

// Reports the landing twice without a frame in between, the second time with swapped sides and
// another point. At 32 pixels to the unit the first contact gives (160, 96); had the second one
// counted, the point would be (288, 96).
TEST_F(FieldTest, ASecondLandingContactOfTheSameFrameChangesNothing) {
    startAndFire();
    KVPhysicsSprite* floor = field_->getParts().getBounds().getFloor();
    field_->collisionContactDidBegin(lead(), floor, b2Vec2(5, 3), {});
    const int index = lead()->getLandingIndex();
    field_->collisionContactDidBegin(floor, lead(), b2Vec2(9, 3), {});
    EXPECT_EQ(lead()->getLandingIndex(), index);
    EXPECT_EQ(field_->getParts().getVolley().getLandingPoint(), engine::Vec2(160, 96));
    EXPECT_EQ(TraceRecorder::events("lead_landed").size(), 1u);
    EXPECT_FALSE(field_->getParts().getVolley().isLeadInFlight());
    EXPECT_EQ(lead()->getPosition(), field_->getArcCenter());
    // The lead ball is back on the arc centre, but its followers are still out, and the reload
    // waits for them.
    EXPECT_FALSE(field_->getParts().getGun().isReloaded()) << "the volley must end first";
}

TEST_F(FieldTest, ContactsAfterGameOverAreIgnored) {
    startAndFire();
    // Goes through the real end of the round; the lead ball had not landed, so its index must stay
    // at -1.
    field_->game_over();
    field_->collisionContactDidBegin(lead(), field_->getParts().getBounds().getFloor(),
                                     b2Vec2(5, 3), {});
    EXPECT_EQ(lead()->getLandingIndex(), -1);
}

TEST_F(FieldTest, GameOverStopsTheLoopAndTellsTheDelegateLater) {
    startAndFire();
    field_->game_over();
    EXPECT_TRUE(field_->getIs_gameover());
    // The sound plays at once, while the delegate hears of the end later, between 121 and 130
    // frames after it, and exactly once. The delay leaves the field standing still in its last
    // state.
    EXPECT_EQ(soundsNamed("game_over"), 1);
    const engine::Vec2 ball = lead()->getPosition();
    frames(120);
    EXPECT_EQ(delegate_.gameovers, 0) << "2.1 s later";
    EXPECT_EQ(lead()->getPosition(), ball) << "nothing moves after the end";
    frames(10);
    EXPECT_EQ(delegate_.gameovers, 1);
    EXPECT_EQ(TraceRecorder::events("gameplay_gameover").size(), 1u);
}

// The gun's movement depends on the round having started, not on frames being run.
TEST_F(FieldTest, TheGunStandsStillUntilTheRoundStarts) {
    const engine::Vec2 before = gunBall()->getPosition();
    frames(30);
    EXPECT_EQ(gunBall()->getPosition(), before);
}

TEST_F(FieldTest, APausedFieldFreezesTheGunAndTheVolley) {
    startAndFire();
    // Waits out the firing pulse, during which the gun stands still anyway; only then does a
    // motionless gun prove that the pause holds it.
    frames(20);
    field_->setIs_paused(true);
    EXPECT_FALSE(field_->isReadyToFire());
    const engine::Vec2 gun = gunBall()->getPosition();
    const engine::Vec2 ball = lead()->getPosition();
    frames(30);
    EXPECT_EQ(gunBall()->getPosition(), gun);
    EXPECT_EQ(lead()->getPosition(), ball);
    field_->setIs_paused(false);
    // One frame is enough to see the lead ball move again, so the pause suspends the flight and
    // does not end it.
    frames(1);
    EXPECT_NE(lead()->getPosition(), ball);
}

// A round ended while a volley is out and continued: the volley is gone,
// the lead ball waits on the arc centre, and the gun reloads twice (once in
// the continue, once in the next frame) before it can fire again.
TEST_F(FieldTest, AContinueDuringAVolleyResetsTheGunAndReloadsTwice) {
    startAndFire();
    frames(20);
    ASSERT_TRUE(field_->getParts().getVolley().isOut());
    ASSERT_TRUE(field_->getParts().getVolley().isLeadInFlight());
    field_->game_over();
    // Without this the reload and the shot from before the game over would be counted too, and the
    // totals of 2, 1 and 1 below would not hold.
    TraceRecorder::lines().clear();
    field_->continue_gameplay();
    EXPECT_FALSE(field_->getIs_gameover());
    EXPECT_EQ(field_->getParts().getVolley().getBalls().size(), 1u);
    EXPECT_FALSE(field_->getParts().getVolley().isLeadInFlight());
    EXPECT_EQ(lead()->getPosition(), field_->getArcCenter());
    frames(2);
    EXPECT_EQ(soundsNamed("reload_gun"), 2);
    EXPECT_EQ(TraceRecorder::events("reloaded").size(), 1u);
    EXPECT_TRUE(field_->isReadyToFire());
    tap();
    EXPECT_EQ(TraceRecorder::events("volley_fired").size(), 1u);
}

TEST_F(FieldTest, AContinueKeepsScoreAndBalls) {
    startAndFire();
    field_->addScore(40);
    // Seven differs from the three balls the gun starts with, so a continue that reset the count
    // would be caught. The label is read as well, since the number and its text are separate.
    field_->setBallsCount(7);
    field_->game_over();
    field_->continue_gameplay();
    EXPECT_EQ(field_->getScore(), 40);
    EXPECT_EQ(field_->getBallsCount(), 7);
    EXPECT_EQ(field_->getParts().getBallsCount().getLabel()->getString(), "7");
}

TEST_F(FieldTest, AContinueWhileTheLeadBallBurnsPutsTheFireOut) {
    startAndFire();
    frames(20);
    // The fireball is started while the lead ball flies, so the continue has to remove the burning
    // state and both attached nodes, leaving their pointers null.
    field_->do_powerup_fireball();
    ASSERT_TRUE(lead()->getIsPowerupFireball());
    field_->game_over();
    field_->continue_gameplay();
    EXPECT_FALSE(lead()->getIsPowerupFireball());
    EXPECT_EQ(lead()->getFireballAnimation(), nullptr);
    EXPECT_EQ(lead()->getTail(), nullptr);
}

} // namespace
