// The three powerups: the freeze and its overlay (its picture loaded with
// the field), the fan of powerup balls and their end, the fireball that
// burns through tiles and arms the gun.
#include "TilesFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/FieldTag.h"
#include "gameplay/FreezePowerup.h"
#include "gameplay/HitTick.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/MotionStreak.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace plinkzar;

namespace {

using PowerupsTest = TilesFieldTest;

// --- freeze ----------------------------------------------------------------------

TEST_F(PowerupsTest, TakingAFreezeStartsEightSecondsWithTheOverlay) {
    BlockObject* freeze = place(BLOCK_TYPE_FREEZE, 1, {100, 900});
    contact(lead(), freeze);
    const FreezePowerup& f = field_->getParts().getFreeze();
    EXPECT_FLOAT_EQ(f.getFreezeTime(), 8.0f);
    EXPECT_TRUE(f.isActive());
    ASSERT_NE(f.getOverlay(), nullptr);
    EXPECT_TRUE(f.getOverlay()->isVisible());
    // One action means that a single sequence runs the overlay. The stacking test uses the same
    // count to see that an old one was stopped.
    EXPECT_EQ(f.getOverlay()->getNumberOfRunningActions(), 1u);
}

TEST_F(PowerupsTest, TheOverlaysPictureIsLoadedWithTheFieldNotAtTheFirstFreeze) {
    engine::TextureCache& textures = engine::Director::getInstance().getTextureCache();
    // The fixture's field has already loaded the picture, so the cache is emptied first. Otherwise
    // the lookup after the constructor would succeed whether or not the constructor loads
    // anything.
    textures.removeAllTextures();
    ASSERT_EQ(textures.getTextureForKey("powerups/freeze.png"), nullptr);
    FreezePowerup freeze(*field_, field_->getParts().getGeometry());
    engine::Texture2D* picture = textures.getTextureForKey("powerups/freeze.png");
    ASSERT_NE(picture, nullptr) << "decoded while the field is made";
    freeze.do_powerup_freeze();
    ASSERT_NE(freeze.getOverlay(), nullptr);
    // The same texture object as before the freeze, so starting it took the picture from the
    // cache.
    EXPECT_EQ(freeze.getOverlay()->getTexture(), picture) << "the first freeze decodes nothing";
}

TEST_F(PowerupsTest, FreezesStackAndRestartTheOverlay) {
    // A freeze of the test's own, which the field does not count down. The countDown calls below
    // are its only clock.
    FreezePowerup freeze(*field_, field_->getParts().getGeometry());
    freeze.do_powerup_freeze();
    engine::Sprite* overlay = freeze.getOverlay();
    for (int i = 0; i < 300; ++i) { // 5 s go by
        freeze.countDown(Gameplayb2d::kFrameTime);
    }
    freeze.do_powerup_freeze();
    // 300 frames take 5 of the 8 seconds, and the second freeze adds a full 8 to the 3 that are
    // left.
    EXPECT_NEAR(freeze.getFreezeTime(), 11.0f, 1e-3f);
    EXPECT_EQ(freeze.getOverlay(), overlay) << "made once";
    EXPECT_EQ(overlay->getNumberOfRunningActions(), 1u) << "the old sequence stopped";
    // Eleven and a half seconds: half a second beyond the end, to show that the time does not run
    // on below zero.
    for (int i = 0; i < 11 * 60 + 30; ++i) {
        freeze.countDown(Gameplayb2d::kFrameTime);
    }
    EXPECT_FALSE(freeze.isActive());
    // The last step may miss zero by up to about one frame (1/60 s, or 0.017), hence the
    // tolerance.
    EXPECT_NEAR(freeze.getFreezeTime(), 0.0f, 0.02f) << "it stops counting at the end";
    freeze.do_powerup_freeze();
    // Compared closely, so a remainder from the spent freeze must not be added to the new 8
    // seconds.
    EXPECT_FLOAT_EQ(freeze.getFreezeTime(), 8.0f) << "a spent freeze starts afresh";
}

TEST_F(PowerupsTest, TheOverlayIsGoneWhenTheFreezeEnds) {
    field_->do_powerup_freeze();
    engine::Sprite* overlay = field_->getParts().getFreeze().getOverlay();
    // Leaves 3 of the 8 seconds, just before the fade begins at 2.8.
    frames(60 * 5);
    EXPECT_EQ(overlay->getOpacity(), 255) << "full until the last 2.8 s";
    // 8.5 seconds in all, half a second past the end. The overlay is hidden and not destroyed, so
    // the pointer can still be read.
    frames(60 * 3 + 30);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getOpacity(), 0);
}

TEST_F(PowerupsTest, AFrozenFieldNeitherDescendsNorSpawnsButTheGunSwings) {
    startAndFire();
    frames(2);
    field_->do_powerup_freeze();
    BlockObject* tile = field_->getParts().getBoard().getFieldObjects().back();
    const float y = tile->getPositionY();
    const size_t patterns = TraceRecorder::events("pattern_added").size();
    const engine::Vec2 gun = gunBall()->getPosition();
    // One second, well inside the eight of the freeze, so nothing may thaw during the check.
    frames(60);
    // Exact on purpose: a frozen tile must not move even by a rounding error.
    EXPECT_EQ(tile->getPositionY(), y);
    EXPECT_EQ(TraceRecorder::events("pattern_added").size(), patterns);
    EXPECT_NE(gunBall()->getPosition(), gun);
}

// --- multiple -----------------------------------------------------------------------

TEST_F(PowerupsTest, TheMultiplePowerupFansElevenBallsAcross100Degrees) {
    BlockObject* multiple = place(BLOCK_TYPE_MULTIPLE, 1, {360, 700});
    // Children added by the contact come after the existing ones, so the count taken now is the
    // index of the first new child.
    const size_t before = field_->getChildrenCount();
    contact(multiple, lead());
    std::vector<Ball*> fan;
    for (size_t i = before; i < field_->getChildrenCount(); ++i) {
        // The contact can add other nodes besides balls, such as their trails; the cast keeps just
        // the balls.
        if (auto* b = dynamic_cast<Ball*>(field_->getChildren()[i])) {
            fan.push_back(b);
        }
    }
    ASSERT_EQ(fan.size(), 11u);
    const float speed = field_->getBallSpeed();
    std::vector<int> angles;
    for (Ball* b : fan) {
        EXPECT_EQ(getFieldTag(*b), FieldTag::Ball);
        EXPECT_NEAR(b->getContentSize().width, 0.85f * field_->getBallWidth(), 1e-4f);
        EXPECT_EQ(b->getPosition(), engine::Vec2(360, 700));
        ASSERT_NE(b->getBody(), nullptr);
        ASSERT_NE(b->getTail(), nullptr);
        b2Vec2 v = b->getBody()->GetLinearVelocity();
        EXPECT_NEAR(v.Length(), speed, 1e-4f);
        // Category 2 is the one that tiles accept in their collision mask, so these balls hit
        // tiles as the gun's balls do.
        EXPECT_EQ(b->getBody()->GetFixtureList()->GetFilterData().categoryBits, 2);
        // With x given before y the angle is measured from straight up, positive to the right, and
        // 57.29578 turns radians into degrees. From 50 down to -50 in steps of 10 makes eleven
        // balls.
        angles.push_back(int(std::lround(std::atan2(v.x, v.y) * 57.29578f)));
    }
    EXPECT_EQ(angles, (std::vector<int>{50, 40, 30, 20, 10, 0, -10, -20, -30, -40, -50}));
    EXPECT_EQ(field_->getParts().getVolley().getBalls().size(), 1u) << "not part of the volley";
}

TEST_F(PowerupsTest, APowerupBallThatComesDownGoesAwayWithItsTrail) {
    Ball* ball = launchPowerupBalls({360, 300}).front();
    // The ball and its trail leave the scene during the test. These references keep both alive so
    // that their parents can still be checked afterwards.
    engine::RefPtr<Ball> held(ball);
    engine::RefPtr<engine::MotionStreak> trail(ball->getTail());
    contact(ball, field_->getParts().getBounds().getFloor());
    EXPECT_EQ(getFieldTag(*ball), FieldTag::Finished);
    EXPECT_FALSE(ball->isVisible());
    EXPECT_TRUE(ball->isRemoveBodyPending());
    EXPECT_NE(field_->getParts().getVolley().getLeadBall()->getLandingIndex(), 0)
        << "not a landing";
    frames(40);
    EXPECT_EQ(ball->getParent(), nullptr);
    EXPECT_EQ(ball->getTail(), nullptr);
    EXPECT_EQ(trail->getParent(), nullptr);
}

// --- fireball -----------------------------------------------------------------------

class FireballTest : public PowerupsTest {
protected:
    // Walks the linked list of fixtures, since an outline may consist of several, and stops at the
    // first that differs. The tile must have a body; one without fixtures would pass for either
    // value of sensor.
    static bool allSensors(BlockObject* tile, bool sensor) {
        for (b2Fixture* f = tile->getBody()->GetFixtureList(); f; f = f->GetNext()) {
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
    contact(fire, lead());
    EXPECT_TRUE(field_->getParts().getFireball().isArmed());
    EXPECT_TRUE(field_->getParts().getFireball().isFireballVolley());
    EXPECT_TRUE(lead()->getIsPowerupFireball());
    EXPECT_TRUE(allSensors(a, true));
    EXPECT_TRUE(allSensors(b, true));

    // Placed while the fireball burns: the switch to sensors is made once, over the tiles that
    // exist at that moment.
    BlockObject* late = place(BLOCK_TYPE_SQUARE, 5, {500, 900});
    EXPECT_TRUE(allSensors(late, false)) << "made during the fireball";

    field_->disable_powerup_fireball();
    EXPECT_TRUE(allSensors(a, false));
    EXPECT_TRUE(allSensors(b, false));
    EXPECT_EQ(lead()->getFireballAnimation(), nullptr);
}

TEST_F(FireballTest, AFireballBreaksEveryTileItPassesAtTheNextTick) {
    BlockObject* a = place(BLOCK_TYPE_SQUARE, 9, {200, 900});
    BlockObject* b = place(BLOCK_TYPE_SQUARE, 13, {300, 900});
    field_->do_powerup_fireball();
    contact(lead(), a);
    contact(lead(), b);
    contact(lead(), b); // through the same tile twice before the tick
    // The contacts only queue the breaks, and this tick carries them out. That gap is what lets
    // one tile be met twice before it is gone.
    field_->update_hit_blocks(Gameplayb2d::kFrameTime);
    EXPECT_EQ(a->getValue(), 0);
    EXPECT_EQ(b->getValue(), 0);
    // 9 + 13 = 22. Counting the second contact with b as well would give 35.
    EXPECT_EQ(field_->getScore(), 22) << "each unit scored once";
    EXPECT_EQ(getFieldTag(*a), FieldTag::Finished);
}

// The armed gun shows its fire box until the next volley fires ablaze and
// disarms it; the landing of the burning lead ball puts the fire out.
TEST_F(FireballTest, AnArmedGunFiresTheNextVolleyAblaze) {
    start();
    frames(1);
    field_->activate_fireball_gun(true);
    EXPECT_TRUE(field_->getParts().getFireball().isArmed());
    // The gun may have no fire box even when armed, so its parent is checked only if there is one.
    if (field_->getParts().getGun().getFireBox()) {
        EXPECT_EQ(field_->getParts().getGun().getFireBox()->getParent(),
                  field_->getParts().getGun().getHolder());
    }
    // Firing moves the fire from the gun to the volley: the gun is disarmed and loses its box,
    // while the lead ball and the volley now count as burning.
    tap();
    EXPECT_FALSE(field_->getParts().getFireball().isArmed());
    EXPECT_EQ(field_->getParts().getGun().getFireBox(), nullptr);
    EXPECT_TRUE(field_->getParts().getFireball().isFireballVolley());
    EXPECT_TRUE(lead()->getIsPowerupFireball());
    ASSERT_EQ(TraceRecorder::events("volley_fired").size(), 1u);
    EXPECT_NE(TraceRecorder::events("volley_fired")[0].find("\"fireball\":true"),
              std::string::npos);

    // Calls the contact handler directly, so that the lead ball lands without its flight being
    // simulated.
    field_->collisionContactDidBegin(lead(), field_->getParts().getBounds().getFloor(),
                                     b2Vec2(5, 3), {});
    EXPECT_FALSE(lead()->getIsPowerupFireball());
    EXPECT_EQ(lead()->getFireballAnimation(), nullptr);
}

} // namespace
