// Hits on tiles: how each kind of ball records a hit, the hit tick that
// counts tiles down every fourth frame and scores, the breaking of a tile,
// and the contact handler on tiles.
#include "TilesFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/FieldTag.h"
#include "gameplay/HitTick.h"

#include <gtest/gtest.h>

#include <vector>

using namespace plinkzar;

namespace {

// Checks how a hit travels from a ball to a tile's value. A hit is first recorded on the tile,
// through HitTick, the contact handler or a direct call, and the value falls only when a later
// tick counts it down. The fixtures build on one another: HitsTest runs the tick alone,
// HitRecordTest repeats one hit with different balls, and VolleyHitsTest fires first, so that
// contacts have a volley behind them. RecordingTick keeps what a separately built HitTick reports,
// in order, for comparison.
class RecordingTick : public HitTick::Listener {
public:
    void hitTickTook(int units) override { taken.push_back(units); }
    void hitTickBroke(BlockObject* tile) override { broken.push_back(tile); }
    std::vector<int> taken;
    std::vector<BlockObject*> broken;
};

class HitsTest : public TilesFieldTest {
protected:
    /// One frame of the field's hit tick alone.
    void tick() { field_->update_hit_blocks(Gameplayb2d::kFrameTime); }
};

// Two pending hits of 5 give one unit each per tick, so 12 falls by 2 five times and stops at 2.
// The score grows by the units taken, 5 x 2 = 10, and is reported once per tick, not once per hit.
TEST_F(HitsTest, EveryFourthFrameATileLosesOneUnitPerPendingHitAndScoresIt) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 12, {360, 900});
    HitTick::didHitObject(tile, lead(), 5);
    HitTick::didHitObject(tile, lead(), 5);
    std::vector<int> shown;
    std::vector<int> framesOfChange;
    // The very first call already counts, hence frame 0 in the list. 24 frames also cover the tick
    // due at frame 20, where both hits are spent and the value must stay as it is.
    for (int frame = 0; frame < 24; ++frame) {
        const int before = tile->getValue();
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
    EXPECT_EQ(TraceRecorder::events("score").size(), 5u);
}

TEST_F(HitsTest, ATileAtZeroBreaksBurstsAndIsTakenAwayAfterItsShrink) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 3, {360, 900});
    HitTick::didHitObject(tile, lead(), 3);
    const BurstParticles& particles = field_->getParts().getBursts().getParticles();
    // Both baselines are read after the hit is recorded and before any tick, so the differences
    // below hold only what the ticks caused.
    const size_t flying = particles.getFlyingCount();
    const size_t sounds = TraceRecorder::events("sound").size();
    // Nine calls are the fewest that reach the third tick: ticks fall on calls 1, 5 and 9, taking
    // 3 down to 0.
    for (int i = 0; i < 9; ++i) {
        tick();
    }
    EXPECT_EQ(tile->getValue(), 0);
    EXPECT_EQ(getFieldTag(*tile), FieldTag::Finished);
    EXPECT_FALSE(tile->getBody()->IsEnabled());
    EXPECT_EQ(particles.getFlyingCount(), flying + 20) << "20 particles";
    EXPECT_EQ(TraceRecorder::events("sound").size() - sounds, 4u)
        << "gun_fire at each of three ticks, tile_pop_3 once";
    // Breaking disables the body at once, but the tile is marked removed only later, so further
    // frames must pass before the check.
    frames(30);
    EXPECT_TRUE(tile->getIs_removed());
}

// The tick on its own: what it took and what broke, told to its listener;
// a tile already finished or marked removed is left alone.
TEST_F(HitsTest, TheTickTellsItsListenerWhatItTookAndWhatBroke) {
    RecordingTick events;
    // This HitTick counts its own frames from zero, so its first call is a tick whatever the
    // field's own has done.
    HitTick hits(field_->getParts().getBoard(), events);
    BlockObject* strong = place(BLOCK_TYPE_SQUARE, 9, {200, 900});
    BlockObject* weak = place(BLOCK_TYPE_SQUARE, 2, {300, 900});
    BlockObject* removed = place(BLOCK_TYPE_SQUARE, 2, {400, 900});
    strong->add_value_to_decrease(3, false);
    // With true the whole amount goes in one tick. The listener hears 5 although the tile held
    // only 2: the units reported are the hit's, not capped at the value left.
    weak->add_value_to_decrease(5, true);
    removed->add_value_to_decrease(5, true);
    removed->setIs_removed(true);
    hits.update_hit_blocks(Gameplayb2d::kFrameTime);
    EXPECT_EQ(events.taken, (std::vector<int>{1, 5}));
    EXPECT_EQ(events.broken, (std::vector<BlockObject*>{weak}));
    EXPECT_EQ(removed->getValue(), 2);
    // Calls 2 to 4 fall between ticks; the fifth takes one more unit from the strong tile and
    // passes over the finished one.
    for (int i = 0; i < 3; ++i) {
        hits.update_hit_blocks(Gameplayb2d::kFrameTime);
    }
    EXPECT_EQ(events.taken.size(), 2u) << "nothing between two ticks";
    hits.update_hit_blocks(Gameplayb2d::kFrameTime);
    EXPECT_EQ(events.taken, (std::vector<int>{1, 5, 1}));
    EXPECT_EQ(events.broken.size(), 1u) << "a finished tile breaks once";
}

struct RecordCase {
    const char* name;
    bool powerupBall;
    bool fireball;
    int volley;
    int value;
    int taken; // at the first tick
};

class HitRecordTest : public HitsTest, public ::testing::WithParamInterface<RecordCase> {};

// The lead ball takes the volley's size one unit per tick; a powerup ball a
// third of it at once (at least 1); a fireball all that is left at once.
TEST_P(HitRecordTest, EachKindOfBallTakesItsShare) {
    const RecordCase& c = GetParam();
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, c.value, {360, 900});
    // The fireball case uses the lead ball too; only the flag set below makes it take everything.
    Ball* ball = c.powerupBall ? launchPowerupBalls({360, 300}).front() : lead();
    ASSERT_NE(ball, nullptr);
    ball->setIsPowerupFireball(c.fireball);
    HitTick::didHitObject(tile, ball, c.volley);
    tick();
    EXPECT_EQ(tile->getValue(), c.value - c.taken);
}

// The thirds round down: 7 gives 2 and 30 gives 10, while 2 and 1 would give 0 and are raised to
// 1. The fireball's 13 ignores its volley of 2.
INSTANTIATE_TEST_SUITE_P(Balls, HitRecordTest,
                         ::testing::Values(RecordCase{"LeadBall", false, false, 5, 20, 1},
                                           RecordCase{"PowerupBallOfSeven", true, false, 7, 20, 2},
                                           RecordCase{"PowerupBallOfTwo", true, false, 2, 20, 1},
                                           RecordCase{"PowerupBallOfOne", true, false, 1, 20, 1},
                                           RecordCase{"PowerupBallOfThirty", true, false, 30, 20,
                                                      10},
                                           RecordCase{"Fireball", false, true, 2, 13, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the contact handler on tiles -------------------------------------------------

class VolleyHitsTest : public HitsTest {
protected:
    void SetUp() override {
        HitsTest::SetUp();
        startAndFire();
    }
};

// The tile may come as either argument. The two contacts stay separate records of 3 each, not one
// of 6, and no tick runs here to use them up.
TEST_F(VolleyHitsTest, EachContactOfTheLeadBallRecordsTheVolleysSize) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 20, {360, 900});
    contact(tile, lead());
    contact(lead(), tile);
    ASSERT_EQ(tile->getDecreasers().size(), 2u);
    EXPECT_EQ(tile->getDecreasers()[0]->getDecrease(), 3);
    EXPECT_FALSE(tile->getDecreasers()[0]->getIsPowerupBallHit());
}

TEST_F(VolleyHitsTest, TheLeadBallOnATileSpeedsUpAndRestartsItsFlightTimer) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 20, {360, 900});
    // The speed is read first because the contact itself changes the velocity, by 5 percent.
    const float before = lead()->getBody()->GetLinearVelocity().Length();
    EXPECT_FALSE(field_->getParts().getVolley().isFlightTimerRunning());
    contact(lead(), tile);
    EXPECT_TRUE(field_->getParts().getVolley().isFlightTimerRunning());
    EXPECT_FLOAT_EQ(field_->getParts().getVolley().getFlightTimer(), 0.0f);
    EXPECT_NEAR(lead()->getBody()->GetLinearVelocity().Length(), before * 1.05f, 1e-3f);
    EXPECT_EQ(tile->getDecreasers().size(), 1u);
}

// Each contact fails on one condition at a time, so a hit that slips through points at the check
// that let it pass.
TEST_F(VolleyHitsTest, FinishedRemovedOrBallLessContactsChangeNothing) {
    BlockObject* tile = place(BLOCK_TYPE_SQUARE, 20, {360, 900});
    BlockObject* other = place(BLOCK_TYPE_SQUARE, 20, {200, 900});
    contact(tile, other); // no ball
    lead()->setIs_removed(true);
    contact(tile, lead());
    // The mark is taken back so that the next contacts are refused because of the tile, not the
    // ball.
    lead()->setIs_removed(false);
    BlockObject* going = place(BLOCK_TYPE_SQUARE, 20, {100, 900});
    going->removeBody();
    contact(going, lead());
    BlockObject* finished = place(BLOCK_TYPE_SQUARE, 20, {500, 900});
    setFieldTag(*finished, FieldTag::Finished);
    contact(finished, lead());
    EXPECT_FALSE(tile->hasPendingHits());
    EXPECT_FALSE(other->hasPendingHits());
    EXPECT_FALSE(going->hasPendingHits());
    EXPECT_FALSE(finished->hasPendingHits());
    // A coin is collected rather than counted down, so after game over the test looks for no coin
    // reported and the coin still listed.
    BlockObject* coin = place(BLOCK_TYPE_COIN, 1, {600, 900});
    field_->game_over();
    contact(tile, lead());
    contact(coin, lead());
    EXPECT_FALSE(tile->hasPendingHits()) << "after game over";
    EXPECT_TRUE(delegate_.coins.empty());
    EXPECT_TRUE(listed(coin));
}

} // namespace
