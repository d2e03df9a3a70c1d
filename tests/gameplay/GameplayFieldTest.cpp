// The round loop: the volley and its replay, landing and reload, touches
// while a volley is out, the flight rules and the trimming of the path.
#include "FieldFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/Gameplayb2d.h"

#include "progress/Shop.h"
#include "progress/ShopManager.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

using namespace plinkzar;

namespace {

// Plays the round loop on a field without patterns and checks the volley through the field's
// members. VolleyTest starts the round and runs one frame, tap() fires, and frames() steps the
// world until the followers have replayed the lead ball's path and left the list of balls. Flight
// rules and contacts are also provoked directly, by calling the hit and contact methods, and
// PathTrimTest builds a landed volley by hand to reach path lengths that a real flight may not.
// What happened is read from the field's state and from the recorded trace lines, which some tests
// clear midway so that counting starts afresh.
constexpr int kMaxFlightFrames = 1200;

// The volley on an empty field: the round runs without its patterns, so
// that no tile or pickup changes the flight.
class VolleyTest : public FieldTest {
protected:
    // The single frame after the start matters: it performs the round's first reload, so the gun
    // is ready for the first tap, and one "reloaded" event is already recorded when a test body
    // begins.
    void SetUp() override {
        FieldTest::SetUp();
        field_->is_started = true;
        frames(1);
    }

    /// Runs frames until the volley is over (only the lead ball left).
    int runUntilVolleyEnds() {
        // The lead ball stays in the list for good, so a size of 1 means that the followers are
        // gone. The frame limit keeps a volley that never ends from hanging the run; reaching it
        // raises no failure here, so the assertions of the caller have to notice.
        int n = 0;
        while (field_->balls.size() > 1 && n < kMaxFlightFrames) {
            frames(1);
            ++n;
        }
        return n;
    }
};

// Records where the lead ball stood after every frame, then compares each follower with the entry
// five frames back per place in the volley. For example, in frame 8 follower 1 must stand at
// lead[3], while follower 2, with source -2, is not compared yet.
TEST_F(VolleyTest, FollowersReplayTheLeadPathFiveFramesApartAndLandOnItsIndex) {
    tap();
    ASSERT_EQ(field_->balls.size(), 3u);
    std::vector<Ball*> volley = field_->balls;
    for (Ball* b : volley) {
        // A follower leaves the field's list when it lands, so the test holds its own reference to
        // read isVisible() and the position afterwards. Each retain is paired with a release at
        // the end.
        b->retain(); // outlive the end of the volley for the checks below
    }
    std::vector<engine::Vec2> lead; // the lead ball's position after frame k
    std::map<size_t, int> hiddenAt;
    int leadLanded = -1;
    // Entry 0 is the position before the first frame, which keeps the index equal to the frame
    // number.
    lead.push_back(field_->leadBall->getPosition());
    for (int k = 1; k <= kMaxFlightFrames && field_->balls.size() > 1; ++k) {
        frames(1);
        // A landingIndex of -1 means not landed; the first frame with another value is kept as the
        // landing frame.
        if (leadLanded < 0 && field_->leadBall->landingIndex != -1) {
            leadLanded = k;
        }
        lead.push_back(field_->leadBall->getPosition());
        for (size_t i = 1; i < volley.size(); ++i) {
            Ball* ball = volley[i];
            if (!ball->isVisible()) {
                // emplace leaves an existing key alone, so the map keeps the first frame in which
                // the ball was hidden although this runs again in later frames.
                hiddenAt.emplace(i, k);
                continue;
            }
            // Follower i is hidden in the frame where source reaches the landing frame, so the
            // lead positions recorded from the landing on are not compared with it.
            int source = k - Gameplayb2d::kFollowerLag * static_cast<int>(i);
            if (source >= 1) {
                EXPECT_EQ(ball->getPosition(), lead[source]) << "ball " << i << " frame " << k;
            }
        }
    }
    ASSERT_GT(leadLanded, 0) << "the lead ball never landed";
    ASSERT_EQ(hiddenAt.size(), 2u);
    // The delays are written as plain numbers instead of kFollowerLag, so a changed lag fails here
    // even though the position check above would follow it.
    EXPECT_EQ(hiddenAt[1], leadLanded + 5);
    EXPECT_EQ(hiddenAt[2], leadLanded + 10);
    EXPECT_EQ(field_->balls.size(), 1u);
    for (Ball* b : volley) {
        b->release();
    }
}

// The second pass shows that one volley leaves nothing behind that would double or swallow an
// event of the next. Reloads run one ahead of volleys because of the round's first frame: 2 after
// the first volley, 3 after the second.
TEST_F(VolleyTest, VolleyTracesFiredLandedReloadedOncePerVolley) {
    EXPECT_EQ(TraceRecorder::events("reloaded").size(), 1u); // the round's first frame
    for (int volley = 1; volley <= 2; ++volley) {
        tap();
        runUntilVolleyEnds();
        frames(3);
        EXPECT_EQ(TraceRecorder::events("volley_fired").size(), size_t(volley));
        EXPECT_EQ(TraceRecorder::events("lead_landed").size(), size_t(volley));
        EXPECT_EQ(TraceRecorder::events("reloaded").size(), size_t(volley) + 1);
        EXPECT_TRUE(field_->gunBall->reloaded);
        EXPECT_TRUE(field_->isReadyToFire());
    }
    ASSERT_FALSE(TraceRecorder::events("volley_fired").empty());
    EXPECT_NE(TraceRecorder::events("volley_fired")[0].find("\"balls\":3"), std::string::npos);
}

TEST_F(VolleyTest, TouchesDuringAVolleyFireNothing) {
    tap();
    // The firing pulse ends after 3 x 0.075 s: the gun swings again while
    // the followers are still out.
    frames(20);
    // Both conditions must hold first: with the gun ready again, the refusal below can only be put
    // down to the volley that is still out and not to the firing pulse.
    ASSERT_TRUE(field_->gunBall->ready);
    ASSERT_GT(field_->balls.size(), 1u);
    const size_t out = field_->balls.size();
    EXPECT_FALSE(field_->isReadyToFire());
    tap();
    EXPECT_EQ(field_->balls.size(), out);
    EXPECT_EQ(TraceRecorder::events("volley_fired").size(), 1u);

    // The same tap fires once the volley is over and one more frame has reloaded the gun, so the
    // earlier refusal was not a touch that failed to arrive.
    runUntilVolleyEnds();
    frames(1);
    tap();
    EXPECT_EQ(TraceRecorder::events("volley_fired").size(), 2u);
}

TEST_F(FieldTest, TouchesBeforeTheStartAreClaimedAndIgnored) {
    // Calls onTouchBegan itself because the return value is under test: true claims the touch
    // although the round has not started and nothing is fired. The hint state must survive, so
    // that the first real shot still counts as the first tap.
    engine::Touch touch;
    EXPECT_TRUE(field_->onTouchBegan(&touch));
    EXPECT_TRUE(TraceRecorder::events("volley_fired").empty());
    EXPECT_TRUE(field_->waitingFirstTap);
}

// One tap does three things at once: it clears the waiting flag, drops the hint label and its
// pointer, and launches the lead ball by enabling its body. The label is asserted beforehand,
// since a null pointer afterwards would otherwise prove nothing.
TEST_F(VolleyTest, FirstTouchRemovesTheHintAndFires) {
    ASSERT_NE(field_->tapToShootLabel, nullptr);
    tap();
    EXPECT_FALSE(field_->waitingFirstTap);
    EXPECT_EQ(field_->tapToShootLabel, nullptr);
    EXPECT_EQ(TraceRecorder::events("volley_fired").size(), 1u);
    EXPECT_EQ(field_->volleyBalls, 3);
    EXPECT_TRUE(field_->leadBall->body->IsEnabled());
}

TEST_F(VolleyTest, LeadBallFliesAtBallSpeedAwayFromTheArcCentre) {
    tap();
    b2Vec2 v = field_->leadBall->body->GetLinearVelocity();
    EXPECT_NEAR(v.Length(), field_->getBallSpeed(), 1e-3f);
    // The direction from the arc centre to the gun. A positive dot product only demands that the
    // velocity lies within 90 degrees of it, so the test does not fix the exact angle.
    engine::Vec2 out = field_->gunBall->getPosition() - field_->getArcCenter();
    EXPECT_GT(v.x * out.x + v.y * out.y, 0.0f);
}

// A number of tile hits and the factor by which the launch speed must have grown after them.
struct HitCase {
    int hits;
    float speedFactor;
};

class FlightRuleTest : public VolleyTest, public ::testing::WithParamInterface<HitCase> {};

// The lead ball speeds up by 5 % on each of its first three tile hits.
TEST_P(FlightRuleTest, FirstThreeTileHitsSpeedUp) {
    tap();
    // No frame runs between this reading and the last one, so gravity and collisions cannot change
    // the speed and the factor comes from the hits alone.
    float before = field_->leadBall->body->GetLinearVelocity().Length();
    for (int i = 0; i < GetParam().hits; ++i) {
        field_->lead_ball_hit_tile(field_->leadBall);
    }
    EXPECT_TRUE(field_->flightTimerRunning);
    EXPECT_NEAR(field_->leadBall->body->GetLinearVelocity().Length(),
                before * GetParam().speedFactor, 1e-3f);
}

// Three hits give 1.05 cubed, about 1.158. Five hits expect the same factor, which proves that the
// fourth and fifth add nothing.
INSTANTIATE_TEST_SUITE_P(Hits, FlightRuleTest,
                         ::testing::Values(HitCase{1, 1.05f}, HitCase{3, 1.05f * 1.05f * 1.05f},
                                           HitCase{5, 1.05f * 1.05f * 1.05f}));

TEST_F(VolleyTest, GravityBoostNinetyFramesAfterTheLastTileHit) {
    tap();
    // The tile hit starts the flight timer; setting it to 0 afterwards gives the frame count below
    // a known start.
    field_->lead_ball_hit_tile(field_->leadBall);
    field_->flightTimer = 0;
    const b2Vec2 normal = field_->getNormalGravity();
    frames(89);
    EXPECT_FLOAT_EQ(field_->getWorld()->GetGravity().y, normal.y);
    // After 89 frames gravity is still normal, and after 91 it must be twenty times as strong.
    // Stepping two frames leaves room for the boost to take effect in frame 90 or 91.
    frames(2);
    // The lead ball may land before frame 91, which disables its body; the boost is only expected
    // while it still flies.
    if (field_->leadBall->body->IsEnabled()) {
        EXPECT_FLOAT_EQ(field_->getWorld()->GetGravity().y, normal.y * 20.0f);
    }
}

// The counterpart of the boost test: on an empty field no tile is hit, so the timer never starts
// and gravity is unchanged however long the flight takes.
TEST_F(VolleyTest, NoTileHitKeepsNormalGravity) {
    tap();
    runUntilVolleyEnds();
    EXPECT_FALSE(field_->flightTimerRunning);
    EXPECT_FLOAT_EQ(field_->getWorld()->GetGravity().y, field_->getNormalGravity().y);
}

// A round ended while a volley is out and continued: the volley is gone,
// the lead ball waits on the arc centre, and the gun reloads twice (once in
// the continue, once in the next frame) before it can fire again.
TEST_F(VolleyTest, ContinueDuringAVolleyResetsTheGunAndReloadsTwice) {
    tap();
    frames(20);
    ASSERT_GT(field_->balls.size(), 1u);
    ASSERT_TRUE(field_->leadBall->body->IsEnabled());
    field_->game_over();
    // Cleared after the game over, so that the counts below cover the continue and what follows.
    // That is why the shot at the end is expected as event 1 although it is the second volley of
    // the test.
    TraceRecorder::lines().clear();
    field_->continue_gameplay();
    EXPECT_EQ(field_->balls.size(), 1u);
    EXPECT_FALSE(field_->leadBall->body->IsEnabled());
    EXPECT_EQ(field_->leadBall->getPosition(), field_->getArcCenter());
    frames(2);
    int reloads = 0;
    for (const std::string& line : TraceRecorder::events("sound")) {
        // Each matching line adds 1, as the comparison yields a bool. The quotes in the search
        // text keep longer sound names from matching.
        reloads += line.find("\"reload_gun\"") != std::string::npos;
    }
    EXPECT_EQ(reloads, 2);
    // Two reload sounds but one trace event: only one of the two reloads is traced.
    EXPECT_EQ(TraceRecorder::events("reloaded").size(), 1u);
    EXPECT_TRUE(field_->isReadyToFire());
    tap();
    EXPECT_EQ(TraceRecorder::events("volley_fired").size(), 1u);
}

TEST_F(VolleyTest, ContinueWhileTheLeadBallBurnsPutsTheFireOut) {
    tap();
    frames(20);
    // Lights the lead ball in mid flight, so the continue has to clear the flag, the animation and
    // the tail together; a pointer left behind would outlast the fire.
    field_->do_powerup_fireball();
    ASSERT_TRUE(field_->leadBall->getIsPowerupFireball());
    field_->game_over();
    field_->continue_gameplay();
    EXPECT_FALSE(field_->leadBall->getIsPowerupFireball());
    EXPECT_EQ(field_->leadBall->fireballAnimation, nullptr);
    EXPECT_EQ(field_->leadBall->tail, nullptr);
}

// --- trimming the path ---------------------------------------------------------

class PathTrimTest : public VolleyTest {
protected:
    /// A landed volley whose path holds `entries` distinct points; the
    /// followers stand where the replay has brought them.
    void landedVolley(int entries, int followers, int landing) {
        // Replaces the recorded path and sets the indices as a replay would have left them. The
        // lead stands one past the last point and follower i five entries further back each: with
        // 1001 entries, the followers are at 996 and 991.
        field_->leadPath.clear();
        for (int k = 0; k < entries; ++k) {
            field_->leadPath.push_back(point(k));
        }
        Ball* lead = field_->leadBall;
        lead->setPositionIndex(entries);
        lead->landingIndex = landing;
        field_->gunBall->reloaded = false;
        for (int i = 1; i <= followers; ++i) {
            Ball* b = field_->add_ball(field_->getArcCenter(), false);
            b->setPositionIndex(entries - Gameplayb2d::kFollowerLag * i);
        }
    }
    // The x value identifies the index, and multiples of 0.25 are exact in a float at this size,
    // so positions can be compared for equality without a tolerance.
    static engine::Vec2 point(int k) { return {0.25f * static_cast<float>(k), 2000.0f}; }
};

// Each following ball stays on the point of the original path it would be
// on without trimming, and lands where the lead ball did.
TEST_F(PathTrimTest, TrimmingKeepsEveryBallOnItsPointAndItsLanding) {
    // Follower 1 reaches the landing index 998 in frame 3 (1001 + 2 - 5) and follower 2 in frame 8
    // (1001 + 7 - 10), so twelve frames cover both landings. After the trim the stored indices
    // must shift by the same 500 as the path, or the balls would jump.
    landedVolley(1001, 2, 998);
    std::vector<Ball*> volley = field_->balls;
    for (Ball* b : volley) {
        b->retain();
    }
    std::map<size_t, int> landedAt;
    for (int k = 1; k <= 12; ++k) {
        frames(1);
        if (k == 1) {
            EXPECT_EQ(field_->leadPath.size(), 502u); // trimmed by 500, one appended
        }
        for (size_t i = 1; i < volley.size(); ++i) {
            // Original index of ball i in frame k: 1001 + (k - 1) - 5 i.
            int original = 1001 + (k - 1) - 5 * static_cast<int>(i);
            if (volley[i]->isVisible()) {
                EXPECT_EQ(volley[i]->getPosition(), point(original))
                    << "ball " << i << " frame " << k;
            } else {
                // Stores the original index at the first hidden frame; later frames leave it
                // unchanged.
                landedAt.emplace(i, original);
            }
        }
    }
    EXPECT_EQ(landedAt[1], 998);
    EXPECT_EQ(landedAt[2], 998);
    EXPECT_EQ(field_->balls.size(), 1u);
    for (Ball* b : volley) {
        b->release();
    }
}

// A ball that still needs one of the oldest entries keeps the path untrimmed.
TEST_F(PathTrimTest, TrimWaitsWhileTheLastBallNeedsTheOldestEntries) {
    // The last of 150 followers stands at 1001 - 750 = 251. Dropping 500 entries would remove the
    // point it needs next, so the path must only grow by the one appended entry, to 1002.
    landedVolley(1001, 150, 1000);
    frames(1);
    EXPECT_EQ(field_->leadPath.size(), 1002u);
    Ball* last = field_->balls.back();
    EXPECT_EQ(last->getPosition(), point(1001 - 5 * 150));
}

// --- contact sorting ------------------------------------------------------------

struct SortCase {
    const char* name;
    int tag;
    KVPhysicsSprite* FieldContactSides::*slot;
};
// Test output names the case (the default prints its bytes).
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactSortTest : public FieldTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ContactSortTest, SidesSortedByTag) {
    Ball* ball = field_->leadBall;
    KVPhysicsSprite* other = KVPhysicsSprite::create();
    other->setTag(GetParam().tag);
    FieldContactSides sides = Gameplayb2d::sort_contact_sides(other, ball);
    EXPECT_EQ(sides.ball, ball);
    // For tags without a slot only the ball is checked, because applying a null member pointer is
    // undefined behaviour.
    if (GetParam().slot) {
        EXPECT_EQ(sides.*(GetParam().slot), other);
    }
    other->removeBodyPending = true; // losing its body: left out
    sides = Gameplayb2d::sort_contact_sides(other, ball);
    if (GetParam().slot) {
        EXPECT_EQ(sides.*(GetParam().slot), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ContactSortTest,
    ::testing::Values(SortCase{"Floor", 2, &FieldContactSides::floor},
                      SortCase{"Arc", 5, &FieldContactSides::arc},
                      SortCase{"Tile", 4, &FieldContactSides::tile},
                      SortCase{"BallPickup", 6, &FieldContactSides::ballPickup},
                      SortCase{"Coin", 7, &FieldContactSides::coin},
                      SortCase{"Freeze", 8, &FieldContactSides::freeze},
                      SortCase{"Multiple", 9, &FieldContactSides::multiple},
                      SortCase{"Fireball", 11, &FieldContactSides::fireball},
                      SortCase{"Finished", 0, nullptr}, SortCase{"Wall", 1, nullptr},
                      SortCase{"Reserved", 10, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VolleyTest, SecondLandingContactOfTheSameFrameChangesNothing) {
    tap();
    KVPhysicsSprite* floor = field_->floorRect;
    // The contact point comes in world units and is stored in pixels, 32 to the unit: (5, 3)
    // becomes (160, 96). A second landing that was accepted would show as (288, 96).
    field_->collisionContactDidBegin(field_->leadBall, floor, b2Vec2(5, 3), {});
    const int index = field_->leadBall->landingIndex;
    // The sides are swapped on purpose: the contact must be recognised as a repeat in either
    // order.
    field_->collisionContactDidBegin(floor, field_->leadBall, b2Vec2(9, 3), {});
    EXPECT_EQ(field_->leadBall->landingIndex, index);
    EXPECT_EQ(field_->landingPoint, engine::Vec2(160, 96));
    EXPECT_EQ(TraceRecorder::events("lead_landed").size(), 1u);
    EXPECT_FALSE(field_->leadBall->body->IsEnabled());
    EXPECT_EQ(field_->leadBall->getPosition(), field_->getArcCenter());
}

TEST_F(VolleyTest, ContactsAfterGameOverAreIgnored) {
    tap();
    // Sets just the flag, so the ignored contact is due to the check for game over and not to
    // anything else that ending a round does.
    field_->is_gameover = true;
    field_->collisionContactDidBegin(field_->leadBall, field_->floorRect, b2Vec2(5, 3), {});
    EXPECT_EQ(field_->leadBall->landingIndex, -1);
}

// --- fire sound ------------------------------------------------------------------

struct SoundCase {
    int item;
    int sound;
};

class FireSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(FireSoundTest, SoundPerSkin) {
    EXPECT_EQ(Gameplayb2d::fire_sound(GetParam().item), GetParam().sound);
}

// Items 2007 to 2014 have sounds of their own. The cases on either side, 2006 and 2015, and the
// far 1999 pin the edges of that range, where the tile sound is the fallback.
INSTANTIATE_TEST_SUITE_P(
    Skins, FireSoundTest,
    ::testing::Values(SoundCase{2000, SOUND_COL_TILE}, SoundCase{2006, SOUND_COL_TILE},
                      SoundCase{2007, SOUND_AMMO_GHOST}, SoundCase{2008, SOUND_AMMO_HEART},
                      SoundCase{2009, SOUND_AMMO_MOON}, SoundCase{2010, SOUND_AMMO_SMILEY},
                      SoundCase{2011, SOUND_AMMO_STAR}, SoundCase{2012, SOUND_AMMO_SUN},
                      SoundCase{2013, SOUND_AMMO_BASKETBALL}, SoundCase{2014, SOUND_AMMO_CAT},
                      SoundCase{2015, SOUND_COL_TILE}, SoundCase{1999, SOUND_COL_TILE}));

TEST_F(VolleyTest, VolleyPlaysTheSelectedSkinsSoundOncePerBall) {
    auto shop = ShopManager::getInstance();
    // The shop is shared by the whole process, so the selection is put back before the checks;
    // otherwise later tests would fire with the star skin.
    const SHOP_ITEM before = shop->get_item_selected(SHOP_ITEMS_CATEGORY_BALLS);
    shop->set_item_selected(SHOP_ITEM_BALL_STAR);
    TraceRecorder::lines().clear();
    tap();
    // The balls do not leave all at once, so the frames give the followers time to be fired and
    // heard.
    frames(30);
    shop->set_item_selected(before);
    int stars = 0;
    for (const std::string& line : TraceRecorder::events("sound")) {
        stars += line.find("gunfire/star_ammo") != std::string::npos;
    }
    EXPECT_EQ(stars, 3);
}

} // namespace
